/*
 * Turns key, pad button and stick changes into presses and releases on pointer slots, so a bound
 * action presses a named game object the way a pointer would. Each action keeps one record of what
 * holds it down: a bit mask for keys, another for pad buttons and a flag for the stick. Input
 * calls edit that record and then go through Refresh, which calls the pointer code only when the
 * action as a whole goes from up to held or back.
 */
#include "engine/ui/button_input.h"

#include "engine/core/game_object.h"
#include "engine/ui/key_names.h"
#include "engine/ui/pointer_input.h"

namespace eng {
namespace {

int SlotFor(std::size_t action) { return PointerInput::kFirstButtonSlot + static_cast<int>(action); }
constexpr float kStickPress = 0.5f, kStickLetGo = 0.3f;
// Names bound past this position in an action's list are ignored.
constexpr std::size_t kMaxBound = 32;  // bits of a source mask

}  // namespace

ButtonInput::ButtonInput(Engine& engine) : engine_(engine), bindings_(InputBindings::Defaults()) {
  static_assert(PointerInput::kFirstButtonSlot + kInputActionCount <= PointerInput::kSlotCount);
  ResetTargets();
}

ButtonInput& ButtonInput::Get(Engine& engine) {
  if (auto* input = engine.Service<ButtonInput>()) return *input;
  return engine.Provide(std::make_unique<ButtonInput>(engine));
}

void ButtonInput::SetBindings(const InputBindings& bindings) {
  // Mask bits are positions in the old name lists, so they must be cleared before the lists
  // change; otherwise a later key-up could miss its bit and leave the action held.
  ReleaseAll();
  bindings_ = bindings;
}

void ButtonInput::SetTargets(InputAction action, std::vector<std::string> objectNames) {
  targets_[static_cast<std::size_t>(action)] = std::move(objectNames);
}

const std::vector<std::string>& ButtonInput::targets(InputAction action) const {
  return targets_[static_cast<std::size_t>(action)];
}

void ButtonInput::ResetTargets() {
  for (std::size_t i = 0; i < kInputActionCount; ++i) targets_[i] = {std::string(kInputActions[i].defaultTarget)};
}

// Bit i stands for the i-th name bound to the action. With two keys bound, pressing both gives
// mask 3, and letting go of the first leaves 2, so the action stays held. One name may drive
// several actions, and a repeated key-down changes no bit.
void ButtonInput::SetSource(std::array<std::vector<std::string>, kInputActionCount>& names, std::string_view name,
                            bool down, bool pad) {
  for (std::size_t a = 0; a < kInputActionCount; ++a) {
    std::uint32_t& mask = pad ? state_[a].padDown : state_[a].keysDown;
    const std::uint32_t before = mask;
    for (std::size_t i = 0; i < names[a].size() && i < kMaxBound; ++i) {
      if (!SameName(names[a][i], name)) continue;
      if (down)
        mask |= 1u << i;
      else
        mask &= ~(1u << i);
    }
    if (mask != before) Refresh(a);
  }
}

void ButtonInput::KeyDown(std::string_view keyName) { SetSource(bindings_.keys, keyName, true, false); }
void ButtonInput::KeyUp(std::string_view keyName) { SetSource(bindings_.keys, keyName, false, false); }
void ButtonInput::PadButtonDown(std::string_view name) { SetSource(bindings_.padButtons, name, true, true); }
void ButtonInput::PadButtonUp(std::string_view name) { SetSource(bindings_.padButtons, name, false, true); }

void ButtonInput::PadStickX(float x) {
  const std::size_t left = static_cast<std::size_t>(InputAction::Left);
  const std::size_t right = static_cast<std::size_t>(InputAction::Right);
  // Two thresholds stop flicker near the edge: at x = -0.4 a held left stays held, but a released
  // one does not start.
  const bool wantLeft = state_[left].stick ? x < -kStickLetGo : x < -kStickPress;
  const bool wantRight = state_[right].stick ? x > kStickLetGo : x > kStickPress;
  if (wantLeft != state_[left].stick) {
    state_[left].stick = wantLeft;
    Refresh(left);
  }
  if (wantRight != state_[right].stick) {
    state_[right].stick = wantRight;
    Refresh(right);
  }
}

void ButtonInput::ReleasePads() {
  for (std::size_t a = 0; a < kInputActionCount; ++a) {
    state_[a].padDown = 0;
    state_[a].stick = false;
    // An action also held by a key stays held.
    Refresh(a);
  }
}

void ButtonInput::ReleaseAll() {
  for (std::size_t a = 0; a < kInputActionCount; ++a) {
    state_[a].keysDown = 0;
    state_[a].padDown = 0;
    state_[a].stick = false;
    Refresh(a);
  }
}

void ButtonInput::Refresh(std::size_t a) {
  ActionState& s = state_[a];
  const bool now = s.keysDown != 0 || s.padDown != 0 || s.stick;
  if (now == s.held) return;
  // Set even if no target takes the press, so targets are not tried again until the action is let
  // go.
  s.held = now;
  PointerInput& pointer = PointerInput::Get(engine_);
  if (!now) {
    pointer.ReleaseSlot(SlotFor(a));
    return;
  }
  for (const std::string& name : targets_[a])
    if (GameObject* target = engine_.Find(name); target && pointer.PressObject(SlotFor(a), *target)) return;
  // Nothing took the press: the first shown target that is locked says no.
  for (const std::string& name : targets_[a])
    if (GameObject* target = engine_.Find(name); target && pointer.RefuseIfLocked(SlotFor(a), *target)) return;
}

bool ButtonInput::IsHeld(InputAction action) const { return state_[static_cast<std::size_t>(action)].held; }

}  // namespace eng
