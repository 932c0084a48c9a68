// The game-drawn popup: shown in turn, dismissed by the player, drawn over everything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/painter.h"
#include "engine/services/popup_dialog.h"
#include "engine/services/popup_view.h"
#include "engine/services/local_video_screen.h"

namespace {

class TextCanvas final : public eng::Canvas {
 public:
  eng::Vec2 size() const override { return {1280, 720}; }
  void Triangles(std::span<const eng::Vertex>) override {}
  void Text(std::string_view utf8, eng::Vec2, float pixelHeight, eng::Color, eng::TextAlign, bool, float) override {
    texts.emplace_back(utf8);
    heights.push_back(pixelHeight);
  }
  eng::Vec2 MeasureText(std::string_view utf8, float h, bool) override {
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
  EXPECT_EQ(dialog.history().size(), 2u);
}

TEST(GamePopupDialog, TheViewSurvivesSceneLoads) {
  eng::Engine engine;
  engine.scenes().Register("A", [](eng::Engine&) {});
  engine.scenes().Register("B", [](eng::Engine&) {});
  engine.LoadSceneNow("A");
  eng::GamePopupDialog dialog(engine);
  dialog.Show({"t", "m", "Ok"});
  engine.scenes().LoadScene("B");
  engine.Step(1 / 60.f);
  EXPECT_NE(engine.Find("PopupDialog"), nullptr);
  EXPECT_NE(dialog.current(), nullptr);
}

}  // namespace
