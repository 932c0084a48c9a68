/*
 * Translates key names, pad buttons and stick movement into menu keys and sends them to the
 * topmost focus layer. The returned bool tells the caller whether the input was taken or may go on
 * to the actions. Sending a menu key to a layer shows the focus, and a pointer press hides it.
 */
#include "engine/ui/focus_navigator.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/ui/key_names.h"
#include "engine/ui/pointer_input.h"

namespace eng {
namespace {

struct MenuName {
  std::string_view name;
  MenuKey key;
};

// clang-format off
constexpr std::array<MenuName, 7> kMenuKeys{{
    {"Up", MenuKey::Up}, {"Down", MenuKey::Down}, {"Left", MenuKey::Left}, {"Right", MenuKey::Right},
    {"Return", MenuKey::Press}, {"Keypad Enter", MenuKey::Press}, {"Escape", MenuKey::Back},
}};
constexpr std::array<MenuName, 6> kMenuPadButtons{{
    {"dpup", MenuKey::Up}, {"dpdown", MenuKey::Down}, {"dpleft", MenuKey::Left}, {"dpright", MenuKey::Right},
    {"a", MenuKey::Press}, {"b", MenuKey::Back},
}};
// clang-format on

constexpr float kStickStep = 0.5f, kStickRest = 0.3f;

// A linear search using SameName; `out` is left untouched when nothing matches, so callers read it
// only after true.
template <std::size_t N>
bool Lookup(const std::array<MenuName, N>& table, std::string_view name, MenuKey& out) {
  for (const MenuName& m : table)
    if (SameName(m.name, name)) {
      out = m.key;
      return true;
    }
  return false;
}

// -1, 0 or 1 for a stick axis, with a dead band so a resting stick does not flicker.
int StickDirection(float value, int held) {
  // A held direction lasts down to 0.3 while a new one needs more than 0.5: at 0.4 a stick held
  // right stays 1, but a resting one stays 0. A swing straight to -0.8 makes the product negative
  // and falls through to -1.
  if (held != 0 && value * static_cast<float>(held) > kStickRest) return held;
  if (value > kStickStep) return 1;
  if (value < -kStickStep) return -1;
  return 0;
}

}  // namespace

// Presses in slots from kFirstButtonSlot up are left out, so they do not hide the focus.
FocusNavigator::FocusNavigator(Engine& engine) {
  PointerInput::Get(engine).touchDown().Subscribe([this](const TouchGesture& g) {
    if (g.pointer < PointerInput::kFirstButtonSlot) PointerUsed();
  });
}

FocusNavigator& FocusNavigator::Get(Engine& engine) {
  if (auto* n = engine.Service<FocusNavigator>()) return *n;
  return engine.Provide(std::make_unique<FocusNavigator>(engine));
}

// Removing first keeps a layer in the list at most once. The list holds bare pointers: a layer
// must be removed before it is destroyed.
void FocusNavigator::Push(FocusLayer& layer) {
  Remove(layer);
  layers_.push_back(&layer);
}

void FocusNavigator::Remove(FocusLayer& layer) { std::erase(layers_, &layer); }

bool FocusNavigator::MenuKeyForKey(std::string_view keyName, MenuKey& out) { return Lookup(kMenuKeys, keyName, out); }
bool FocusNavigator::MenuKeyForPadButton(std::string_view buttonName, MenuKey& out) {
  return Lookup(kMenuPadButtons, buttonName, out);
}

bool FocusNavigator::Send(MenuKey key) {
  FocusLayer* layer = top();
  if (!layer) return false;
  // Set before the layer answers, so the focus appears even when the layer refuses the key.
  shown_ = true;
  return layer->OnMenuKey(key);
}

bool FocusNavigator::KeyDown(std::string_view keyName) {
  MenuKey key;
  return MenuKeyForKey(keyName, key) && Send(key);
}

bool FocusNavigator::PadButtonDown(std::string_view buttonName) {
  MenuKey key;
  return MenuKeyForPadButton(buttonName, key) && Send(key);
}

bool FocusNavigator::PadStick(float x, float y) {
  const int nx = StickDirection(x, stickX_), ny = StickDirection(y, stickY_);
  const bool newX = nx != 0 && nx != stickX_, newY = ny != 0 && ny != stickY_;
  // Recorded even with no layer open, so a stick already held when a menu opens makes no step
  // until it rests or reverses.
  stickX_ = nx;
  stickY_ = ny;
  if (!top()) return false;
  // A diagonal push sends both steps, vertical first. Send looks up the top again each time, so if
  // the first step changes the layers, the second goes to the new top.
  if (newY) Send(ny < 0 ? MenuKey::Up : MenuKey::Down);
  if (newX) Send(nx < 0 ? MenuKey::Left : MenuKey::Right);
  return true;
}

}  // namespace eng
