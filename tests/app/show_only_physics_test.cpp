// The same seeded bot battle headless with the pieces of the dead simulated (as in the window) and
// not (headless) ends in the same state, frame for frame; a run recorded with them replays the
// same without them.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/app_main.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace {

struct Battle {
  int code = -1;
  nlohmann::json line;
  std::vector<std::size_t> bodies;  // live bodies after every frame, show-only ones included
  std::size_t mostPieces = 0;       // show-only bodies at once
  std::size_t mostPieceContacts = 0;
};

Battle Play(std::vector<std::string> args, bool showOnly) {
  args.insert(args.begin(), {"wavebreaker", "--headless", "--bot", "--set", "Tutorial=5", "--seed", "3"});
  if (showOnly) args.emplace_back("--show-only-physics");
  Battle b;
  const app::FrameScript watch = [&b](eng::Engine& engine, std::uint64_t) {
    const eng::PhysicsWorld* world = eng::PhysicsWorld::Find(engine);
    if (!world) return;
    b.bodies.push_back(world->bodyCount());
    b.mostPieces = std::max(b.mostPieces, world->showOnlyBodyCount());
    b.mostPieceContacts = std::max(b.mostPieceContacts, world->showOnlyContactCount());
  };
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  std::string json;
  b.code = app::Run(static_cast<int>(argv.size()), argv.data(), &watch, json);
  if (!json.empty()) b.line = nlohmann::json::parse(json);
  return b;
}

TEST(ShowOnlyPhysics, ABattleEndsTheSameWithThePiecesSimulatedOrNot) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"stage 60, late loadout, 60 s", {"--stage", "60", "--weapon", "9", "--upgrade", "5", "--level", "90",
                                        "--seconds", "60"}},
      {"stage 30 to the end: boss 3's laser", {"--stage", "30", "--weapon", "9", "--upgrade", "5", "--level", "90",
                                               "--seconds", "200"}},
      {"endless, a fighter that falls", {"--stage", "61", "--weapon", "2", "--upgrade", "3", "--level", "50",
                                         "--seconds", "120"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Battle off = Play(c.args, false);
    const Battle on = Play(c.args, true);
    ASSERT_EQ(off.code, 0);
    ASSERT_EQ(on.code, 0);
    for (const char* field : {"result", "frames", "kills", "coins", "health", "fighter_x", "TotalCoin", "ExpEnemyDie"})
      EXPECT_EQ(on.line[field], off.line[field]) << field;
    EXPECT_GT(off.line["kills"].get<int>(), 5);
    // The pieces are made and go at the same frames either way; only the window's touch the ground.
    EXPECT_EQ(on.bodies, off.bodies);
    EXPECT_GT(off.mostPieces, 10u);
    EXPECT_EQ(on.mostPieces, off.mostPieces);
    EXPECT_GT(on.mostPieceContacts, 0u);
    EXPECT_EQ(off.mostPieceContacts, 0u);
  }
}

TEST(ShowOnlyPhysics, ARunRecordedWithThePiecesReplaysTheSameWithout) {
  std::filesystem::create_directories(WB_TEST_OUTPUT_DIR);
  const std::string tape = std::string(WB_TEST_OUTPUT_DIR) + "/show_only.wbreplay";
  const Battle recorded = Play({"--stage", "60", "--weapon", "9", "--upgrade", "5", "--level", "90", "--seconds",
                                "40", "--record", tape},
                               true);
  ASSERT_EQ(recorded.code, 0);
  // Replayed headless as it is, and with the pieces simulated again (the one option a replay takes).
  for (const bool pieces : {false, true}) {
    SCOPED_TRACE(pieces);
    std::vector<std::string> args{"wavebreaker", "--replay", tape};
    if (pieces) args.emplace_back("--show-only-physics");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    std::string json;
    ASSERT_EQ(app::Run(static_cast<int>(argv.size()), argv.data(), nullptr, json), 0);
    const nlohmann::json line = nlohmann::json::parse(json);
    EXPECT_EQ(line["replay"], "same");
    EXPECT_EQ(line["kills"], recorded.line["kills"]);
  }
}

}  // namespace
