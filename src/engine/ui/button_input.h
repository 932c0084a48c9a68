#pragma once
// Keys and gamepad buttons mapped to the named on-screen buttons.
//
// An action (Attack, Skill1, Left ...) is held while any of its keys, pad buttons or the stick
// holds it. When it becomes held it presses the first object among its targets that exists and
// can be pressed (default: the object named like the button, "Skill1" for Skill1); when it lets
// go the press ends. So a held key holds a walk button, and a locked button stays locked for
// keys too. Key names are the platform's (see key_names.h); the platform feeds the events in.
// A key goes first to a binding capture, then to the open menu (FocusNavigator), then here.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/ui/input_action.h"

namespace eng {

class ButtonInput : public EngineService {
 public:
  explicit ButtonInput(Engine& engine);
  /// The button input of `engine`, made on first use with the default bindings.
  static ButtonInput& Get(Engine& engine);
  static ButtonInput& Get() { return Get(Engine::Current()); }

  /// Replaces every binding (from the config file); held actions are let go first.
  void SetBindings(const InputBindings& bindings);
  const InputBindings& bindings() const { return bindings_; }

  /// The objects `action` presses, tried in order (a scene's builder sets them; they stay until
  /// changed). {"Continue", "Pause"}: Esc continues while the pause panel shows, else pauses.
  void SetTargets(InputAction action, std::vector<std::string> objectNames);
  const std::vector<std::string>& targets(InputAction action) const;
  /// Back to the default target of every action.
  void ResetTargets();

  /// A key went down or up (auto-repeat already filtered out). Unbound keys do nothing.
  void KeyDown(std::string_view keyName);
  void KeyUp(std::string_view keyName);
  /// A gamepad button went down or up, by its name ("a", "dpleft" ...).
  void PadButtonDown(std::string_view buttonName);
  void PadButtonUp(std::string_view buttonName);
  /// The left stick's x in -1..1: beyond 0.5 it holds Right or Left, back under 0.3 it lets go.
  /// While a menu is open (FocusNavigator) the stick moves its focus instead.
  void PadStickX(float x);
  /// The left stick's y in -1..1 (down positive): menus only.
  void PadStickY(float y);

  /// The next key or pad button that goes down is handed to `onPress` (with `pad` true for a pad
  /// button) instead of pressing anything: how the options panel binds. One press, then it ends.
  using CaptureFn = std::function<void(std::string_view name, bool pad)>;
  void CaptureNextPress(CaptureFn onPress) { capture_ = std::move(onPress); }
  void CancelCapture() { capture_ = nullptr; }
  bool capturing() const { return static_cast<bool>(capture_); }
  /// Lets go of everything the pads hold (a pad was unplugged).
  void ReleasePads();
  /// A pad was pulled out: lets go of what the pads held, then tells padUnplugged's subscribers.
  void PadUnplugged();
  Event<>& padUnplugged() { return padUnplugged_; }
  /// Lets go of everything (focus lost).
  void ReleaseAll();

  bool IsHeld(InputAction action) const;

 private:
  struct ActionState {
    std::uint32_t keysDown = 0;  // bit i: key i of the binding
    std::uint32_t padDown = 0;
    bool stick = false;
    bool held = false;
  };
  void SetSource(std::array<std::vector<std::string>, kInputActionCount>& names, std::string_view name, bool down,
                 bool pad);
  void Refresh(std::size_t action);
  bool Captured(std::string_view name, bool pad);

  Engine& engine_;
  InputBindings bindings_;
  std::array<std::vector<std::string>, kInputActionCount> targets_;
  std::array<ActionState, kInputActionCount> state_{};
  CaptureFn capture_;
  Event<> padUnplugged_;
  float stickX_ = 0, stickY_ = 0;
};

}  // namespace eng
