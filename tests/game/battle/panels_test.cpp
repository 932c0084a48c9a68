// The opening of the win and loss panels, and the gift window. The pause panel's switches are
// pressed in the battle scene's own test, where they are laid out.
#include <gtest/gtest.h>

#include <set>

#include "battle_fixture.h"
#include "engine/tween/tween_manager.h"
#include "game/battle/effect_ofsystem_win_lose.h"
#include "game/battle/gift_controller.h"

namespace battle_test {
namespace {

TEST_F(BattleTest, WinAndLossPanelsOpenOnRealTimeAtAnyTimeScale) {
  // Scale 0 is the telling case: an animation on game time would never move.
  for (float scale : {0.0f, 0.5f, 1.0f}) {
    SCOPED_TRACE(scale);
    eng::GameObject& panel = engine.CreateObject("systemWin");
    eng::GameObject& tab = engine.CreateObject("tab_center", &panel);
    eng::GameObject& content = engine.CreateObject("inTab_center", &panel);
    tab.transform().setLocalScale({1, 0});
    content.transform().setLocalScale({1, 0.2f});
    auto& effect = panel.AddComponent<game::EffectOfsystemWinLose>();
    effect.tab_center = tab;
    effect.inTab_center = content;
    // Switched off and on again so that the opening starts from enabling, with the time scale
    // already in place.
    panel.SetActive(false);
    engine.time().setTimeScale(scale);

    panel.SetActive(true);
    Run(0.375f);
    // 0.375 s is half of a 0.75 s opening. The tab goes from 0 to 1 and stands at 0.5; the content
    // goes from 0.2 to 1 and stands at 0.2 + 0.8 * 0.5 = 0.6. One frame moves the tab by about
    // 0.022, which the tolerance covers.
    EXPECT_NEAR(tab.transform().localScale().y, 0.5f, 0.03f);  // linear
    EXPECT_NEAR(content.transform().localScale().y, 0.6f, 0.03f);
    // Brings the total to 0.775 s, just past the end, so the scales must be exactly 1.
    Run(0.4f);
    EXPECT_EQ(tab.transform().localScale(), eng::Vec2(1, 1));
    EXPECT_EQ(content.transform().localScale(), eng::Vec2(1, 1));
    engine.Destroy(panel);
    engine.Step(kFrame);
  }
}

// --- Gift window ----------------------------------------------------------------------------------

struct GiftCase {
  int keyStage;
  // Label text expected when the draw is 0, with picture 0 showing.
  const char* coins;
  // Index of the picture expected when the draw is 1.
  int picture;
};

class GiftTest : public BattleTest {
 protected:
  // Each call overwrites `pictures`, so ShownPicture reads the newest window. The coin label hangs
  // under picture 0 and is seen only together with it.
  game::GiftController& BuildWindow() {
    eng::GameObject& window = engine.CreateObject("systemGift");
    auto& gift = window.AddComponent<game::GiftController>();
    for (std::size_t i = 0; i < 5; ++i) {
      pictures[i] = &engine.CreateObject("bonus" + std::to_string(i), &window);
      gift.bonus[i] = pictures[i];
    }
    gift.texhMeshcoin = &engine.CreateObject("coin", pictures[0]).AddComponent<eng::TextLabel>("0");
    return gift;
  }
  // Gives -1 when no picture is active. A second active one fails the test but does not stop it.
  int ShownPicture() const {
    int shown = -1;
    for (std::size_t i = 0; i < 5; ++i)
      if (pictures[i]->activeSelf()) {
        EXPECT_EQ(shown, -1) << "two pictures shown";
        shown = static_cast<int>(i);
      }
    return shown;
  }
  std::array<eng::GameObject*, 5> pictures{};
};

TEST_F(GiftTest, TheGiftIsDrawnOnceAndSizedByTheUnlockedStage) {
  // The values sit on both sides of each step: the coins change after 10, 20, 30, 40 and 50, the
  // picture after 20, 30 and 54.
  const GiftCase cases[] = {
      {1, "1000", 1},  {10, "1000", 1}, {11, "2000", 1}, {20, "2000", 1}, {21, "3000", 2},
      {30, "3000", 2}, {31, "4000", 3}, {40, "4000", 3}, {41, "5000", 3}, {50, "5000", 3},
      {51, "8000", 3}, {54, "8000", 3}, {55, "8000", 4}, {60, "8000", 4},
  };
  for (const GiftCase& gc : cases) {
    SCOPED_TRACE("key_stage " + std::to_string(gc.keyStage));
    GM::key_stage = gc.keyStage;
    std::set<int> draws;
    // Seeds are tried until both draws have come up. If 40 seeds do not bring both, the comparison
    // after the loop fails.
    for (std::uint64_t seed = 0; draws.size() < 2 && seed < 40; ++seed) {
      eng::Random::Seed(seed);
      game::GiftController& gift = BuildWindow();
      engine.Step(kFrame);
      draws.insert(gift.randomMau);
      EXPECT_EQ(GM::BonusGift, gift.randomMau);
      if (gift.randomMau == 1) {
        EXPECT_EQ(ShownPicture(), gc.picture);
      } else {
        EXPECT_EQ(ShownPicture(), 0);
        EXPECT_EQ(gift.texhMeshcoin->text, gc.coins);
      }
      // Closing and reopening the window keeps the gift.
      const int shown = ShownPicture();
      gift.gameObject().SetActive(false);
      gift.gameObject().SetActive(true);
      engine.Step(kFrame);
      EXPECT_EQ(ShownPicture(), shown);
      // The step lets the destroyed window go before the next one is built.
      engine.Destroy(gift.gameObject());
      engine.Step(kFrame);
    }
    EXPECT_EQ(draws, (std::set<int>{0, 1}));
  }
}

TEST(GiftPayoutTest, ThePayoutTablesMatchWhatTheWindowShows) {
  using G = game::GiftController;
  EXPECT_EQ(G::CoinGiftFor(10).coins, 1000);
  EXPECT_EQ(G::CoinGiftFor(51).coins, 8000);
  // Stages 20 and 21, then 54 and 55, are the two sides of a step in each potion count.
  EXPECT_EQ(G::PotionGiftFor(20).smallPotions, 2);
  EXPECT_EQ(G::PotionGiftFor(21).smallPotions, 3);
  EXPECT_EQ(G::PotionGiftFor(54).bigPotions, 2);
  EXPECT_EQ(G::PotionGiftFor(55).bigPotions, 3);
  // Each row holds its amount twice, as a number to pay and as text to show; this keeps the two
  // from drifting apart.
  for (const auto& row : G::kCoinGifts) EXPECT_EQ(std::to_string(row.coins), row.text);
}

}  // namespace
}  // namespace battle_test
