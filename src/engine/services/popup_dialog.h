#pragma once
// A popup dialog: a title, a message and one button, shown over the game until the player
// dismisses it. Popups shown while one is up wait their turn.

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/handle.h"

namespace eng {

class Engine;
class PopupView;

struct PopupMessage {
  std::string title;
  std::string message;
  std::string button;
  bool operator==(const PopupMessage&) const = default;
};

class PopupDialog {
 public:
  virtual ~PopupDialog() = default;
  /// Shows `popup`; returns at once. The button and the dismissal do nothing further.
  virtual void Show(const PopupMessage& popup) = 0;
};

/// The game-drawn popup: a panel on the HUD over everything, drawn by a PopupView on an object
/// "PopupDialog" that survives scene loads and is shown only while a popup is up. While it is up
/// it takes every press; a press on its button (the child "PopupButton") dismisses it.
class GamePopupDialog final : public PopupDialog {
 public:
  explicit GamePopupDialog(Engine& engine);
  ~GamePopupDialog() override;
  GamePopupDialog(const GamePopupDialog&) = delete;
  GamePopupDialog& operator=(const GamePopupDialog&) = delete;

  void Show(const PopupMessage& popup) override;

  /// The popup on screen, or null when none is.
  const PopupMessage* current() const { return queue_.empty() ? nullptr : &queue_.front(); }
  std::size_t waiting() const { return queue_.size(); }
  /// Takes the popup on screen away (its button was pressed); the next one, if any, shows.
  void Dismiss();
  /// Every popup shown since start, in order (tests, tools).
  const std::vector<PopupMessage>& history() const { return history_; }

 private:
  void EnsureView();

  Engine& engine_;
  std::deque<PopupMessage> queue_;
  std::vector<PopupMessage> history_;
  Handle<PopupView> view_;
};

}  // namespace eng
