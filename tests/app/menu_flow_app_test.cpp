// A new player's road through the real content: splash, menu, map, the first region and stage,
// the loading screen, the battle; then back to the map from the battle in the hard campaign.
#include <gtest/gtest.h>

#include "content/game_content.h"
#include "engine/core/engine.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/clickable.h"
#include "game/state/game_manager.h"

namespace {

using GM = game::GameManager;

class MenuFlowApp : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::KeyValueStore::SetDefault(&store);
    GM::ResetToInitialValues();
    content::RegisterContent(engine);
    content::CreatePersistentObjects(engine);
  }
  void TearDown() override {
    eng::KeyValueStore::SetDefault(nullptr);
    GM::ResetToInitialValues();
  }
  /// Taps the active object named `name`; false when it is absent or does not answer.
  bool Press(const char* name) {
    eng::GameObject* o = engine.Find(name);
    if (!o) return false;
    auto* click = o->GetComponent<eng::Clickable>();
    if (!click || !click->Pickable()) return false;
    click->onClick(*o);
    return true;
  }
  std::string Scene() { return engine.scenes().activeSceneName(); }

  eng::MemoryStore store;
  eng::Engine engine;
};

TEST_F(MenuFlowApp, ANewPlayerGoesFromTheSplashToTheFirstBattleWithTheLentSword) {
  ASSERT_TRUE(engine.LoadSceneNow("LoadingSpash"));
  engine.RunFor(2.1f);
  ASSERT_EQ(Scene(), "Menu");
  EXPECT_FALSE(Press("StartGame"));
  engine.RunFor(2.6f);
  ASSERT_TRUE(Press("StartGame"));
  engine.RunFor(0.3f);
  ASSERT_EQ(Scene(), "SelectMap");
  EXPECT_EQ(GM::levelUpgrade[4], 5);
  EXPECT_EQ(GM::indexVukhi, 4);
  EXPECT_FALSE(Press("btn-go-shop"));  // the first lesson allows region 1 only
  ASSERT_TRUE(Press("btn-select-map-1"));
  engine.RunFor(1.4f);
  EXPECT_FALSE(Press("btn-back"));
  ASSERT_TRUE(Press("btn-stage-1"));
  engine.RunFor(0.1f);
  ASSERT_EQ(Scene(), "Loading");
  engine.RunFor(5.5f);
  EXPECT_EQ(engine.scenes().CanonicalName(Scene()), engine.scenes().CanonicalName("Gameplay"));
  EXPECT_EQ(GM::stage, 1);
  EXPECT_FALSE(GM::isHard);
  // The save, audio and advert controllers came along all the way.
  EXPECT_NE(engine.FindWithTag("Audio"), nullptr);
  EXPECT_NE(engine.Find("SaveGameController"), nullptr);
  EXPECT_NE(engine.Find("AdsVideoController"), nullptr);
}

TEST_F(MenuFlowApp, AHardStageStartsFromTheHardWindowAndTheMapComesBackInTheHardCampaign) {
  GM::Tutorial = 5;
  GM::key_stage = 15;
  GM::key_stageHard = 3;
  ASSERT_TRUE(engine.LoadSceneNow("SelectMap"));
  engine.RunFor(0.1f);
  ASSERT_TRUE(Press("switchMap"));
  ASSERT_TRUE(Press("btn-select-map-hard-1"));
  engine.RunFor(1.4f);
  EXPECT_FALSE(Press("btn-stage-4"));
  ASSERT_TRUE(Press("btn-stage-3"));
  engine.RunFor(5.7f);
  EXPECT_EQ(GM::stage, 3);
  EXPECT_TRUE(GM::isHard);
  ASSERT_TRUE(engine.LoadSceneNow("selectmap"));
  engine.RunFor(0.1f);
  EXPECT_NE(engine.Find("MapHard"), nullptr);
  EXPECT_EQ(engine.Find("MapEasy"), nullptr);  // hidden
}

}  // namespace
