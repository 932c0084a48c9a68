#include "engine/services/popup_view.h"


#include "engine/core/painter.h"
#include "engine/services/popup_dialog.h"

namespace eng {
namespace {

constexpr Color kBackdrop = Color::Hex(0x0b0d12, 0.55f);
constexpr Color kShadow = Color::Hex(0x000000, 0.35f);
constexpr Color kPanelFill = Color::Hex(0xf4efe4);
constexpr Color kPanelEdge = Color::Hex(0x3b2f22);
constexpr Color kTitle = Color::Hex(0x8a3b12);
constexpr Color kText = Color::Hex(0x2a2620);
constexpr Color kButtonFill = Color::Hex(0xb0500c);  // dark enough for white text
constexpr Color kButtonEdge = Color::Hex(0x7a4208);
constexpr Color kButtonText = Color::Hex(0xffffff);

constexpr float kTitleHeight = 0.62f;
constexpr float kMessageHeight = 0.36f;
constexpr float kButtonTextHeight = 0.42f;
constexpr float kMargin = 0.45f;

// A line of text no wider than `width`: long messages shrink rather than spill off the panel.
void FittedText(Painter& p, std::string_view text, Vec2 at, float height, float width, Color color, bool bold) {
  const float measured = p.MeasureText(text, height, bold).x;
  if (measured > width && measured > 0) height *= width / measured;
  p.Text(text, at, height, color, TextAlign::Center, bold);
}

}  // namespace

PopupView::PopupView() {
  space = DrawSpace::Hud;
  sortingLayer = kSortingLayer;
}

void PopupView::Draw(Painter& p) {
  const PopupMessage* popup = dialog ? dialog->current() : nullptr;
  if (!popup) return;

  p.FillRect({-12, -8, 24, 16}, kBackdrop);
  const Rect panel = kPanel;
  p.FillRoundedRect({panel.x + 0.12f, panel.y - 0.16f, panel.w, panel.h}, 0.4f, kShadow);
  p.FillRoundedRect({panel.x - 0.06f, panel.y - 0.06f, panel.w + 0.12f, panel.h + 0.12f}, 0.44f, kPanelEdge);
  p.FillRoundedRect(panel, 0.4f, kPanelFill);

  const float inner = panel.w - 2 * kMargin;
  FittedText(p, popup->title, {0, panel.y + panel.h - 0.85f}, kTitleHeight, inner, kTitle, true);
  FittedText(p, popup->message, {0, panel.y + panel.h * 0.5f + 0.05f}, kMessageHeight, inner, kText, false);

  const Rect b = kButton;
  p.FillRoundedRect({b.x - 0.05f, b.y - 0.05f, b.w + 0.1f, b.h + 0.1f}, 0.3f, kButtonEdge);
  p.FillRoundedRect(b, 0.27f, kButtonFill);
  FittedText(p, popup->button, {b.x + b.w / 2, b.y + b.h / 2}, kButtonTextHeight, b.w - 0.3f, kButtonText, true);
}

}  // namespace eng
