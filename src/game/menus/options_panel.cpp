/*
 * Turns clicks and menu keys into edits of eng::Settings and redraws the rows from the resulting
 * config. Both kinds of input end in Press or Step, which change the config and apply it.
 * Rebinding takes two stages: StartBinding notes the row and hands ButtonInput a callback, and
 * Bound finishes the job when a press arrives. bindingRow_ links the two and is -1 when nothing is
 * awaited. Edits reach the settings file only through Leave.
 */
#include "game/menus/options_panel.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/button_input.h"
#include "engine/ui/clickable.h"
#include "engine/ui/focus_ring.h"
#include "engine/ui/key_names.h"
#include "engine/ui/settings.h"
#include "game/audio/audio_controller.h"
#include "game/menus/rebind.h"
#include "game/menus/scene_names.h"

namespace game {
namespace {

// Builds the display text of a binding list: J and K give "J, K", and an empty list gives "-" so
// the label is not blank. Pad names are turned into their labels first.
std::string Join(const std::vector<std::string>& names, bool pad) {
  std::string out;
  for (const std::string& n : names) {
    if (!out.empty()) out += ", ";
    out += pad ? PadButtonLabel(n) : n;
  }
  return out.empty() ? "-" : out;
}

void PlayCue() {
  if (AudioController* audio = AudioController::Instance()) audio->SoundButtonAllGame();
}

}  // namespace

void OptionsPanel::OnEnable() {
  focus_ = 0;
  eng::FocusNavigator::Get(engine()).Push(*this);
  Refresh();
}

void OptionsPanel::Start() { Refresh(); }  // the builder wires the rows after enabling

void OptionsPanel::OnDisable() {
  // Ends a pending capture, so a disabled panel does not go on waiting for a press.
  StopBinding();
  eng::FocusNavigator::Get(engine()).Remove(*this);
}

// [SECTION] Presses -----------------------------------------------------------------------------

void OptionsPanel::OnclickRow(int row) {
  if (row < 0 || row >= kRowCount) return;
  StopBinding();  // a press elsewhere while waiting for a key gives up the wait
  focus_ = row;
  Press(row);
}

void OptionsPanel::OnclickStep(int row, int dir) {
  StopBinding();
  // Refresh uses focus_ as an index into rows, so row must be within 0..kRowCount - 1.
  focus_ = row;
  Step(row, dir);
}

bool OptionsPanel::OnMenuKey(eng::MenuKey key) {
  switch (key) {
    // Adding kRowCount - 1 instead of subtracting 1 keeps the left side of % from going negative,
    // so Up on row 0 wraps to the last row.
    case eng::MenuKey::Up: focus_ = (focus_ + kRowCount - 1) % kRowCount; break;
    case eng::MenuKey::Down: focus_ = (focus_ + 1) % kRowCount; break;
    case eng::MenuKey::Left: Step(focus_, -1); break;
    case eng::MenuKey::Right: Step(focus_, 1); break;
    case eng::MenuKey::Press: Press(focus_); break;
    case eng::MenuKey::Back: Leave(); return true;
  }
  Refresh();
  return true;  // the panel is modal: nothing below it hears a menu key
}

void OptionsPanel::Press(int row) {
  eng::Settings& settings = eng::Settings::Get(engine());
  switch (KindOf(row)) {
    case OptionsRowKind::MusicVolume:
    case OptionsRowKind::EffectsVolume:
      break;  // Left and Right, or - and +, move a slider
    case OptionsRowKind::Window:
      Step(row, 1);
      break;
    case OptionsRowKind::Control:
      PlayCue();
      StartBinding(row);
      break;
    case OptionsRowKind::Reset:
      PlayCue();
      // The edit alone only changes the config; Apply puts it into effect.
      settings.edit().bindings = eng::InputBindings::Defaults();
      settings.Apply();
      Say("Controls back to their defaults");
      break;
    case OptionsRowKind::Back:
      Leave();
      return;
  }
  Refresh();
}

void OptionsPanel::Step(int row, int dir) {
  eng::Settings& settings = eng::Settings::Get(engine());
  eng::Config& c = settings.edit();
  switch (KindOf(row)) {
    case OptionsRowKind::MusicVolume:
    case OptionsRowKind::EffectsVolume: {
      const bool music = KindOf(row) == OptionsRowKind::MusicVolume;
      int& volume = music ? c.musicVolume : c.effectsVolume;
      // A volume of 95 stepped up gives 105 and is clamped to 100. Another step up leaves it at
      // 100, and the check below then skips both Apply and the cue.
      const int next = std::clamp(volume + dir * kVolumeStep, 0, 100);
      if (next == volume) break;
      volume = next;
      settings.Apply();
      if (!music) PlayCue();  // heard at the new level
      break;
    }
    case OptionsRowKind::Window:
      // The direction is ignored: with two modes, Left, Right and a press all flip it.
      c.fullscreen = !c.fullscreen;
      settings.Apply();
      PlayCue();
      break;
    default:
      break;
  }
  Refresh();
}

// [SECTION] Binding -----------------------------------------------------------------------------

void OptionsPanel::StartBinding(int row) {
  // Set before the caller's Refresh, which shows the prompt on this row, and read back by Bound.
  bindingRow_ = row;
  Say("Press a key or a pad button for " + std::string(ActionLabel(ActionOf(row))) + " - Esc cancels");
  // The callback holds a handle, not a raw pointer, so a press that arrives after the panel is
  // gone finds null and does nothing.
  eng::ButtonInput::Get(engine()).CaptureNextPress(
      [h = eng::Handle<OptionsPanel>(this)](std::string_view name, bool pad) {
        if (OptionsPanel* live = h.get()) live->Bound(name, pad);
      });
}

void OptionsPanel::Bound(std::string_view name, bool pad) {
  const int row = bindingRow_;
  // Cleared before the final Refresh so that the row shows its keys again, not the prompt. A call
  // with no row waiting stops at the next check.
  bindingRow_ = -1;
  if (row < 0) return;
  const eng::InputAction action = ActionOf(row);
  const std::string label(ActionLabel(action));
  // Only the keyboard's Escape cancels; a pad press goes on to the name lookup.
  if (!pad && eng::SameName(name, "Escape")) {
    // An empty canonical name means the key or button is not recognised, and the bindings stay
    // untouched.
    Say(label + " not changed");
  } else if (const std::string canonical = pad ? eng::CanonicalPadButtonName(name) : eng::CanonicalKeyName(name);
             canonical.empty()) {
    Say(std::string(name) + " cannot be bound; " + label + " not changed");
  } else {
    eng::Settings& settings = eng::Settings::Get(engine());
    const RebindResult r = Rebind(settings.edit().bindings, action, canonical, pad);
    settings.Apply();
    const std::string shown = pad ? PadButtonLabel(canonical) : canonical;
    // If J was on Attack and Attack got K in return, the status reads "J was on Attack: Attack now
    // has K". An empty gaveBack reads "no other".
    if (r.swapped) {
      const std::string other(ActionLabel(r.swappedWith));
      Say(shown + " was on " + other + ": " + other + " now has " +
          (r.gaveBack.empty() ? std::string("no other") : pad ? PadButtonLabel(r.gaveBack) : r.gaveBack));
    } else {
      Say(label + ": " + shown);
    }
  }
  Refresh();
}

void OptionsPanel::StopBinding() {
  // Callers use this without knowing whether a wait is on, so it must do nothing when there is
  // none.
  if (bindingRow_ < 0) return;
  bindingRow_ = -1;
  eng::ButtonInput::Get(engine()).CancelCapture();
  Refresh();
}

void OptionsPanel::Leave() {
  // A second call returns here, so the cue, the save and the scene change or destroy happen once.
  if (leaving_) return;
  leaving_ = true;
  StopBinding();
  PlayCue();
  eng::Settings::Get(engine()).Save();
  // Leaves the focus stack right away, without waiting for OnDisable.
  eng::FocusNavigator::Get(engine()).Remove(*this);
  if (ownScene)
    engine().scenes().LoadScene(scenes::kMenu);
  else
    engine().Destroy(gameObject());
}

// [SECTION] Look --------------------------------------------------------------------------------

void OptionsPanel::Say(std::string text) {
  if (status) status->text = std::move(text);
}

void OptionsPanel::Refresh() {
  const eng::Config& c = eng::Settings::Get(engine()).config();
  for (int row = 0; row < kRowCount; ++row) {
    Row& r = rows[static_cast<std::size_t>(row)];
    std::string value, pad;
    switch (KindOf(row)) {
      case OptionsRowKind::MusicVolume:
      case OptionsRowKind::EffectsVolume: {
        const int v = KindOf(row) == OptionsRowKind::MusicVolume ? c.musicVolume : c.effectsVolume;
        value = std::to_string(v);
        if (r.slider) r.slider->value = v;
        break;
      }
      case OptionsRowKind::Window:
        value = c.fullscreen ? "<  fullscreen  >" : "<  windowed  >";
        break;
      case OptionsRowKind::Control: {
        // Control rows start at row 3, so row 3 reads the binding lists of action 0.
        const std::size_t a = static_cast<std::size_t>(ActionOf(row));
        value = row == bindingRow_ ? "press a key..." : Join(c.bindings.keys[a], false);
        pad = row == bindingRow_ ? "or a button" : Join(c.bindings.padButtons[a], true);
        break;
      }
      default:
        // Reset and back have no changing text, so their labels are left alone.
        continue;
    }
    if (r.value) r.value->text = value;
    if (r.pad) r.pad->text = pad;
  }
  const Row& focused = rows[static_cast<std::size_t>(focus_)];
  // Without a frame or an object on the focused row, the frame is not moved.
  if (!focusFrame || !focused.object) return;
  focusFrame->transform().setPosition(focused.object->transform().position());
  const auto* click = focused.object->GetComponent<eng::Clickable>();
  // The ring is slightly larger than the clickable area: a size of 2.0 by 0.5 gives a ring of 2.1
  // by 0.56.
  if (auto* ring = focusFrame->GetComponent<eng::FocusRing>(); ring && click) ring->size = click->size + eng::Vec2{0.1f, 0.06f};
}

}  // namespace game
