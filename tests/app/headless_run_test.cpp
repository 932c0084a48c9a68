// Headless battles from the command line: the JSON line, --set and the loadout, record and
// replay to the same end, and replay files that must be refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_main.h"
#include "app/input_tape.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/pointer_input.h"
#include "game/state/game_manager.h"

namespace {

// What one run left behind: its exit code and its parsed JSON. The JSON stays null when the run
// printed nothing, which is how the refusal tests recognise a run that never reported a battle.
struct Outcome {
  int code = 0;
  nlohmann::json line;
};

// Runs the whole program in this process. The program name is put in front as argv[0], and a
// script, when given, is handed to app::Run to play the input frame by frame.
Outcome RunArgs(std::vector<std::string> args, const app::FrameScript* script = nullptr) {
  args.insert(args.begin(), "wavebreaker");
  std::vector<char*> argv;
  // The pointers lead into the strings of args, so args must not be changed between this loop and
  // the call to Run.
  for (std::string& a : args) argv.push_back(a.data());
  std::string json;
  Outcome out;
  out.code = app::Run(static_cast<int>(argv.size()), argv.data(), script, json);
  // Parsing an empty text would throw, so a run without output keeps its null line.
  if (!json.empty()) out.line = nlohmann::json::parse(json);
  return out;
}

// Creates the folder first, because opening an output file does not create missing directories.
std::string OutputPath(const std::string& name) {
  std::filesystem::create_directories(WB_TEST_OUTPUT_DIR);
  return std::string(WB_TEST_OUTPUT_DIR) + "/" + name;
}

// Reads in binary so that the bytes, and with them a replay's checksum, stay as written. A file
// that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary stream closes at the end of the statement, so the text is on disk before the next
// run opens the file.
void WriteAll(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

TEST(HeadlessRun, StageOnePrintsOneLineWithEveryField) {
  const Outcome r = RunArgs({"--headless", "--stage", "1", "--seconds", "2", "--set", "Tutorial=5"});
  ASSERT_EQ(r.code, 0);
  for (const char* field : {"stage", "mode", "result", "game_seconds", "kills", "coins", "health", "frames",
                            "ms_per_frame", "seed"})
    EXPECT_TRUE(r.line.contains(field)) << field;
  EXPECT_EQ(r.line["stage"], 1);
  EXPECT_EQ(r.line["mode"], "normal");
  const std::string result = r.line["result"];
  EXPECT_TRUE(result == "win" || result == "loss" || result == "timeout") << result;
  // Two seconds at 60 frames each is 120 frames at most. A battle decided earlier may stop sooner,
  // so the exact count is checked for a timeout only.
  EXPECT_LE(r.line["frames"].get<int>(), 120);
  if (result == "timeout") {
    EXPECT_EQ(r.line["frames"], 120);
  }
}

TEST(HeadlessRun, ALossReportsNoHealthLeftNeverANegativeOne) {
  // Bare fists at level 1 fall to stage 50's first blows within seconds, well over their health.
  const Outcome r = RunArgs({"--headless", "--stage", "50", "--bot", "--seconds", "60", "--set", "Tutorial=5"});
  ASSERT_EQ(r.code, 0);
  // The loss is asserted first, since the health check below means nothing for a battle that ended
  // otherwise.
  ASSERT_EQ(r.line["result"], "loss");
  EXPECT_EQ(r.line["health"].get<double>(), 0.0);
  // A positive maximum shows that the zero above is health that was lost, not a fighter without
  // any health values.
  EXPECT_GT(r.line["health_max"].get<double>(), 0.0);
}

// A tenth of a second is enough here, because the mode comes from the arguments and not from how
// the battle goes.
TEST(HeadlessRun, ModesFollowTheStageAndHard) {
  EXPECT_EQ(RunArgs({"--headless", "--stage", "3", "--hard", "--seconds", "0.1"}).line["mode"], "hard");
  EXPECT_EQ(RunArgs({"--headless", "--stage", "61", "--seconds", "0.1"}).line["mode"], "endless");
}

TEST(HeadlessRun, SetAndLoadoutReachTheGameState) {
  using GM = game::GameManager;
  // The list marks weapon 7 with -1, yet --weapon 7 --upgrade 4 must end with 4 there, so the
  // loadout wins over --set. Weapon 1 keeps the 1 from the list.
  const Outcome r = RunArgs({"--headless", "--stage", "2", "--seconds", "0.1", "--set", "TotalCoin=123", "--set",
                             "levelUpgrade=0,1,-1,-1,-1,-1,-1,-1,-1,-1", "--weapon", "7", "--upgrade", "4", "--level",
                             "33"});
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(r.line["weapon"], 7);
  // The game state is static, so it can still be read after Run has returned.
  EXPECT_EQ(GM::indexVukhi, 7);
  EXPECT_EQ(GM::levelUpgrade[7], 4);  // owned at the asked upgrade
  EXPECT_EQ(GM::levelUpgrade[1], 1);
  EXPECT_EQ(GM::levelPlayer, 33);
  // Only a lower bound, so coins gained during the run do not fail the test.
  EXPECT_GE(GM::TotalCoin, 123);
}

TEST(HeadlessRun, BadSettingsExitWithTwo) {
  // In order: an unknown name, a value just past the accepted 5, an empty value, one that is not a
  // number, a list of two where ten belong, and a name without a value.
  for (const char* bad : {"Nope=1", "Tutorial=6", "Tutorial=", "Tutorial=x1", "levelUpgrade=0,1", "Dog"}) {
    const Outcome r = RunArgs({"--headless", "--stage", "1", "--seconds", "0.1", "--set", bad});
    EXPECT_EQ(r.code, 2) << bad;
    EXPECT_TRUE(r.line.is_null()) << bad;
  }
}

// A scripted player: walks right for a second, taps attack, walks left, taps the screen.
const app::FrameScript kScript = [](eng::Engine& engine, std::uint64_t frame) {
  auto& input = eng::PointerInput::Get(engine);
  // One slot serves all the button presses, so each must be released before the next. The tap on
  // the screen uses slot 1 and cannot disturb them.
  const int slot = eng::PointerInput::kFirstButtonSlot + 14;
  auto press = [&](const char* name) {
    // A button that is not in the scene is passed over silently; the recording test checks
    // fighter_x to be sure that the walk took place.
    if (eng::GameObject* o = engine.Find(name)) input.PressObject(slot, *o);
  };
  // Held from frame 5 to frame 65, which is 60 frames or one second at the fixed step.
  if (frame == 5) press("Right");
  if (frame == 65) input.ReleaseSlot(slot);
  if (frame == 70) press("Attack");
  if (frame == 71) input.ReleaseSlot(slot);
  if (frame == 100) press("Left");
  if (frame == 115) input.ReleaseSlot(slot);
  if (frame == 130) input.Press(1, {640, 300});
  if (frame == 132) input.Release(1);
};

// The first run writes the tape, the second plays it back and compares its own end with the
// recorded one. A third run with an edited tape shows that the comparison can fail.
TEST(HeadlessRun, RecordThenReplayEndsTheSame) {
  const std::string path = OutputPath("scripted.replay");
  const Outcome recorded =
      RunArgs({"--headless", "--stage", "1", "--seconds", "3", "--set", "Tutorial=5", "--record", path}, &kScript);
  ASSERT_EQ(recorded.code, 0);
  EXPECT_GT(recorded.line["fighter_x"].get<double>(), 1.0);  // the script moved the fighter

  // The path is the only argument: stage, settings and input all come from the tape.
  const Outcome replayed = RunArgs({"--replay", path});
  ASSERT_EQ(replayed.code, 0);
  EXPECT_EQ(replayed.line["replay"], "same");
  for (const char* field : {"frames", "kills", "coins", "health", "fighter_x", "result"})
    EXPECT_EQ(replayed.line[field], recorded.line[field]) << field;

  // The replay really feeds the recorded input: hold the walk longer and the end differs.
  app::InputTape tape;
  std::string error;
  ASSERT_TRUE(app::ReadTape(ReadAll(path), app::Version(), tape, error)) << error;
  // Guards the access to events[1] below against a recording that came out too short.
  ASSERT_GE(tape.events.size(), 6u);
  // events[1] is the release of Right. The next press follows five frames after it, so a shift of
  // three keeps the events in order.
  tape.events[1].frame += 3;  // let go of the walk three frames later
  const std::string edited = OutputPath("scripted_edited.replay");
  // Written through WriteTape, the edited tape gets a valid checksum. It is therefore played and
  // ends with code 1 for a different end, not refused with 2.
  WriteAll(edited, app::WriteTape(tape));
  const Outcome differs = RunArgs({"--replay", edited});
  EXPECT_EQ(differs.code, 1);
  EXPECT_EQ(differs.line["replay"], "differs");
}

TEST(HeadlessRun, BotRunRecordsAndReplays) {
  const std::string path = OutputPath("bot.replay");
  const Outcome recorded = RunArgs({"--headless", "--stage", "1", "--seconds", "40", "--bot", "--set", "Tutorial=5",
                                    "--weapon", "4", "--record", path});
  ASSERT_EQ(recorded.code, 0);
  EXPECT_EQ(recorded.line["bot"], true);
  // Without a kill the comparison below could pass on two battles in which nothing happened.
  EXPECT_GT(recorded.line["kills"].get<int>(), 0);  // a real fight
  const Outcome replayed = RunArgs({"--replay", path});
  EXPECT_EQ(replayed.code, 0);
  EXPECT_EQ(replayed.line["replay"], "same");
  for (const char* field : {"frames", "kills", "coins", "health", "result"})
    EXPECT_EQ(replayed.line[field], recorded.line[field]) << field;
}

// A window run goes through the same pointer input: its recording (with its own frame lengths)
// replays headless to the same end.
TEST(HeadlessRun, WindowRecordingReplaysHeadless) {
  const std::string path = OutputPath("window.replay");
  const std::string save = OutputPath("window_record_save.db");
  // A save left by an earlier test run would change the state this recording starts from.
  std::filesystem::remove(save);
  const Outcome recorded = RunArgs({"--stage", "1", "--frames", "90", "--bot", "--set", "Tutorial=5", "--save", save,
                                    "--record", path});
  ASSERT_EQ(recorded.code, 0);
  app::InputTape tape;
  std::string error;
  ASSERT_TRUE(app::ReadTape(ReadAll(path), app::Version(), tape, error)) << error;
  // A window's frames vary in length, so the tape must store a length for each of the 90 frames
  // instead of relying on the fixed step.
  EXPECT_FALSE(tape.fixedStep);
  EXPECT_EQ(tape.frameSeconds.size(), 90u);
  for (const std::string& a : tape.args) EXPECT_NE(a, save);  // the save's state is recorded as settings
  const Outcome replayed = RunArgs({"--replay", path});
  EXPECT_EQ(replayed.code, 0);
  EXPECT_EQ(replayed.line["replay"], "same");
  EXPECT_EQ(replayed.line["frames"], 90);
}

// Each damaged tape must be turned away before a battle starts: exit code 2 and no JSON line, as
// opposed to code 1 for a replay that ran and ended differently.
TEST(HeadlessRun, DamagedReplaysAreRefused) {
  const std::string path = OutputPath("short.replay");
  ASSERT_EQ(RunArgs({"--headless", "--stage", "1", "--seconds", "1", "--record", path}, &kScript).code, 0);
  const std::string good = ReadAll(path);

  std::string flipped = good;
  // Offset 5 is the digit after "seed ". The line still reads as a valid seed, 2 instead of 1, so
  // it takes the checksum to notice the change.
  flipped[flipped.find("seed 1") + 5] = '2';
  // A version change with a fresh checksum is still refused for its version.
  app::InputTape tape;
  std::string error;
  ASSERT_TRUE(app::ReadTape(good, app::Version(), tape, error)) << error;
  tape.gameVersion = "0.0.0-old";
  const std::string rewritten = app::WriteTape(tape);

  const std::vector<std::pair<std::string, std::string>> cases = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"truncated at the checksum", good.substr(0, good.size() - 5)},
      {"corrupted", flipped},
      {"other version", rewritten},
      {"other format", "wavebreaker-replay 99\n" + good.substr(good.find('\n') + 1)},
      {"empty", ""},
  };
  for (const auto& [name, text] : cases) {
    const std::string p = OutputPath("bad.replay");
    WriteAll(p, text);
    const Outcome r = RunArgs({"--replay", p});
    EXPECT_EQ(r.code, 2) << name;
    EXPECT_TRUE(r.line.is_null()) << name;
  }
  // A replay file that is missing ends with the same code as a damaged one.
  EXPECT_EQ(RunArgs({"--replay", OutputPath("no-such.replay")}).code, 2);
}

}  // namespace

