// The game-drawn popup: shown in turn, dismissed by the player, drawn over everything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/painter.h"
#include "engine/services/popup_dialog.h"
#include "engine/services/popup_view.h"
#include "engine/services/local_video_screen.h"
#include "engine/ui/clickable.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/view.h"

namespace {

// Checks that popups queue up, are drawn one at a time, outlive a scene change and keep presses
// away from the game behind them. The dialog holds the queue, while a view on an engine object
// named "PopupDialog" draws the message at its front. Dismissing, by call or by a press on the
// button, moves on to the next message. This canvas stands in for a screen by keeping each text
// with its height, which lets a test check both the wording and the fit.
class TextCanvas final : public eng::Canvas {
 public:
  eng::Vec2 size() const override { return {1280, 720}; }
  void Triangles(std::span<const eng::Vertex>) override {}
  void Text(std::string_view utf8, eng::Vec2, float pixelHeight, eng::Color, eng::TextAlign, bool, float) override {
    texts.emplace_back(utf8);
    heights.push_back(pixelHeight);
  }
  eng::Vec2 MeasureText(std::string_view utf8, float h, bool) override {
    // Counts bytes, not letters, so accented text measures wider than it has letters: "Chúc mừng"
    // is 9 characters but 12 bytes, giving 6.6 times the height.
    return {0.55f * h * static_cast<float>(utf8.size()), h};
  }
  std::vector<std::string> texts;
  std::vector<float> heights;
};

TEST(GamePopupDialog, PopupsShowInTurnAndTheViewDrawsTheOneOnScreen) {
  eng::Engine engine;
  eng::GamePopupDialog dialog(engine);
  const eng::PopupMessage first{"Congratulations", "The Gift has been received successfully!", "Ok"};
  const eng::PopupMessage second{"Chúc mừng", "Chúc mừng bạn đã nhận quà thành công!", "Ok"};
  dialog.Show(first);
  dialog.Show(second);
  ASSERT_NE(dialog.current(), nullptr);
  EXPECT_EQ(*dialog.current(), first);
  // The popup on screen is counted as well as the one behind it.
  EXPECT_EQ(dialog.waiting(), 2u);

  eng::GameObject* object = engine.Find("PopupDialog");
  ASSERT_NE(object, nullptr);
  eng::PopupView* view = object->GetComponent<eng::PopupView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->space, eng::DrawSpace::Hud);
  EXPECT_GT(view->sortingLayer, eng::LocalVideoScreen::kSortingLayer);  // over an advert's end screen

  TextCanvas canvas;
  {
    eng::Painter painter(canvas, eng::Affine::Scaling({72, -72}));
    view->Draw(painter);
    dialog.Dismiss();
    view->Draw(painter);
    dialog.Dismiss();
    // The queue is empty here, so this draw must add no text. It also means that the view has to
    // stay alive after the last dismissal, since the pointer is still in use.
    view->Draw(painter);
  }
  EXPECT_EQ(canvas.texts, (std::vector<std::string>{first.title, first.message, "Ok", second.title, second.message,
                                                     "Ok"}));
  // Long messages shrink to fit the panel instead of running off it.
  for (std::size_t i = 0; i < canvas.texts.size(); ++i)
    EXPECT_LE(0.55f * canvas.heights[i] * static_cast<float>(canvas.texts[i].size()),
              eng::PopupView::kPanel.w * 72 + 1)
        << canvas.texts[i];
  EXPECT_EQ(dialog.current(), nullptr);
  // Dismissed popups leave the queue but stay in the history.
  EXPECT_EQ(dialog.history().size(), 2u);
}

TEST(GamePopupDialog, TheViewSurvivesSceneLoads) {
  eng::Engine engine;
  engine.scenes().Register("A", [](eng::Engine&) {});
  engine.scenes().Register("B", [](eng::Engine&) {});
  engine.LoadSceneNow("A");
  eng::GamePopupDialog dialog(engine);
  dialog.Show({"t", "m", "Ok"});
  // The popup was shown while scene A was loaded; the step that follows lets the change to B take
  // place before the checks.
  engine.scenes().LoadScene("B");
  engine.Step(1 / 60.f);
  EXPECT_NE(engine.Find("PopupDialog"), nullptr);
  EXPECT_NE(dialog.current(), nullptr);
}

// A press at a HUD point, as a finger on a 1280 x 720 screen would make it.
void PressHud(eng::Engine& engine, eng::Vec2 hud) {
  eng::PointerInput& input = eng::PointerInput::Get(engine);
  // A view 10 units high on 720 pixels gives 72 pixels a unit, about 17.8 units across.
  input.Press(0, eng::ViewTransform({}, 10, input.canvasSize()).Apply(hud));
  input.Release(0);
}

TEST(GamePopupDialog, ThePlayerDismissesItWithTheButtonAndNothingBehindItIsPressed) {
  eng::Engine engine;
  int behind = 0;
  auto& backButton = engine.CreateObject("GameButton").AddComponent<eng::Clickable>();
  // Covers the whole view, so a press that the popup let through anywhere would be counted.
  backButton.SetBox({40, 30});
  backButton.onClick = [&](eng::GameObject&) { ++behind; };

  eng::GamePopupDialog dialog(engine);
  dialog.Show({"one", "m", "Ok"});
  dialog.Show({"two", "m", "Ok"});
  const eng::Rect b = eng::PopupView::kButton;
  const eng::Vec2 button{b.x + b.w / 2, b.y + b.h / 2};

  PressHud(engine, {0, 1});      // the panel, not its button
  PressHud(engine, {-8, 4.5f});  // the dimmed backdrop
  EXPECT_EQ(dialog.current()->title, "one");
  // One press dismisses one popup only, although the next one puts its button at the same point.
  PressHud(engine, button);
  EXPECT_EQ(dialog.current()->title, "two");
  PressHud(engine, button);
  EXPECT_EQ(dialog.current(), nullptr);
  EXPECT_EQ(behind, 0);
  EXPECT_EQ(engine.Find("PopupDialog"), nullptr);  // hidden until the next popup

  PressHud(engine, button);  // with nothing up, presses reach the game again
  // Shows that the button behind could be pressed all along, so the zero above was the popup's
  // doing.
  EXPECT_EQ(behind, 1);
  dialog.Show({"three", "m", "Ok"});
  // Showing a popup after the queue has run empty must bring the view back.
  EXPECT_NE(engine.Find("PopupDialog"), nullptr);
}

}  // namespace
