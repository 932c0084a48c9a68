#pragma once
// OptionsPanel: the player's settings inside the game, over the menu, over the battle's pause
// panel, or as the scene "Options".
//
// Rows, top to bottom: music volume, effects volume, window, one row per battle action, reset,
// back. Up and Down move the focus (it starts on the music volume), Left and Right move a slider
// by 10 or flip the window, Enter presses the row: an action row then waits for the key or pad
// button to bind (Esc cancels). Esc, or the back row, saves the file and leaves. Every change is
// applied at once through eng::Settings; the mouse presses the rows and the slider's - and +.

#include <array>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/input_action.h"
#include "engine/ui/slider_bar.h"
#include "engine/ui/text_label.h"

namespace game {

inline constexpr std::string_view kOptionsScene = "Options";

enum class OptionsRowKind : std::uint8_t { MusicVolume, EffectsVolume, Window, Control, Reset, Back };

class OptionsPanel : public eng::Component, public eng::FocusLayer {
 public:
  static constexpr int kFirstControlRow = 3;
  static constexpr int kRowCount = kFirstControlRow + static_cast<int>(eng::kInputActionCount) + 2;
  static constexpr int kVolumeStep = 10;
  static constexpr OptionsRowKind KindOf(int row) {
    if (row == 0) return OptionsRowKind::MusicVolume;
    if (row == 1) return OptionsRowKind::EffectsVolume;
    if (row == 2) return OptionsRowKind::Window;
    if (row < kRowCount - 2) return OptionsRowKind::Control;
    return row == kRowCount - 2 ? OptionsRowKind::Reset : OptionsRowKind::Back;
  }
  static constexpr eng::InputAction ActionOf(int row) { return static_cast<eng::InputAction>(row - kFirstControlRow); }

  // Designer-set, one entry per row.
  struct Row {
    eng::Handle<eng::GameObject> object;  // the focus frame sits on it
    eng::Handle<eng::TextLabel> value;    // volume number, window mode, an action's keys
    eng::Handle<eng::TextLabel> pad;      // an action's pad buttons
    eng::Handle<eng::SliderBar> slider;   // the volume rows
  };
  std::array<Row, kRowCount> rows;
  eng::Handle<eng::GameObject> focusFrame;
  eng::Handle<eng::TextLabel> status;  // what the last press did ("J now on Attack ...")
  /// The scene "Options" itself: leaving loads the menu; otherwise the panel closes over its scene.
  bool ownScene = false;

  int focus() const { return focus_; }
  bool binding() const { return bindingRow_ >= 0; }

  // --- Click handlers --------------------------------------------------------------------------
  /// A press on row `row`: focus it and press it.
  void OnclickRow(int row);
  /// The - (dir -1) and + (dir 1) of a volume row.
  void OnclickStep(int row, int dir);

  bool OnMenuKey(eng::MenuKey key) override;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void Press(int row);
  void Step(int row, int dir);
  void StartBinding(int row);
  void Bound(std::string_view name, bool pad);
  void StopBinding();
  void Leave();
  void Refresh();
  void Say(std::string text);

  int focus_ = 0;
  int bindingRow_ = -1;
  bool leaving_ = false;
};

}  // namespace game