namespace {

// A first-time player's fists win stage 1 in a bounded time, whatever the seed.
TEST(HeadlessRun, TheBotWinsStageOneWithTheStartingWeaponOnSeveralSeeds) {
  // Several seeds, so that the win does not hang on one lucky run of random numbers.
  for (const char* seed : {"1", "2", "3", "4"}) {
    const Outcome r = RunArgs({"--headless", "--stage", "1", "--bot", "--set", "Tutorial=5", "--seed", seed,
                               "--seconds", "240"});
    ASSERT_EQ(r.code, 0) << "seed " << seed;
    EXPECT_EQ(r.line["result"], "win") << "seed " << seed;
    // No --weapon is given, so this confirms that the fight was won with weapon 0.
    EXPECT_EQ(r.line["weapon"], 0);
    EXPECT_EQ(r.line["kills"], 18) << "seed " << seed;  // every enemy of the stage's four waves
    // The run may last 240 s but has to be won within 150, so a win that comes too slowly fails
    // here on its time and not as a timeout.
    EXPECT_LT(r.line["game_seconds"].get<double>(), 150.0) << "seed " << seed;
  }
}

}  // namespace

namespace {

// A headless battle takes the map region a player reaches its stage through (the region sets the
// archers' arrows), hard alike; --set map=R picks another.
TEST(HeadlessRun, ABattleTakesTheRegionItsStageIsReachedThrough) {
  struct Case {
    std::vector<std::string> args;
    int map;
  };
  const Case cases[] = {
      {{"--stage", "1"}, 1},
      {{"--stage", "10"}, 1},
      {{"--stage", "11"}, 2},
      {{"--stage", "35", "--hard"}, 4},
      {{"--stage", "60"}, 6},
      {{"--stage", "15", "--set", "map=5"}, 5},
      {{"--stage", "61", "--set", "key_stage=42"}, 5},  // endless: the furthest region open
  };
  for (const Case& c : cases) {
    int seen = 0;
    const app::FrameScript script = [&](eng::Engine&, std::uint64_t) { seen = game::GameManager::map; };
    std::vector<std::string> args{"--headless", "--seconds", "0.1", "--set", "Tutorial=5"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome r = RunArgs(args, &script);
    ASSERT_EQ(r.code, 0) << c.args[1];
    EXPECT_EQ(seen, c.map) << c.args[1];
  }
  EXPECT_EQ(RunArgs({"--headless", "--stage", "3", "--set", "map=7"}).code, 2) << "regions are 1..6";
}

// The JSON line books the damage by move and by source: a bot battle in the third region hurts
// with combos and skills, and takes arrows (400 each there) besides melee blows.
TEST(HeadlessRun, TheLineBooksDamageDealtByMoveAndTakenBySource) {
  const Outcome r = RunArgs({"--headless", "--stage", "25", "--bot", "--seconds", "60", "--seed", "1", "--set", "Tutorial=5"});
  ASSERT_EQ(r.code, 0);
  ASSERT_TRUE(r.line.contains("damage_dealt") && r.line.contains("damage_taken"));
  const auto& dealt = r.line["damage_dealt"];
  for (const char* move : {"combo1", "combo5", "skill1", "skill2"}) EXPECT_GT(dealt.value(move, 0.0), 0) << move;
  const auto& taken = r.line["damage_taken"];
  EXPECT_GT(taken.value("melee", 0.0), 0);
  const double arrows = taken.value("arrows", 0.0);
  EXPECT_GT(arrows, 0) << "arrows hurt headless as in the game";
  EXPECT_EQ(static_cast<long long>(arrows) % 400, 0) << "whole arrows of region 3";
}

}  // namespace
