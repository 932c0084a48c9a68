#include "app/app_main.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "app/app_icon.h"
#include "app/asset_root.h"
#include "app/launch_options.h"
#include "content/game_content.h"
#include "engine/anim/skeleton_cache.h"
#include "engine/audio/audio_service.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/headless_app.h"
#include "engine/platform/sdl_app.h"
#include "engine/platform/sdl_mixer_backend.h"
#include "engine/platform/sdl_services.h"
#include "engine/store/save_file.h"
#include "game/state/game_manager.h"

namespace app {
namespace {

// The scenes a plain start opens, in order of preference, as the content has them.
constexpr const char* kFirstScenes[] = {"LoadingSpash", "GamePlay"};

std::string FirstScene(eng::Engine& engine) {
  for (const char* name : kFirstScenes)
    if (engine.scenes().Has(name)) return name;
  return {};
}

void PrintHeadlessSummary(const LaunchOptions& o, eng::Engine& engine, std::uint64_t frames,
                          std::uint64_t seed) {
  using GM = game::GameManager;
  std::printf(
      "{\"mode\":\"headless\",\"scene\":\"%s\",\"stage\":%d,\"hard\":%s,\"seed\":%llu,\"frames\":%llu,"
      "\"game_seconds\":%.3f,\"TotalCoin\":%d,\"levelPlayer\":%d,\"key_stage\":%d,\"Tutorial\":%d}\n",
      engine.scenes().activeSceneName().c_str(), GM::stage, GM::isHard ? "true" : "false",
      static_cast<unsigned long long>(seed), static_cast<unsigned long long>(frames), engine.time().time(),
      GM::TotalCoin, GM::levelPlayer, GM::key_stage, GM::Tutorial);
  (void)o;
}

}  // namespace

int Main(int argc, char** argv) {
  ParseResult parsed = ParseCommandLine(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  LaunchOptions& o = *parsed.options;
  if (o.verbose) eng::log::SetLevel(eng::log::Level::Debug);
  // An installed game reads its data beside its binary; a build tree keeps the source's.
  if (std::string root = FindAssetRoot(argc > 0 ? argv[0] : ""); !root.empty()) {
    eng::log::Info("data files from ", root);
    eng::SkeletonCache::SetAssetRoot(std::move(root));
  }

  if (!o.iconPath.empty()) {
    eng::MemoryStore none;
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

  const std::uint64_t seed =
      o.seed ? *o.seed
             : (o.headless ? 1u : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  eng::Random::Seed(seed);

  // A headless run never touches the player's own save unless asked to.
  std::unique_ptr<eng::KeyValueStore> store;
  if (o.headless && o.savePath.empty())
    store = std::make_unique<eng::MemoryStore>();
  else
    store = eng::OpenSaveStore(o.savePath.empty() ? eng::DefaultSavePath() : o.savePath);
  eng::KeyValueStore::SetDefault(store.get());

  int code = 0;
  {
    eng::Engine engine;
    if (!o.headless) eng::AudioService::Install(engine, eng::platform::OpenMixerBackend());
    // Links through the desktop and the player's service settings; headless keeps the local set
    // with its defaults, so a run never starts a browser and repeats exactly.
    if (!o.headless) eng::InstallSdlServices(engine, eng::LoadServicesConfig(eng::DefaultServicesConfigPath()));
    content::RegisterContent(engine);
    content::CreatePersistentObjects(engine);
    if (o.stage) {
      game::GameManager::stage = *o.stage;
      game::GameManager::isHard = o.hard;
    }

    std::string scene = o.window.scene;
    if (scene.empty() && o.stage && engine.scenes().Has("GamePlay")) scene = "GamePlay";
    if (scene.empty()) scene = FirstScene(engine);
    if (!scene.empty() && !engine.scenes().Has(scene)) {
      std::fprintf(stderr, "wavebreaker: no scene named \"%s\"\n", scene.c_str());
      code = 2;
    } else if (o.headless || (!o.windowAsked && scene.empty())) {
      // Until the game has scenes of its own, a plain start also runs here.
      eng::HeadlessOptions h;
      h.scene = scene;
      h.seconds = o.seconds;
      h.frames = o.window.frames;
      eng::HeadlessApp headless(engine, h);
      code = headless.Run();
      PrintHeadlessSummary(o, engine, headless.framesRun(), seed);
    } else {
      o.window.scene = scene;
      code = eng::SdlApp(engine, o.window).Run();
    }
  }
  eng::KeyValueStore::SetDefault(nullptr);
  return code;
}

}  // namespace app
