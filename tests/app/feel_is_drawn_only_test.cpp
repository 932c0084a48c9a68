// The feel of a blow (the struck body's freeze and hot flash, the spark, the shake) and a crowd's
// out-of-step walking are drawing only: the same seeded bot battle ends the same, frame for
// frame, with them at work and with them taken away.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/app_main.h"
#include "content/effects/hit_impacts.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "game/battle/battle_feel.h"
#include "game/state/game_manager.h"

namespace {

struct Battle {
  nlohmann::json line;
  int blows = 0;          // BlowLanded raised
  int finishers = 0;      // of them, the last step of a combo or a skill
  int frozenFrames = 0;   // frames on which some enemy's drawing was held
  int sparkFrames = 0;    // frames with a spark showing
};

Battle Play(std::vector<std::string> args, bool withFeel) {
  args.insert(args.begin(), {"wavebreaker", "--headless", "--bot", "--set", "Tutorial=5"});
  Battle b;
  const int counting = game::BattleFeel::BlowLanded.Subscribe(
      [&b](eng::SkeletonAnimation*, eng::Vec2, game::BlowWeight w) {
        ++b.blows;
        b.finishers += w != game::BlowWeight::Light;
      },
      nullptr);
  const app::FrameScript script = [&b, withFeel](eng::Engine& engine, std::uint64_t) {
    if (!withFeel) {
      if (eng::GameObject* impacts = engine.Find("HitImpacts")) engine.Destroy(*impacts);
      for (const auto& enemy : game::GameManager::AllEnemy)
        if (enemy)
          if (auto* skeleton = enemy->GetComponent<eng::SkeletonAnimation>()) skeleton->loopPhase = 0;
      return;
    }
    for (const auto& enemy : game::GameManager::AllEnemy)
      if (enemy)
        if (auto* skeleton = enemy->GetComponent<eng::SkeletonAnimation>(); skeleton && skeleton->holdingPose()) {
          ++b.frozenFrames;
          break;
        }
    if (eng::GameObject* o = engine.Find("HitImpacts"))
      if (auto* impacts = o->GetComponent<content::HitImpacts>(); impacts && impacts->liveCount() > 0) ++b.sparkFrames;
  };
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  std::string json;
  EXPECT_EQ(app::Run(static_cast<int>(argv.size()), argv.data(), &script, json), 0);
  game::BattleFeel::BlowLanded.Unsubscribe(counting);
  if (!json.empty()) b.line = nlohmann::json::parse(json);
  return b;
}

TEST(FeelIsDrawnOnly, ASeededBattleEndsTheSameWithTheFeelOrWithout) {
  const std::vector<std::vector<std::string>> cases{
      {"--stage", "10", "--weapon", "3", "--upgrade", "5", "--level", "20", "--seed", "1"},
      {"--stage", "23", "--weapon", "6", "--upgrade", "2", "--level", "25", "--seed", "7", "--seconds", "90"},
      {"--stage", "61", "--weapon", "9", "--upgrade", "5", "--level", "60", "--seed", "3", "--seconds", "120"},
  };
  int frozenFrames = 0;
  for (const auto& args : cases) {
    SCOPED_TRACE(args[1] + " weapon " + args[3]);
    const Battle with = Play(args, true);
    const Battle without = Play(args, false);
    ASSERT_FALSE(with.line.is_null());
    for (const char* field : {"result", "game_seconds", "frames", "kills", "coins", "health", "fighter_x", "TotalCoin",
                              "ExpEnemyDie"})
      EXPECT_EQ(with.line[field], without.line[field]) << field;
    // The feel was really at work in the one and not in the other.
    EXPECT_GT(with.blows, 20);
    EXPECT_GT(with.finishers, 0);
    EXPECT_GT(with.sparkFrames, 20);
    EXPECT_EQ(with.blows, without.blows);
    frozenFrames += with.frozenFrames;  // a crossbow bolt that kills leaves no body to hold
  }
  EXPECT_GT(frozenFrames, 20);
}

}  // namespace
