/*
 * Builds the options panel and hands its builder to the engine as a template, together with a
 * scene that shows the panel alone. The builder makes the shade, the plate and one object per row,
 * then leaves pointers to the row objects, changing texts, sliders and focus frame in the
 * OptionsPanel component. Those texts start empty here. Presses travel the other way: each row's
 * handler passes its row number back to the panel. Registration has to come first, because opening
 * the panel loads the template by its path.
 */
#include "content/scenes/options_scene.h"

#include <string>

#include "content/scenes/scene_kit.h"
#include "content/scenes/screen_backdrop.h"
#include "engine/core/engine.h"
#include "engine/ui/focus_ring.h"
#include "engine/ui/slider_bar.h"
#include "game/menus/options_panel.h"
#include "game/menus/rebind.h"

namespace content {

using namespace kit;
using eng::Vec2;
using game::OptionsPanel;
using game::OptionsRowKind;

namespace {

constexpr Layer kPanel = OnHud(sorting::kOptions);
// Texts sit five orders above the rows' own layer, so captions stay over the button plates.
constexpr Layer kRows = OnHud(sorting::kOptionsRows), kRowsText = kRows.Up(5);

// Where things sit (HUD units, the view is 17.8 x 10).
constexpr Vec2 kPanelSize{12.8f, 9.6f};
constexpr float kPanelY = 0.0f;
constexpr float kLabelX = -5.9f;
// The column headings and the texts in each control row both use kKeysX and kPadX, so a column
// moves as one.
constexpr float kKeysX = -1.3f;
constexpr float kPadX = 2.9f;
constexpr float kRowWidth = 12.2f;
constexpr float kRowHeight = 0.5f;
constexpr float kTextHeight = 0.34f;
constexpr float kSliderX = -0.6f;
constexpr float kSliderLength = 4.6f;
// Centred at -3.05 and 3.05, two buttons 5.4 wide each end 0.35 from the middle, which leaves a
// gap of 0.7.
constexpr Vec2 kButtonSize{5.4f, 0.78f};

constexpr eng::Color kLabelInk = palette::kCream;

// Rows before kFirstControlRow step down from 3.65 (row 0 at 3.65, row 1 at 3.10), and the
// controls start again at 1.5, leaving room for the column headings at 2.05. What remains is the
// button line. The 0.55 step keeps press boxes 0.5 tall from overlapping.
float RowY(int row) {
  if (row < OptionsPanel::kFirstControlRow) return 3.65f - 0.55f * static_cast<float>(row);
  if (OptionsPanel::KindOf(row) == OptionsRowKind::Control)
    return 1.5f - 0.55f * static_cast<float>(row - OptionsPanel::kFirstControlRow);
  return -4.05f;
}

// The two buttons share the last line, reset on the left.
float RowX(int row) {
  switch (OptionsPanel::KindOf(row)) {
    case OptionsRowKind::Reset: return -3.05f;
    case OptionsRowKind::Back: return 3.05f;
    default: return 0;
  }
}

// Captures a handle, not a pointer, so a press that arrives after the panel is gone does nothing.
eng::Clickable::Handler OnRow(eng::Handle<OptionsPanel> p, int row) {
  return [p, row](eng::GameObject&) {
    if (OptionsPanel* live = p.get()) live->OnclickRow(row);
  };
}

eng::Clickable::Handler OnStep(eng::Handle<OptionsPanel> p, int row, int dir) {
  return [p, row, dir](eng::GameObject&) {
    if (OptionsPanel* live = p.get()) live->OnclickStep(row, dir);
  };
}

// The text is a child of the row, so x counts from the row's centre: 0 is the middle of a button,
// and in a full-width row x equals the panel's own x.
eng::TextLabel& RowText(eng::Engine& e, std::string name, eng::GameObject& row, float x, std::string text,
                        eng::Color color, eng::TextAlign align = eng::TextAlign::Left) {
  return Label(e, std::move(name), &row, {x, 0}, std::move(text), kTextHeight, kRowsText, color, true, align);
}

const char* RowLabel(int row) {
  switch (OptionsPanel::KindOf(row)) {
    case OptionsRowKind::MusicVolume: return "Music volume";
    case OptionsRowKind::EffectsVolume: return "Effects volume";
    case OptionsRowKind::Window: return "Window";
    case OptionsRowKind::Reset: return "reset to defaults";
    case OptionsRowKind::Back: return "Back";
    // Control rows take their caption from game::ActionLabel in BuildRow, so they get an empty
    // string here.
    case OptionsRowKind::Control: break;
  }
  return "";
}

// Fills panel.rows[row], so the index must lie within that array. Each kind returns as soon as its
// pieces exist: buttons set only the object, controls add value and pad, the window row adds
// value, and volume rows add slider and value. Code reading a Row has to allow for the pointers
// its kind doesn't set.
void BuildRow(eng::Engine& e, eng::GameObject& root, OptionsPanel& panel, int row) {
  const eng::Handle<OptionsPanel> p(&panel);
  const OptionsRowKind kind = OptionsPanel::KindOf(row);
  const bool button = kind == OptionsRowKind::Reset || kind == OptionsRowKind::Back;
  eng::GameObject& o = Node(e, "OptionsRow" + std::to_string(row), &root, {RowX(row), RowY(row)});
  auto& click = o.AddComponent<eng::Clickable>();
  click.SetBox(button ? kButtonSize : Vec2{kRowWidth, kRowHeight});
  click.sortingLayer = kRows.sorting;
  click.onClick = OnRow(p, row);
  OptionsPanel::Row& r = panel.rows[static_cast<std::size_t>(row)];
  r.object = &o;
  if (button) {
    AddPicture(Node(e, "plate", &o, {}), kind == OptionsRowKind::Back ? "btn_plate_green" : "btn_plate_grey",
               kButtonSize, kRows.Up(-2));
    RowText(e, "label", o, 0, RowLabel(row), kLabelInk, eng::TextAlign::Center);
    return;
  }
  if (kind == OptionsRowKind::Control) {
    RowText(e, "label", o, kLabelX, std::string(game::ActionLabel(OptionsPanel::ActionOf(row))), kLabelInk);
    r.value = &RowText(e, "keys", o, kKeysX, "", palette::kValueInk);
    r.pad = &RowText(e, "pad", o, kPadX, "", palette::kValueInk);
    return;
  }
  RowText(e, "label", o, kLabelX, RowLabel(row), kLabelInk);
  if (kind == OptionsRowKind::Window) {
    // Centred on the span the sliders take in other rows: -0.6 + 4.6 / 2 = 1.7.
    r.value = &RowText(e, "value", o, kSliderX + kSliderLength / 2, "", palette::kValueInk, eng::TextAlign::Center);
    return;
  }
  eng::GameObject& bar = Node(e, "slider", &o, {kSliderX, 0});
  auto& slider = bar.AddComponent<eng::SliderBar>();
  slider.length = kSliderLength;
  slider.sortingLayer = kRows.sorting;
  r.slider = &slider;
  r.value = &RowText(e, "value", o, 5.9f, "", palette::kValueInk, eng::TextAlign::Right);
  // - and + on either end of the bar, above the row's own press.
  for (const auto& [name, x, dir] : {std::tuple{"minus", kSliderX - 0.55f, -1}, std::tuple{"plus", kSliderX + kSliderLength + 0.55f, 1}}) {
    // The steps stand at -1.15 and 4.55. With boxes 0.6 wide that leaves 0.25 to each end of a bar
    // running from -0.6 to 4.0, so the step boxes don't cover the bar.
    eng::GameObject& step = Node(e, name, &o, {x, 0});
    auto& c = step.AddComponent<eng::Clickable>();
    c.SetBox({0.6f, kRowHeight});
    c.sortingLayer = kRows.sorting;
    c.orderInLayer = 1;
    c.onClick = OnStep(p, row, dir);
    RowText(e, "sign", step, 0, dir < 0 ? "-" : "+", kLabelInk, eng::TextAlign::Center).size = 0.5f;
  }
}

eng::GameObject& BuildOptionsPanel(eng::Engine& e) {
  eng::GameObject& root = Node(e, std::string(kOptionsPanelPath), nullptr, {0, 0});
  AddShade(e, "Veil", root, kPanel.Up(-10), kPanelShade);
  eng::GameObject& plate = Picture(e, "plate", &root, {0, kPanelY}, "panel_dark", kPanelSize, kPanel).gameObject();
  // The plate takes presses of its own but has no handler, so a press between the rows does
  // nothing.
  plate.AddComponent<eng::Clickable>().SetBox(kPanelSize);
  // Added before the rows, since BuildRow writes into it and makes the handles for the press
  // handlers from it.
  auto& panel = root.AddComponent<OptionsPanel>();

  Label(e, "title", &root, {kLabelX, 4.3f}, "OPTIONS", 0.5f, kRowsText, palette::kValueInk, true, eng::TextAlign::Left);
  panel.status =
      &Label(e, "status", &root, {5.9f, 4.3f}, "", 0.28f, kRowsText, kLabelInk, false, eng::TextAlign::Right);
  for (const auto& [text, x] : {std::pair{"keys", kKeysX}, std::pair{"pad", kPadX}}) {
    Label(e, std::string("heading_") + text, &root, {x, 2.05f}, text, 0.28f, kRowsText, palette::kHeadingInk, false,
          eng::TextAlign::Left);
  }

  eng::GameObject& frame = Node(e, "OptionsFocus", &root, {});
  auto& ring = frame.AddComponent<eng::FocusRing>();
  ring.sortingLayer = kRows.sorting;
  // Order -1 puts the ring over the button plates, at -2, and under the texts, at 5.
  ring.orderInLayer = -1;
  panel.focusFrame = &frame;
  for (int row = 0; row < OptionsPanel::kRowCount; ++row) BuildRow(e, root, panel, row);
  return root;
}

void BuildOptionsScene(eng::Engine& e) {
  FixedCamera(e, palette::kMenuSky);
  Node(e, "Backdrop", nullptr, {}).AddComponent<ScreenBackdrop>(ScreenBackdrop::Look::Menu);
  // Set on this opened instance, not in the template, so panels opened over other scenes don't get
  // the flag from here.
  OpenOptionsPanel(e).GetComponent<OptionsPanel>()->ownScene = true;
}

}  // namespace

void RegisterOptionsScene(eng::Engine& engine) {
  engine.resources().Register(std::string(kOptionsPanelPath), BuildOptionsPanel);
  engine.scenes().Register(std::string(game::kOptionsScene), BuildOptionsScene);
}

// The load result is dereferenced at once, so RegisterOptionsScene must have run on this engine.
eng::GameObject& OpenOptionsPanel(eng::Engine& engine) {
  return engine.Instantiate(*engine.resources().Load(kOptionsPanelPath));
}

}  // namespace content
