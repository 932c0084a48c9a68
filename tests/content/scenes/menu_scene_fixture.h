#pragma once
// A headless engine with the four menu scenes, stand-ins for the battle and the shop, a silent
// audio object whose clicks can be counted, and menu services that record what was asked.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/art/register_sprites.h"
#include "content/scenes/menu_scenes.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/ui/clickable.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/view.h"
#include "game/audio/audio_controller.h"
#include "game/menus/menu_services.h"
#include "game/state/game_manager.h"

namespace menus_test {

using GM = game::GameManager;

class RecordingMenuServices final : public game::MenuServices {
 public:
  using MenuServices::MenuServices;
  void RequestRewardBasedVideo() override { ++requests; }
  void ShowAds() override { ++shows; }
  bool IsRewardBasedVideoLoaded() override { return videoLoaded; }
  void OpenRatingPage() override { ++ratingPages; }
  void OpenSocialPage() override {
    ++socialPages;
    if (openRealSocialPage) MenuServices::OpenSocialPage();
  }

  bool videoLoaded = false;
  bool openRealSocialPage = false;  // on to the engine's link opener, as the game does
  int requests = 0, shows = 0, ratingPages = 0, socialPages = 0;
};

class MenuSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GM::ResetToInitialValues();
    content::RegisterSprites(eng::SpriteAtlas::Get(engine));
    content::RegisterMenuScenes(engine);
    engine.scenes().Register("Gameplay", [](eng::Engine&) {});  // the battle's stand-in
    engine.scenes().Register("shop", [](eng::Engine&) {});
    auto owned = std::make_unique<RecordingMenuServices>(engine);
    services = owned.get();
    engine.Provide<game::MenuServices>(std::move(owned));
    BuildAudio();
  }
  void TearDown() override { GM::ResetToInitialValues(); }

  void BuildAudio() {
    eng::GameObject& o = engine.CreateObject("Audio");
    o.setTag("Audio");
    music = &o.AddComponent<eng::AudioSource>();
    auto& audio = o.AddComponent<game::AudioController>();
    audio.MusicBackground = music;
    // Long clips, so every click's object stays countable through a test.
    std::vector<float> samples(static_cast<std::size_t>(0.01f * eng::AudioClip::kSampleRate));
    for (const game::AudioCue& row : game::kAudioCues)
      audio.*row.clip = eng::AudioClip::FromFloat(std::string(row.clipName), 1, samples);
    audio.ButtonAllGame = eng::AudioClip::FromFloat("ButtonAllGame", 1,
                                                    std::vector<float>(60 * eng::AudioClip::kSampleRate));
    engine.DontDestroyOnLoad(o);
  }

  /// Clicks played so far (each leaves an "Audio: ButtonAllGame" object for a minute).
  int Clicks() const {
    int n = 0;
    for (const eng::GameObject* o : engine.objects())
      if (o->name() == "Audio: ButtonAllGame" && !o->isDestroying()) ++n;
    return n;
  }

  void Load(const char* scene) {
    ASSERT_TRUE(engine.LoadSceneNow(scene)) << scene;
    engine.Step(1 / 60.f);  // every component starts
  }
  void Run(float seconds) { engine.RunFor(seconds); }
  std::string Scene() { return engine.scenes().activeSceneName(); }

  /// A finger press and lift where `object` is drawn, as a player taps it.
  void Tap(const eng::GameObject& object) {
    auto& input = eng::PointerInput::Get(engine);
    const eng::Vec2 pixel =
        eng::ViewTransform({0, 0}, 10, input.canvasSize()).Apply(object.transform().position());
    input.Press(1, pixel);
    input.Release(1);
  }
  /// The object named `name` (active), failing the test when absent.
  eng::GameObject& Named(const char* name) {
    eng::GameObject* o = engine.Find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  static bool Clickable(const eng::GameObject& o) {
    const auto* c = o.GetComponent<eng::Clickable>();
    return c && c->colliderEnabled;
  }
  template <class T>
  T& Controller(const char* objectName) {
    T* c = Named(objectName).GetComponent<T>();
    EXPECT_NE(c, nullptr);
    return *c;
  }

  eng::Engine engine;
  RecordingMenuServices* services = nullptr;
  eng::AudioSource* music = nullptr;
};

}  // namespace menus_test
