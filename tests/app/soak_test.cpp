// A short soak: the bot through a few endless turns and a couple of campaign stages, with the
// soak probe after every frame. After every wave the live physics bodies must be back to the
// battle's starting count, shots must be gone a wave later, and the live objects must not grow.
#include "app/soak_probe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/app_main.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "game/state/game_manager.h"

namespace {

using GM = game::GameManager;

struct SoakRun {
  nlohmann::json summary;
  std::vector<nlohmann::json> waves, empties, ends;
};

SoakRun RunSoaked(const std::string& name, std::vector<std::string> args) {
  std::filesystem::create_directories(WB_TEST_OUTPUT_DIR);
  const std::string log = std::string(WB_TEST_OUTPUT_DIR) + "/" + name + ".soak.jsonl";
  std::filesystem::remove(log);
  args.insert(args.begin(), {"wavebreaker", "--headless", "--bot", "--set", "Tutorial=5", "--soak-log", log});
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  std::string json;
  SoakRun r;
  EXPECT_EQ(app::Run(static_cast<int>(argv.size()), argv.data(), nullptr, json), 0);
  if (!json.empty()) r.summary = nlohmann::json::parse(json);
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json j = nlohmann::json::parse(line);
    if (j.contains("wave")) r.waves.push_back(j);
    if (j.contains("empty")) r.empties.push_back(j);
    if (j.contains("end")) r.ends.push_back(j);
  }
  return r;
}

void ExpectEveryWaveBackToBaseline(const SoakRun& r, std::size_t minWaves) {
  ASSERT_GE(r.waves.size(), minWaves);
  for (const nlohmann::json& w : r.waves) {
    SCOPED_TRACE(w.dump());
    EXPECT_EQ(w["bodies"], w["baseline"]);
    EXPECT_EQ(w["stale"], 0);
    EXPECT_GT(w["baseline"].get<int>(), 0);  // the ground and the fighter at least
  }
  ASSERT_EQ(r.ends.size(), 1u);
  EXPECT_EQ(r.ends[0]["over_baseline"], 0);
  EXPECT_EQ(r.ends[0]["stale"], 0);
  EXPECT_EQ(r.ends[0]["waves"].get<std::size_t>(), r.waves.size());
}

// Endless mode spawns every enemy as a new object and brings the first three bosses within a few
// hundred kills: boss 3's laser impacts once stayed behind for good.
TEST(Soak, EndlessTurnsLeaveNoBodiesOrObjectsBehind) {
  const SoakRun r = RunSoaked("endless", {"--stage", "61", "--seconds", "200", "--weapon", "9", "--upgrade", "5",
                                    "--level", "80", "--seed", "1"});
  ExpectEveryWaveBackToBaseline(r, 10);
  EXPECT_GE(r.summary["kills"].get<int>(), 150) << "boss 3 comes at 100 kills";
  ASSERT_GE(r.empties.size(), 2u);
  // Anything left for good shows on the empty field of every later wave.
  const int first = r.empties.front()["objects"], last = r.empties.back()["objects"];
  EXPECT_LE(last, first) << "live objects on an empty field grew from " << first << " to " << last;
}

struct StageCase {
  const char* stage;
  bool hard;
};

TEST(Soak, CampaignStagesEndWithTheirWavesBackToBaseline) {
  // A boss stage with escorts, and an ordinary stage of the hard campaign: their enemies come from
  // the pool, whose waiting copies are counted apart.
  for (const StageCase c : {StageCase{"10", false}, StageCase{"7", true}}) {
    SCOPED_TRACE(c.stage);
    std::vector<std::string> args{"--stage", c.stage, "--seconds", "600", "--weapon", "9", "--upgrade", "5",
                                  "--level", "80", "--seed", "3"};
    if (c.hard) args.emplace_back("--hard");
    const SoakRun r = RunSoaked(std::string("stage") + c.stage, args);
    EXPECT_EQ(r.summary["result"], "win");
    ExpectEveryWaveBackToBaseline(r, 2);
  }
}

// The probe itself on a made-up field: a body left behind after the wave is caught, one on an enemy
// fading out or a coin is not, and a shot must be gone by the next wave.
TEST(Soak, TheProbeTellsLeftoversFromWhatLiesOnTheField) {
  GM::ResetToInitialValues();
  eng::Engine engine;
  auto body = [&](const char* name, const char* tag) -> eng::GameObject& {
    eng::GameObject& o = engine.CreateObject(name);
    o.setTag(tag);
    o.AddComponent<eng::Rigidbody2D>();
    o.AddComponent<eng::CircleCollider2D>(0.2f);
    return o;
  };
  body("Ground", "Platform");
  app::SoakProbe probe(engine, nullptr);
  const auto frame = [&] {
    engine.Step(1.0f / 60);
    probe.AfterFrame();
  };
  frame();
  ASSERT_EQ(probe.bodyBaseline(), 1u);

  const auto wave = [&](auto&& duringWave) {
    eng::GameObject& enemy = body("Enemy", "Enemy");
    GM::AllEnemy.emplace_back(enemy);
    frame();
    duringWave(enemy);
    GM::AllEnemy.clear();  // it died: off the list, still fading on the field
    frame();
  };
  wave([&](eng::GameObject&) { body("Coin", "Coin"); });
  EXPECT_EQ(probe.wavesChecked(), 1);
  EXPECT_EQ(probe.wavesOverBaseline(), 0);

  eng::GameObject* shot = nullptr;
  wave([&](eng::GameObject&) { shot = &body("Effatk5Zed", "Untagged"); });
  EXPECT_EQ(probe.wavesOverBaseline(), 0) << "a shot in flight is not a leftover yet";
  wave([&](eng::GameObject&) {});
  EXPECT_EQ(probe.staleShots(), 0) << "a wave cleared at once: the shot may still fly";
  for (double t = 0; t < app::SoakProbe::kShotSeconds; t += 1.0 / 60) frame();
  wave([&](eng::GameObject&) {});
  EXPECT_EQ(probe.staleShots(), 1) << "the shot outlived its time";
  wave([&](eng::GameObject&) {});
  EXPECT_EQ(probe.staleShots(), 1) << "counted once";
  engine.Destroy(*shot);
  // A body left on something that stays (a leaked ragdoll bone under the fighter's ground, say).
  wave([&](eng::GameObject&) {
    eng::GameObject& bone = engine.CreateObject("bone", engine.Find("Ground"));
    bone.AddComponent<eng::Rigidbody2D>();
  });
  EXPECT_EQ(probe.wavesOverBaseline(), 1);
  GM::ResetToInitialValues();
}

}  // namespace
