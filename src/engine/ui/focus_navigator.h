#pragma once
// Menus played with keys or a pad: the fixed menu keys (arrows, Enter, Esc; the pad's d-pad,
// left stick, A and B) go to the focus layer on top, and only when none takes them do they
// reach the battle's actions.
//
// - A layer is a panel or screen that moves a visible focus between its buttons. The last one
//   pushed is on top; it gets every menu key first and says whether it took it.
// - The focus is hidden while the mouse or a finger is in use; the next menu key shows it again
//   and also acts (no press is spent on showing it).
// - Menu keys are not rebindable: they are how a player reaches the options to rebind.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace eng {

enum class MenuKey : std::uint8_t { Up, Down, Left, Right, Press, Back };

class FocusLayer {
 public:
  virtual ~FocusLayer() = default;
  /// A menu key went down while this layer is on top. False lets it through to the actions.
  virtual bool OnMenuKey(MenuKey key) = 0;
};

class FocusNavigator : public EngineService {
 public:
  explicit FocusNavigator(Engine& engine);
  /// The navigator of `engine`, made on first use.
  static FocusNavigator& Get(Engine& engine);

  /// Puts `layer` on top (again, when it was already in).
  void Push(FocusLayer& layer);
  /// Takes `layer` out wherever it is; nothing when it is not in.
  void Remove(FocusLayer& layer);
  FocusLayer* top() const { return layers_.empty() ? nullptr : layers_.back(); }

  /// The menu key a key or pad button stands for; false when it is none.
  static bool MenuKeyForKey(std::string_view keyName, MenuKey& out);
  static bool MenuKeyForPadButton(std::string_view buttonName, MenuKey& out);

  /// A key or pad button went down: true when a layer took it.
  bool KeyDown(std::string_view keyName);
  bool PadButtonDown(std::string_view buttonName);
  /// The left stick (-1..1 each, y down): one step each time it is pushed past half way.
  /// True when a layer is there to take it (the stick then does not walk).
  bool PadStick(float x, float y);

  /// False while the mouse or a finger is in use; layers draw their focus only when true.
  bool focusShown() const { return shown_; }
  /// The mouse or a finger pressed something (the pointer input reports it).
  void PointerUsed() { shown_ = false; }

 private:
  bool Send(MenuKey key);

  std::vector<FocusLayer*> layers_;
  bool shown_ = true;
  int stickX_ = 0, stickY_ = 0;  // -1, 0, 1: the direction the stick holds now
};

}  // namespace eng
