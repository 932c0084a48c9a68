#include "engine/ui/screen_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/painter.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/view.h"

namespace eng {
namespace {

// A box this large is a panel's background or a veil, not a button.
constexpr float kMaxButtonWidth = 0.4f, kMaxButtonHeight = 0.5f;  // of the canvas
constexpr int kFocusSlot = PointerInput::kSlotCount - 1;           // a slot no bound action uses
constexpr int kFocusLayer = 1000;                                  // over everything of its space
constexpr float kRingMargin = 6, kRingWidth = 4;                   // canvas pixels
constexpr Color kRingColor = Color::Hex(0xffd75e);

}  // namespace

ScreenFocus::ScreenFocus() {
  space = DrawSpace::Hud;
  sortingLayer = kFocusLayer;
}

void ScreenFocus::OnEnable() { FocusNavigator::Get(engine()).Push(*this); }
void ScreenFocus::OnDisable() { FocusNavigator::Get(engine()).Remove(*this); }

bool ScreenFocus::InReach(const ClickableBox& b) const {
  const PointerInput& pointer = PointerInput::Get(engine());
  const Vec2 canvas = pointer.canvasSize();
  if (b.locked || !b.object) return false;
  if (b.pixels.w > canvas.x * kMaxButtonWidth || b.pixels.h > canvas.y * kMaxButtonHeight) return false;
  const Vec2 c = b.centre();
  if (c.x < 0 || c.y < 0 || c.x > canvas.x || c.y > canvas.y) return false;  // parked off screen
  return pointer.Pick(c) == b.object.get();  // not covered
}

std::vector<ClickableBox> ScreenFocus::Candidates() const {
  std::vector<ClickableBox> boxes = LayoutClickables(engine(), PointerInput::Get(engine()).canvasSize());
  std::erase_if(boxes, [&](const ClickableBox& b) { return !InReach(b); });
  std::stable_sort(boxes.begin(), boxes.end(), [](const ClickableBox& a, const ClickableBox& b) {
    const float rowA = std::round(a.centre().y / 24), rowB = std::round(b.centre().y / 24);
    return rowA != rowB ? rowA < rowB : a.centre().x < b.centre().x;
  });
  return boxes;
}

bool ScreenFocus::OnMenuKey(MenuKey key) {
  switch (key) {
    case MenuKey::Press: {
      // Only a button still in reach; with none focused, Enter goes on to the bound confirm.
      const std::vector<ClickableBox> boxes = Candidates();
      const bool reachable = std::any_of(boxes.begin(), boxes.end(), [&](const ClickableBox& b) { return focus_ && b.object.get() == focus_.get(); });
      return reachable && PressNow(*focus_);
    }
    case MenuKey::Back: {
      // Only a way back in reach: a closed window's button, off screen or covered, is none.
      const std::vector<ClickableBox> boxes = Candidates();
      for (const std::string& name : backTargets)
        for (const ClickableBox& b : boxes)
          if (b.name == name && PressNow(*b.object)) return true;
      return false;
    }
    default:
      Move(key);
      return true;
  }
}

// The nearest button whose centre lies that way (within a cone), the sideways distance counting double.
void ScreenFocus::Move(MenuKey direction) {
  const std::vector<ClickableBox> boxes = Candidates();
  if (boxes.empty()) return;
  const auto current = std::find_if(boxes.begin(), boxes.end(), [&](const ClickableBox& b) { return b.object.get() == focus_.get(); });
  if (current == boxes.end()) {
    focus_ = boxes.front().object;  // the first key shows the focus on the first button, and that is its act
    return;
  }
  const Vec2 from = current->centre();
  const Vec2 axis = direction == MenuKey::Left    ? Vec2{-1, 0}
                    : direction == MenuKey::Right ? Vec2{1, 0}
                    : direction == MenuKey::Up    ? Vec2{0, -1}
                                                  : Vec2{0, 1};
  float best = std::numeric_limits<float>::max();
  const ClickableBox* next = nullptr;
  for (const ClickableBox& b : boxes) {
    const Vec2 d = b.centre() - from;
    const float along = d.x * axis.x + d.y * axis.y;
    const float across = std::abs(d.x * axis.y) + std::abs(d.y * axis.x);
    if (along <= 1 || across > 2 * along || &b == &*current) continue;  // within a cone that way
    const float score = along + 2 * across;
    if (score < best) {
      best = score;
      next = &b;
    }
  }
  if (next) focus_ = next->object;
}

bool ScreenFocus::PressNow(GameObject& object) {
  PointerInput& pointer = PointerInput::Get(engine());
  if (!pointer.PressObject(kFocusSlot, object)) return false;
  pointer.ReleaseSlot(kFocusSlot);
  return true;
}

void ScreenFocus::Draw(Painter& painter) {
  if (!focus_ || !FocusNavigator::Get(engine()).focusShown() || FocusNavigator::Get(engine()).top() != this) return;
  const Vec2 canvas = PointerInput::Get(engine()).canvasSize();
  // Only the focused button is laid out: this runs every frame the focus shows.
  for (const ClickableBox& b : LayoutClickables(engine(), canvas, focus_.get())) {
    if (!InReach(b)) continue;
    // The painter draws in this object's space; the box is in canvas pixels.
    const Affine toUnits = (ComputeView(engine(), DrawSpace::Hud, canvas).toCanvas * WorldTransform(gameObject())).Inverse();
    const Vec2 a = toUnits.Apply({b.pixels.x - kRingMargin, b.pixels.y - kRingMargin});
    const Vec2 c = toUnits.Apply({b.pixels.x + b.pixels.w + kRingMargin, b.pixels.y + b.pixels.h + kRingMargin});
    const float w = kRingWidth * std::abs(toUnits.a);
    const Vec2 corners[5] = {{a.x, a.y}, {c.x, a.y}, {c.x, c.y}, {a.x, c.y}, {a.x, a.y}};
    painter.Polyline(corners, w, kRingColor);
    return;
  }
}

}  // namespace eng
