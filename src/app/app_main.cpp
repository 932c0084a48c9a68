#include "app/app_main.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "app/app_icon.h"
#include "app/asset_check.h"
#include "app/asset_root.h"
#include "app/battle_watch.h"
#include "app/frame_times.h"
#include "app/layout_dump.h"
#include "app/bot/battle_bot.h"
#include "app/input_recorder.h"
#include "app/input_tape.h"
#include "app/launch_options.h"
#include "app/replay_args.h"
#include "app/settable_fields.h"
#include "app/soak_probe.h"
#include "content/game_content.h"
#include "engine/anim/skeleton_cache.h"
#include "engine/audio/audio_service.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/physics_world.h"
#include "engine/audio/audio_clip.h"
#include "engine/platform/headless_app.h"
#include "engine/platform/sdl_app.h"
#include "engine/platform/sdl_mixer_backend.h"
#include "engine/platform/sdl_services.h"
#include "engine/platform/start_problem.h"
#include "engine/store/save_file.h"
#include "engine/store/save_lock.h"
#include "engine/ui/pointer_input.h"
#include "engine/store/sqlite_store.h"
#include "game/state/game_manager.h"

namespace app {
namespace {

using GM = game::GameManager;

// The scenes a plain start opens, in order of preference, as the content has them.
constexpr const char* kFirstScenes[] = {"LoadingSpash", "GamePlay"};

// Gives the first of the preferred scenes that the engine has registered, or an empty name when it
// has none of them.
std::string FirstScene(eng::Engine& engine) {
  for (const char* name : kFirstScenes)
    if (engine.scenes().Has(name)) return name;
  return {};
}

// Frames a headless run may take; 0: no limit (it ends with its battle).
std::uint64_t RunFrameLimit(const LaunchOptions& o) {
  if (o.window.frames > 0) return o.window.frames;
  if (o.seconds > 0) return static_cast<std::uint64_t>(o.seconds / LaunchOptions::kFrameSeconds + 0.5);
  return 0;
}

// --set first, then the loadout on top of it.
bool ApplyState(const LaunchOptions& o) {
  for (const std::string& s : o.settings) {
    if (const std::string error = ApplySetting(s); !error.empty()) {
      std::fprintf(stderr, "wavebreaker: %s\n", error.c_str());
      return false;
    }
  }
  if (o.weapon) {
    GM::indexVukhi = *o.weapon;
    if (GM::levelUpgrade[static_cast<std::size_t>(*o.weapon)] < 0) GM::levelUpgrade[static_cast<std::size_t>(*o.weapon)] = 0;
  }
  if (o.upgrade) GM::levelUpgrade[static_cast<std::size_t>(GM::indexVukhi)] = *o.upgrade;
  if (o.level) GM::levelPlayer = *o.level;
  if (o.stage) {
    GM::stage = *o.stage;
    GM::isHard = o.hard;
    // The battle of the region a player opens to reach the stage, unless --set names another:
    // the region sets the enemies' arrows and their weapons.
    const bool mapSet = std::any_of(o.settings.begin(), o.settings.end(),
                                    [](const std::string& s) { return s.starts_with("map="); });
    if (!mapSet) GM::map = GM::RegionOfStage(GM::stage, GM::isHard);
    // A save that never finished the first battle's lesson gets the lesson, not waves.
    if (o.headless && GM::Tutorial == 0)
      eng::log::Warn("this save is still in the first battle's lesson, which holds the waves back; "
                     "--set Tutorial=5 skips it");
  }
  return true;
}

struct RunPlan {
  const LaunchOptions& options;
  std::uint64_t seed;
  std::vector<std::string> recordArgs;  // the launch arguments to record
  const InputTape* replay = nullptr;
  const FrameScript* script = nullptr;
  std::optional<BattleSummary> summary;  // filled by a headless run
  std::FILE* soakLog = nullptr;          // --soak-log, opened before the run
};

// The headless loop: fixed frames (or a replay's own), the bot or the replay before each.
BattleSummary RunHeadless(eng::Engine& engine, RunPlan& run, const std::string& scene, InputTape* tape) {
  const LaunchOptions& o = run.options;
  BattleSummary s;
  s.seed = run.seed;
  s.bot = o.bot;
  s.stage = GM::stage;
  s.mode = ModeName(GM::stage, GM::isHard);
  if (!scene.empty()) engine.LoadSceneNow(scene);
  eng::PointerInput::Get(engine).setCanvasSize({1280, 720});

  const bool battle = engine.scenes().activeSceneName() == "GamePlay";
  std::optional<InputRecorder> recorder;
  if (tape) recorder.emplace(engine, *tape);
  std::optional<InputReplayer> replayer;
  if (run.replay) replayer.emplace(engine, *run.replay);
  std::optional<BattleBot> bot;
  if (o.bot && !run.replay) bot.emplace(engine);
  BattleWatch watch(engine);
  std::optional<SoakProbe> soak;
  if (run.soakLog) soak.emplace(engine, run.soakLog);

  std::uint64_t limit = run.replay ? run.replay->end->frames : RunFrameLimit(o);  // 0: none
  if (!battle && limit == 0) limit = 1;  // nothing ends a run outside a battle

  std::uint64_t frames = 0;
  bool ended = false;
  const auto started = std::chrono::steady_clock::now();
  while (limit == 0 || frames < limit) {
    if (recorder) recorder->BeginFrame(frames);
    if (replayer) replayer->BeforeFrame(frames);
    if (bot) bot->Think();
    if (run.script && *run.script) (*run.script)(engine, frames);
    engine.Step(replayer ? replayer->FrameSeconds(frames) : eng::HeadlessApp::kFrameSeconds);
    ++frames;
    if (soak) soak->AfterFrame();
    // A fixed-step recording stopped where its battle ended; a window's went on past it.
    if (battle && watch.AfterFrame(frames) && (!run.replay || run.replay->fixedStep)) {
      ended = true;
      break;
    }
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  if (run.replay) ended = !watch.result().empty();
  s.result = ended && battle ? watch.result() : "timeout";
  s.frames = frames;
  s.gameSeconds = engine.time().unscaledTime();
  s.msPerFrame = frames > 0 ? ms / static_cast<double>(frames) : 0;
  BattleWatch::Fill(engine, s);
  if (soak) soak->Finish(s.result);
  if (bot) bot->ReleaseAll();
  if (tape) tape->end = TapeEnd{frames, s.kills, s.coins, s.health, s.fighterX, s.result};
  engine.NotifyApplicationQuit();
  return s;
}

// The flush pushes buffered text out before the stream state is read, so a failed write is
// reported here and not lost in the destructor. A file that could not be opened also gives false.
bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

/// Draws the desktop icon with the game's own renderer, off any save or settings.
int WriteIcon(const LaunchOptions& o) {
  if (std::string root = FindAssetRoot(""); !root.empty()) eng::SkeletonCache::SetAssetRoot(std::move(root));
  eng::MemoryStore none;
  // The empty store must be the default before the engine exists. It is taken away again only
  // after the inner block has destroyed the engine, and before the store itself goes.
  eng::KeyValueStore::SetDefault(&none);
  int code = 0;
  {
    eng::Engine engine;
    content::RegisterContent(engine);
    RegisterIconScene(engine);
    eng::AppOptions w;
    w.scene = kIconScene;
    w.screenshotPath = o.iconPath;
    w.frames = 1;
    w.width = kIconWidth;
    w.height = kIconHeight;
    w.configPath = o.iconPath + ".no-config";  // never the player's settings
    code = eng::SdlApp(engine, w).Run();
  }
  eng::KeyValueStore::SetDefault(nullptr);
  return code;
}

// A headless run never touches the player's own save unless asked to. The player's own save
// falls back to memory when no file can be made (play goes on, as logged); a save named with
// --save that cannot be opened or created ends the start instead, and so does any save path that
// is not a file or is held by another program or another copy of the game.
int OpenSave(const LaunchOptions& o, std::unique_ptr<eng::KeyValueStore>& store, eng::SaveLock& lock) {
  if (o.savePath.empty() && o.headless) {
    store = std::make_unique<eng::MemoryStore>();
    return 0;
  }
  const std::string path = o.savePath.empty() ? eng::DefaultSavePath() : o.savePath;
  eng::SqliteStore::OpenResult opened = eng::SqliteStore::Open(path);
  std::string problem = opened.reason;
  const bool refused = opened.status == eng::SqliteStore::OpenStatus::Refused;
  if (opened.store) {
    lock = eng::SaveLock::Take(path, problem);
    if (!problem.empty()) opened.store.reset();
  }
  if (opened.store) {
    store = std::move(opened.store);
    return 0;
  }
  if (!refused && problem == opened.reason && o.savePath.empty()) {
    store = std::make_unique<eng::MemoryStore>();  // Open has logged that progress will not be kept
    return 0;
  }
  const std::string message = "cannot use the save file " + path + ": " + problem;
  std::fprintf(stderr, "wavebreaker: %s\n", message.c_str());
  if (!o.headless) eng::ShowStartProblem("Wavebreaker cannot start", message);
  return kExitBadFile;
}

using FileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The data files, the fonts folder and the soak log, before anything is made: the first that
// cannot be used ends the start.
int OpenRunFiles(RunPlan& run, FileHandle& soakLog) {
  const LaunchOptions& o = run.options;
  // An installed game reads its data beside its binary; a build tree keeps the source's.
  if (std::string root = o.assetsDir.empty() ? FindAssetRoot("") : std::string(); !root.empty()) {
    eng::log::Info("data files from ", root);
    eng::SkeletonCache::SetAssetRoot(std::move(root));
  }
  if (std::string error; !LoadAssets(o.assetsDir, error)) {
    std::fprintf(stderr, "wavebreaker: %s\n", error.c_str());
    return kExitBadFile;
  }
  if (!o.fontsDir.empty() && !std::filesystem::is_directory(o.fontsDir)) {
    std::fprintf(stderr, "wavebreaker: the fonts folder %s is missing\n", o.fontsDir.c_str());
    return kExitBadFile;
  }
  if (!o.soakLogPath.empty()) {
    soakLog.reset(std::fopen(o.soakLogPath.c_str(), "a"));
    if (!soakLog) {
      std::fprintf(stderr, "wavebreaker: cannot write the soak log %s: %s\n", o.soakLogPath.c_str(),
                   std::strerror(errno));
      return kExitBadFile;
    }
    run.soakLog = soakLog.get();
  }
  return 0;
}

void StartEngine(eng::Engine& engine, const LaunchOptions& o) {
  if (!o.headless) eng::AudioService::Install(engine, eng::platform::OpenMixerBackend());
  // Links through the desktop and the player's service settings; headless keeps the local set
  // with its defaults, so a run never starts a browser and repeats exactly.
  if (!o.headless) eng::InstallSdlServices(engine, eng::LoadServicesConfig(eng::DefaultServicesConfigPath()));
  content::RegisterContent(engine);
  // Nothing in the battle reads the pieces of the dead: headless runs leave them unsimulated.
  eng::PhysicsWorld::Get(engine).setSimulateShowOnly(!o.headless || o.showOnlyPhysics);
  content::CreatePersistentObjects(engine);  // loads the save
}

// A recording holds the launch's battle arguments and every setting the run starts with.
std::optional<InputTape> StartTape(const RunPlan& run) {
  if (run.options.recordPath.empty()) return std::nullopt;
  InputTape tape;
  tape.gameVersion = WB_VERSION;
  tape.seed = run.seed;
  tape.fixedStep = run.options.headless;
  tape.args = run.recordArgs;
  for (const std::string& s : CurrentSettings()) {
    tape.args.emplace_back("--set");
    tape.args.push_back(s);
  }
  return tape;
}

// --scene, else the battle when a stage is named, else the content's first scene.
std::string ChooseScene(eng::Engine& engine, const LaunchOptions& o) {
  std::string scene = o.window.scene;
  if (scene.empty() && o.stage && engine.scenes().Has("GamePlay")) scene = "GamePlay";
  if (scene.empty()) scene = FirstScene(engine);
  return scene;
}

// The window loop, with the recorder, the bot, the frame times and the layout dump around it.
int RunWindow(eng::Engine& engine, const RunPlan& run, const std::string& scene, std::optional<InputTape>& tape) {
  const LaunchOptions& o = run.options;
  eng::AppOptions window = o.window;
  window.scene = scene;
  std::optional<InputRecorder> recorder;
  if (tape) recorder.emplace(engine, *tape);
  std::optional<BattleBot> bot;
  if (o.bot) bot.emplace(engine);
  std::optional<FrameTimes> frameTimes;
  if (!o.frameTimesPath.empty()) frameTimes.emplace();
  std::optional<LayoutDump> layout;
  if (!o.layoutPath.empty()) layout.emplace(engine, o.layoutPath);
  window.beforeFrame = [&](std::uint64_t frames) {
    if (frameTimes) frameTimes->Mark();
    if (layout) layout->BeforeFrame(frames);
    if (recorder) recorder->BeginFrame(frames);
    if (bot) bot->Think();
  };
  eng::SdlApp app(engine, window);
  int code = app.Run();
  if (layout && !layout->Write()) code = kExitBadFile;
  if (frameTimes && !frameTimes->Write(o.frameTimesPath)) {
    std::fprintf(stderr, "wavebreaker: cannot write the frame times %s\n", o.frameTimesPath.c_str());
    code = kExitBadFile;
  }
  if (tape) {
    recorder->Finish(app.framesRun());
    BattleSummary s;
    BattleWatch::Fill(engine, s);
    tape->end = TapeEnd{app.framesRun(), s.kills, s.coins, s.health, s.fighterX, "window"};
  }
  return code;
}

// One engine for the run: made, set as the launch asks, played headless or in the window.
int RunInEngine(RunPlan& run) {
  const LaunchOptions& o = run.options;
  eng::Engine engine;
  StartEngine(engine, o);
  if (!ApplyState(o)) {
    eng::KeyValueStore::SetDefault(nullptr);  // the save keeps nothing of a refused start
    return kExitBadArgument;
  }
  std::optional<InputTape> tape = StartTape(run);
  const std::string scene = ChooseScene(engine, o);
  int code = 0;
  if (!scene.empty() && !engine.scenes().Has(scene)) {
    std::fprintf(stderr, "wavebreaker: no scene named \"%s\" (scenes: %s)\n", scene.c_str(), engine.scenes().NameList().c_str());
    code = kExitBadArgument;
  } else if (o.headless || (!o.windowAsked && scene.empty())) {
    run.summary = RunHeadless(engine, run, scene, tape ? &*tape : nullptr);
  } else {
    code = RunWindow(engine, run, scene, tape);
  }
  if (tape && tape->end && !WriteFile(o.recordPath, WriteTape(*tape))) {
    std::fprintf(stderr, "wavebreaker: cannot write the replay %s\n", o.recordPath.c_str());
    code = 1;
  }
  return code;
}

int RunGame(RunPlan& run) {
  const LaunchOptions& o = run.options;
  GM::ResetToInitialValues();
  eng::Random::Seed(run.seed);
  FileHandle soakLog(nullptr, &std::fclose);
  if (const int bad = OpenRunFiles(run, soakLog); bad != 0) return bad;

  std::unique_ptr<eng::KeyValueStore> store;
  eng::SaveLock lock;
  if (const int refused = OpenSave(o, store, lock); refused != 0) return refused;
  eng::KeyValueStore::SetDefault(store.get());

  // Headless audio is silent: the music loops would be made for nothing, at a third of a short run's time.
  if (o.headless) eng::AudioClip::RenderDeferredOnFirstRead(true);
  const int code = RunInEngine(run);
  eng::KeyValueStore::SetDefault(nullptr);
  return code;
}

int RunReplay(const LaunchOptions& asked, std::string& json) {
  std::ifstream in(asked.replayPath, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "wavebreaker: cannot open the replay %s\n", asked.replayPath.c_str());
    return kExitBadArgument;
  }
  std::stringstream text;
  text << in.rdbuf();
  InputTape tape;
  std::string error;
  if (!ReadTape(text.str(), WB_VERSION, tape, error)) {
    std::fprintf(stderr, "wavebreaker: refusing the replay %s: %s\n", asked.replayPath.c_str(), error.c_str());
    return kExitBadArgument;
  }
  if (const std::string other = FirstNonBattleArg(tape.args); !other.empty()) {
    std::fprintf(stderr, "wavebreaker: refusing the replay %s: its launch settings hold %s, which does not shape a battle\n",
                 asked.replayPath.c_str(), eng::log::Printable(other).c_str());
    return kExitBadArgument;
  }
  std::vector<const char*> argv{"wavebreaker"};
  for (const std::string& a : tape.args) argv.push_back(a.c_str());
  ParseResult parsed = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  if (!parsed.options) {
    std::fprintf(stderr, "wavebreaker: refusing the replay %s: its launch settings do not parse\n",
                 asked.replayPath.c_str());
    return kExitBadArgument;
  }
  // A recording ends at its battle's end or at its own limit: an end line past that limit (or at
  // frame 0) was edited, and would run for ever.
  const std::uint64_t frames = tape.end->frames;
  const std::uint64_t mostFrames = RunFrameLimit(*parsed.options);
  if (frames == 0 || (tape.fixedStep && mostFrames > 0 && frames > mostFrames)) {
    std::fprintf(stderr, "wavebreaker: refusing the replay %s: it claims %llu frames, its launch settings allow 1 to %llu\n",
                 asked.replayPath.c_str(), static_cast<unsigned long long>(frames),
                 static_cast<unsigned long long>(mostFrames));
    return kExitBadArgument;
  }
  LaunchOptions o = *parsed.options;
  o.headless = true;
  o.windowAsked = false;
  o.window = eng::AppOptions{};
  o.window.scene = parsed.options->window.scene;
  o.savePath.clear();
  o.recordPath.clear();
  o.assetsDir = asked.assetsDir;
  o.showOnlyPhysics = o.showOnlyPhysics || asked.showOnlyPhysics;
  RunPlan run{o, tape.seed, {}, &tape, nullptr, {}, nullptr};
  const int code = RunGame(run);
  if (code != 0 || !run.summary) return code;
  const BattleSummary& s = *run.summary;
  const TapeEnd& end = *tape.end;
  const bool same = s.frames == end.frames && s.kills == end.kills && s.coins == end.coins &&
                    s.health == end.health && s.fighterX == end.fighterX && (end.result == "window" || s.result == end.result);
  json = SummaryJson(s, same ? ",\"replay\":\"same\"" : ",\"replay\":\"differs\"");
  if (!same)
    std::fprintf(stderr, "wavebreaker: the replay ended differently: recorded %s, %d kills, %d coins, %.1f health\n",
                 end.result.c_str(), end.kills, end.coins, end.health);
  return same ? 0 : 1;
}

}  // namespace

const char* Version() { return WB_VERSION; }

int Main(int argc, char** argv) {
  std::string json;
  const int code = Run(argc, argv, nullptr, json);
  if (!json.empty()) std::puts(json.c_str());
  return code;
}

int Run(int argc, char** argv, const FrameScript* script, std::string& json) {
  json.clear();
  ParseResult parsed = ParseCommandLine(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  LaunchOptions& o = *parsed.options;
  if (o.verbose) eng::log::SetLevel(eng::log::Level::Debug);
  if (!o.replayPath.empty()) return RunReplay(o, json);
  if (!o.iconPath.empty()) return WriteIcon(o);

  const std::uint64_t seed =
      o.seed ? *o.seed
             : (o.headless ? 1u : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::vector<std::string> args(argv + 1, argv + argc);
  RunPlan run{o, seed, BattleArgs(args), nullptr, script, {}, nullptr};
  const int code = RunGame(run);
  if (run.summary) json = SummaryJson(*run.summary);
  return code;
}

}  // namespace app
