/*
 * Puts together an engine, an in-memory store and a hand-wired battle scene for each test. SetUp
 * resets the static game state and registers the builders of the scenes and prefabs; nothing of
 * the battle exists until StartBattle loads "GamePlay", which runs Build, refills the handles in
 * `battle` and steps one frame. Tests then act through the controller, the spawner and the enemies
 * listed in AllEnemy, and read the results from GameManager, the store and the recording services.
 * Because GameManager and the default store are static, state that the start of a battle depends
 * on must be set between SetUp and StartBattle, and TearDown puts both back.
 */
#pragma once
// A battle scene as the battle's components see it, built by hand with test doubles: enemies that
// can be killed on demand, a fighter that counts level-ups, recording advert and rating services,
// a silent mixer and an in-memory save.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/pool.h"
#include "engine/core/random.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/clickable.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text_label.h"
#include "game/audio/audio_controller.h"
#include "game/battle/battle_services.h"
#include "game/battle/game_play_controller.h"
#include "game/battle/spawn_enemy.h"
#include "game/enemies/enemy_tables.h"
#include "game/battle/system_lose.h"
#include "game/enemies/enemy_controller.h"
#include "game/player/player_controller.h"
#include "game/state/game_manager.h"

namespace battle_test {

using game::GameManager;
using GM = game::GameManager;

/// An enemy that dies when told, as the enemy behaviour will: raises EnemyKilled, leaves
/// AllEnemy, marks a boss death, and goes.
/// The spawner's view of an enemy: the real controller's members, without its behaviour (it
/// neither walks, nor rescales its health on enabling, nor kills itself at the win).
class TestEnemy : public game::EnemyController {
 public:
  // The boss flag goes up before the event, so a subscriber of EnemyKilled already sees
  // isBossDeath. The list entry is removed after the event, so during it AllEnemy still holds the
  // dying enemy.
  void Die() {
    if (IsBoss()) GM::isBossDeath = true;
    EnemyKilled.Raise(&gameObject());
    auto& all = GM::AllEnemy;
    // Entries are matched by the address of the object. The loop has to stop after the erase,
    // which moves the later entries down by one.
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i].get() == &gameObject()) {
        all.erase(all.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    engine().Destroy(gameObject());
  }

 protected:
  void OnEnable() override {}
  void Update() override {}
};

class TestPlayer : public game::PlayerController {
 public:
  int levelUps = 0;
  // The base body does not run, so the only effect of a level-up on this fighter is the count.
  void countDownBlood() override { ++levelUps; }
};

// The object lives as long as the engine, not as long as one battle, so the counters add up over
// several battles. A test that starts more than one has to zero them in between.
class RecordingServices : public game::BattleServices {
 public:
  using BattleServices::BattleServices;
  int interstitialRequests = 0, fullAds = 0, ratePrompts = 0;
  // Raised by a test to play the part of a player who goes to rate. It outlives the scene, so its
  // subscriber count shows whether a closed battle has let go.
  eng::Event<> rated;
  void RequestInterstitial() override { ++interstitialRequests; }
  void ShowAdFull() override { ++fullAds; }
  void PromptRating() override { ++ratePrompts; }
  eng::Event<>& UserAttemptToRate() override { return rated; }
};

inline constexpr float kFrame = 1.0f / 60.0f;
// The health written into each enemy as it is built, a known starting point for whatever the
// spawner makes of it.
inline constexpr float kTemplateHealth = 100;

/// Handles into the built scene.
struct Battle {
  // These pointers own nothing. Build clears and refills them at each load of "GamePlay"; loading
  // "SelectMap" leaves them as they were, so they must not be used after that.
  game::GamePlayController* controller = nullptr;
  game::SpawnEnemy* spawner = nullptr;
  eng::ObjectPool* pool = nullptr;
  TestPlayer* player = nullptr;
  eng::SpriteRenderer* expBar = nullptr;
  eng::GameObject* pointBg = nullptr;
  eng::GameObject* pointWeather = nullptr;
  eng::GameObject* pointMid = nullptr;
  eng::GameObject* systemPause = nullptr;
  eng::GameObject* systemWin = nullptr;
  eng::GameObject* hand = nullptr;
  eng::GameObject* dog = nullptr;
};

class BattleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GM::ResetToInitialValues();
    // Starts tests beyond the first-battle lesson. A test about the lesson sets its own value in
    // its body, which runs after this.
    GM::Tutorial = 5;
    eng::KeyValueStore::SetDefault(&store);
    // A fixed seed makes the draws the same on each run; tests that need several outcomes seed
    // again themselves.
    eng::Random::Seed(7);
    auto backend = std::make_unique<eng::SilentAudioBackend>();
    // The raw pointer has to be taken before the move on the next line, which leaves `backend`
    // empty.
    silent = backend.get();
    eng::AudioService::Install(engine, std::move(backend));
    // The engine takes the object and only a base pointer is kept. recorded() casts it back
    // without a check, so what is provided here must stay a RecordingServices.
    services = &engine.Provide<game::BattleServices>(std::make_unique<RecordingServices>(engine));
    builds.fill(0);
    RegisterDoubles();
    engine.scenes().Register("GamePlay", [this](eng::Engine& e) { Build(e); });
    // A nearly empty scene, there so that a test can leave the battle.
    engine.scenes().Register("SelectMap", [](eng::Engine& e) { e.CreateObject("MapRoot"); });
  }
  void TearDown() override {
    // Members are destroyed in reverse order, so `store` goes before `engine`. Detaching it here
    // keeps the default from pointing at a dead store while the engine shuts down.
    eng::KeyValueStore::SetDefault(nullptr);
    GM::ResetToInitialValues();
  }

  // --- Doubles -------------------------------------------------------------------------------
  void RegisterDoubles() {
    // The id is captured by value because the builders run long after this loop has ended.
    for (int id = 0; id < game::enemy_tables::kKinds; ++id) {
      engine.resources().Register("Enemy/" + std::to_string(id), [this, id](eng::Engine& e) -> eng::GameObject& {
        // Counts objects really built for a kind; an enemy that is used again does not pass
        // through here.
        ++builds[static_cast<std::size_t>(id)];
        eng::GameObject& o = e.CreateObject("Enemy/" + std::to_string(id));
        o.setTag(game::enemy_tables::Kind(id).isBoss() ? "Boss" : "Enemy");
        auto& c = o.AddComponent<TestEnemy>();
        c.typeOfEnemy = id;
        c.HealthMaxEnemy = kTemplateHealth;
        return o;
      });
    }
    // The upper bound is included, which makes six backgrounds, the number the endless test
    // expects to see.
    for (int n = 0; n <= 5; ++n)
      engine.resources().Register("BG/" + std::to_string(n), [n](eng::Engine& e) -> eng::GameObject& {
        return e.CreateObject("BG/" + std::to_string(n));
      });
    // Three weathers. A clear sky has no prefab and shows as a pointWeather without children.
    for (int n = 0; n <= 2; ++n)
      engine.resources().Register("Weather/" + std::to_string(n), [n](eng::Engine& e) -> eng::GameObject& {
        return e.CreateObject("Weather/" + std::to_string(n));
      });
    engine.resources().Register("systemLose", [](eng::Engine& e) -> eng::GameObject& {
      eng::GameObject& panel = e.CreateObject("systemLose");
      auto& lose = panel.AddComponent<game::SystemLose>();
      // Both labels are children of the panel, so tests can reach them with FindChild and they go
      // when the panel goes.
      lose.textMeshKill = &e.CreateObject("Kill", &panel).AddComponent<eng::TextLabel>();
      lose.texhMeshCoin = &e.CreateObject("Coin", &panel).AddComponent<eng::TextLabel>();
      return panel;
    });
  }

  // Returns the object so that the caller can add to it, as the speed button does with its sprite.
  eng::GameObject& Button(eng::Engine& e, std::string_view name) {
    eng::GameObject& o = e.CreateObject(std::string(name));
    o.AddComponent<eng::Clickable>().SetCircle(0.6f);
    return o;
  }

  // Runs inside the scene load, before the first frame, so all references are wired by the time
  // the components start. The buttons come first because the wiring further down looks up Skill1
  // and Skill2 by name and uses the result at once.
  void Build(eng::Engine& e) {
    battle = {};
    eng::GameObject& audio = e.CreateObject("Audio");
    audio.setTag("Audio");
    auto& music = audio.AddComponent<eng::AudioSource>();
    music.loop = true;
    auto& audioController = audio.AddComponent<game::AudioController>();
    audioController.MusicBackground = &music;
    // Fills the clip field that each row points to, so a cue added to the table gets a clip here
    // without further work.
    for (const game::AudioCue& row : game::kAudioCues) audioController.*row.clip = Silence(row.clipName);

    for (std::string_view name : game::GamePlayController::kGameobjectname) Button(e, name);
    Button(e, game::GamePlayController::kNextButton);
    Button(e, game::GamePlayController::kSpeedButton).AddComponent<eng::SpriteRenderer>("x1");

    battle.pointBg = &e.CreateObject("pointBg");
    battle.pointWeather = &e.CreateObject("pointWeather");
    battle.pointMid = &e.CreateObject("pointMid");
    battle.systemPause = &e.CreateObject("systemPause");
    battle.systemPause->SetActive(false);
    battle.systemWin = &e.CreateObject("systemWin");
    std::array<eng::Handle<eng::TextLabel>, 3> winLabels;
    for (std::size_t i = 0; i < 3; ++i)
      winLabels[i] = &e.CreateObject("WinLabel" + std::to_string(i), battle.systemWin).AddComponent<eng::TextLabel>();
    // Has its own inactive flag, so opening the win panel does not by itself show the hand.
    battle.hand = &e.CreateObject("HandTutorial", battle.systemWin);
    battle.hand->SetActive(false);
    battle.systemWin->SetActive(false);
    battle.dog = &e.CreateObject("DOG");
    battle.dog->SetActive(false);

    eng::GameObject& playerObject = e.CreateObject("Player");
    playerObject.setTag("Player");
    battle.player = &playerObject.AddComponent<TestPlayer>();

    eng::GameObject& gameplay = e.CreateObject("GamePlayController");
    auto& c = gameplay.AddComponent<game::GamePlayController>();
    eng::GameObject& spawnObject = e.CreateObject("SpawnEnemy");
    battle.pool = &spawnObject.AddComponent<eng::ObjectPool>();
    auto& spawn = spawnObject.AddComponent<game::SpawnEnemy>();
    battle.expBar = &e.CreateObject("ExpBar").AddComponent<eng::SpriteRenderer>("bar_exp");
    battle.expBar->clip = {-1, 0, 1, 1};

    c.systemPause = battle.systemPause;
    c.systemWin = battle.systemWin;
    c.HandTutorial = battle.hand;
    c.DOG = battle.dog;
    c.texhMeshlevelPlayer = &e.CreateObject("Level").AddComponent<eng::TextLabel>();
    c.texhMeshTotalcoin = &e.CreateObject("Coins").AddComponent<eng::TextLabel>();
    c.texhMeshnumberHealth = &e.CreateObject("Potions").AddComponent<eng::TextLabel>();
    c.texhMeshnumberBigHeath = &e.CreateObject("BigPotions").AddComponent<eng::TextLabel>();
    c.texhMeshStage = &e.CreateObject("Stage").AddComponent<eng::TextLabel>();
    c.texhMeshWinLose = winLabels;
    c.skill1 = &e.Find("Skill1")->AddComponent<eng::SpriteRenderer>("BT_skill1_none");
    c.skill2 = &e.Find("Skill2")->AddComponent<eng::SpriteRenderer>("BT_skill2_none");
    c.pointBg = battle.pointBg;
    c.pointWeather = battle.pointWeather;
    c.pointMid = battle.pointMid;
    c.AudioClipClip = {Silence("calm", 30), Silence("driving", 30), Silence("tense", 30)};
    // The controller and the spawner refer to each other, so both have to exist before either can
    // be wired.
    c._spawn = &spawn;
    spawn.ExpOfPlayer = battle.expBar;
    spawn._GamePlay = &c;
    spawn.Player = battle.player;
    battle.controller = &c;
    battle.spawner = &spawn;
  }

  // The vector starts out zeroed, one sample per millisecond: the default 0.3 s gives 300 samples,
  // 30 s gives 30,000.
  static eng::AudioClipRef Silence(std::string_view name, float seconds = 0.3f) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * 1000));
    return eng::AudioClip::FromFloat(std::string(name), 1, samples, 1000);
  }

  // --- Driving -------------------------------------------------------------------------------
  /// Loads the battle of `stage` and runs its first frame (every Start).
  void StartBattle(int stage) {
    GM::stage = stage;
    // A failed ASSERT leaves only this function; the calling test goes on, so its later lines may
    // meet null handles.
    ASSERT_TRUE(engine.LoadSceneNow("GamePlay"));
    engine.Step(kFrame);
  }
  // Seconds are real time. At a time scale of 0.5, Run(5.1f) moves the game clock by about 2.55 s.
  void Run(float seconds) { engine.RunFor(seconds, kFrame); }
  /// Runs until `done` holds, at most `limit` seconds of real time; returns whether it held.
  template <class Pred>
  bool RunUntil(Pred done, float limit) {
    // The condition is checked before each step, so one that already holds costs no frame. With a
    // limit of 0.04 the loop steps at t = 0, 0.017 and 0.033, and the last check after the loop
    // sees the result of the third step.
    for (float t = 0; t < limit; t += kFrame) {
      if (done()) return true;
      engine.Step(kFrame);
    }
    return done();
  }

  // Returns a copy in the order of AllEnemy, leaving out handles whose object is gone and objects
  // that carry no TestEnemy.
  std::vector<TestEnemy*> LiveEnemies() const {
    std::vector<TestEnemy*> out;
    for (const auto& h : GM::AllEnemy)
      if (eng::GameObject* o = h.get())
        if (auto* e = o->GetComponent<TestEnemy>()) out.push_back(e);
    return out;
  }
  /// Live enemies that `which` picks.
  template <class Pred>
  int Count(Pred which) const {
    int n = 0;
    for (TestEnemy* e : LiveEnemies()) n += which(*e) ? 1 : 0;
    return n;
  }
  /// Kills every live enemy that `which` picks (all by default); returns how many.
  template <class Pred>
  int Kill(Pred which) {
    int n = 0;
    // Walks the copy because Die erases from AllEnemy. Enemies added by a handler during the loop
    // are not visited, and `which` is asked just before each enemy's turn, so it sees the effects
    // of earlier deaths.
    for (TestEnemy* e : LiveEnemies())
      if (which(*e)) {
        e->Die();
        ++n;
      }
    return n;
  }
  int KillAll() {
    return Kill([](const TestEnemy&) { return true; });
  }
  /// Declares the win now and runs until the win panel is up (5 s of real time at 0.5).
  void WinAndWaitForPanel() {
    battle.spawner->CheckWinStage();
    // The extra 0.1 s is about six frames, enough that rounding of the frame steps cannot leave
    // the panel one frame short.
    Run(5.1f);
  }
  RecordingServices& recorded() { return static_cast<RecordingServices&>(*services); }

  eng::Engine engine;
  eng::MemoryStore store;
  // Owned by the audio service it was handed to, and valid as long as that is.
  eng::SilentAudioBackend* silent = nullptr;
  game::BattleServices* services = nullptr;
  // Indexed by the enemy's kind, as typeOfEnemy is.
  std::array<int, game::enemy_tables::kKinds> builds{};
  Battle battle;
};

}  // namespace battle_test
