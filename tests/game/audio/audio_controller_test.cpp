// The audio controller: cues gated by key_sound, cue objects living the clip's length in game
// time, the singleton surviving scene loads with its music, and the music mute.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/draw.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "game/audio/audio_controller.h"
#include "game/state/game_manager.h"

namespace {

using game::AudioController;
using game::GameManager;

constexpr float kFrame = 1 / 60.f;
constexpr float kCueSeconds = 0.5f;

eng::AudioClipRef Silence(std::string name, float seconds) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * eng::AudioClip::kSampleRate));
  return eng::AudioClip::FromFloat(std::move(name), 1, samples);
}

// The audio object as a scene would hold it: the music source first, then the controller.
AudioController& BuildAudioObject(eng::Engine& engine) {
  eng::GameObject& o = engine.CreateObject("Audio");
  o.setTag("Audio");
  auto& music = o.AddComponent<eng::AudioSource>();
  music.loop = true;
  music.group = eng::AudioGroup::Music;
  auto& controller = o.AddComponent<AudioController>();
  controller.MusicBackground = &music;
  for (const game::AudioCue& row : game::kAudioCues)
    controller.*row.clip = Silence(std::string(row.clipName), kCueSeconds);
  return controller;
}

// Cue objects sounding now: an idle one is hidden, kept for the next cue of its clip.
std::size_t CountNamed(const eng::Engine& engine, const std::string& name) {
  std::size_t n = 0;
  for (const eng::GameObject* o : engine.objects())
    if (o->name() == name && !o->isDestroying() && o->activeInHierarchy()) ++n;
  return n;
}

class AudioControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { GameManager::ResetToInitialValues(); }
  void TearDown() override { GameManager::ResetToInitialValues(); }

  eng::SilentAudioBackend& Install() {
    auto owned = std::make_unique<eng::SilentAudioBackend>();
    auto& ref = *owned;
    eng::AudioService::Install(engine, std::move(owned));
    return ref;
  }

  eng::Engine engine;
  eng::SilentAudioBackend& backend = Install();
};

TEST_F(AudioControllerTest, EveryCuePlaysItsClipOnANewObjectOnlyWhileSoundIsOn) {
  AudioController& audio = BuildAudioObject(engine);
  ASSERT_EQ(AudioController::Instance(), &audio);
  audio.MusicBackground->clip = Silence("music", 30.0f);
  audio.MusicBackground->Play();

  std::string lastCue;
  for (const game::AudioCue& row : game::kAudioCues) {
    if (!row.play) continue;  // the burn: no cue of its own
    SCOPED_TRACE(std::string(row.cue));
    lastCue = "Audio: " + std::string(row.clipName);
    const std::string objectName = "Audio: " + std::string(row.clipName);

    GameManager::key_sound = 0;
    const std::size_t before = backend.playCount();
    (audio.*row.play)();
    EXPECT_EQ(CountNamed(engine, objectName), 0u);
    EXPECT_EQ(backend.playCount(), before);

    GameManager::key_sound = 1;
    (audio.*row.play)();
    (audio.*row.play)();  // at once again: one sound
    EXPECT_EQ(CountNamed(engine, objectName), 1u);
    engine.RunFor(static_cast<float>(AudioController::kRetriggerSeconds) + kFrame);
    (audio.*row.play)();  // the retrigger gap later: a second
    EXPECT_EQ(CountNamed(engine, objectName), 2u);
    // A hurt at once again is a hurt going on: the burn starts beside the hit.
    const std::size_t burns = row.clip == &AudioController::PlayerGetHit ? 1 : 0;
    ASSERT_EQ(backend.playCount(), before + 2 + burns);
    const auto& voice = backend.voices().back();
    EXPECT_EQ(voice.clip.get(), (audio.*row.clip).get());
    EXPECT_FALSE(voice.loop);
    EXPECT_EQ(voice.group, eng::AudioGroup::Effects);
  }
  // Switching the sound off later does not cut cues already sounding; the music is untouched.
  GameManager::key_sound = 0;
  engine.Step(kFrame);
  EXPECT_EQ(CountNamed(engine, lastCue), 2u);
  EXPECT_TRUE(audio.MusicBackground->isPlaying());
  engine.RunFor(kCueSeconds + 0.1f);
  EXPECT_EQ(CountNamed(engine, lastCue), 0u);
  ASSERT_EQ(backend.voices().size(), 1u);
  EXPECT_EQ(backend.voices()[0].id, audio.MusicBackground->mainVoice());
}

struct LifetimeCase {
  float timeScale;
  float aliveAt;  // real seconds after the cue when the object must still be there
  float goneAt;   // ... and when it must be gone
};

class CueLifetime : public AudioControllerTest, public ::testing::WithParamInterface<LifetimeCase> {};

TEST_P(CueLifetime, ObjectLivesTheClipLengthInGameTime) {
  const LifetimeCase c = GetParam();
  AudioController& audio = BuildAudioObject(engine);
  engine.Step(kFrame);
  engine.time().setTimeScale(c.timeScale);
  audio.SoundBoomBoss3();
  engine.RunFor(c.aliveAt);
  EXPECT_EQ(CountNamed(engine, "Audio: BoomBoss3"), 1u);
  engine.RunFor(c.goneAt - c.aliveAt);
  EXPECT_EQ(CountNamed(engine, "Audio: BoomBoss3"), 0u);
}

// The margins hold the per-play pitch, which makes a play up to 6 % shorter or longer.
INSTANTIATE_TEST_SUITE_P(TimeScales, CueLifetime,
                         ::testing::Values(LifetimeCase{1.0f, kCueSeconds - 0.05f, kCueSeconds + 0.05f},
                                           LifetimeCase{2.0f, kCueSeconds / 2 - 0.05f, kCueSeconds / 2 + 0.05f},
                                           LifetimeCase{0.5f, 2 * kCueSeconds - 0.1f, 2 * kCueSeconds + 0.1f}));

TEST_F(AudioControllerTest, PauseKeepsTheCueObjectUntilPlayResumes) {
  AudioController& audio = BuildAudioObject(engine);
  engine.Step(kFrame);
  audio.SoundWinner();
  engine.RunFor(0.2f);
  engine.time().setTimeScale(0);
  engine.RunFor(3.0f);
  EXPECT_EQ(CountNamed(engine, "Audio: Win"), 1u);
  engine.time().setTimeScale(1);
  engine.RunFor(kCueSeconds - 0.2f - 0.05f);
  EXPECT_EQ(CountNamed(engine, "Audio: Win"), 1u);
  engine.RunFor(0.1f);
  EXPECT_EQ(CountNamed(engine, "Audio: Win"), 0u);
}

TEST_F(AudioControllerTest, ASecondAudioObjectRemovesItselfAndTheMusicPlaysOnAcrossTheLoad) {
  engine.scenes().Register("MenuGame", [](eng::Engine& e) { BuildAudioObject(e); });
  engine.scenes().Register("Battle", [](eng::Engine& e) {
    BuildAudioObject(e);
    e.CreateObject("ground");
  });
  ASSERT_TRUE(engine.LoadSceneNow("MenuGame"));
  AudioController* first = AudioController::Instance();
  ASSERT_NE(first, nullptr);
  eng::AudioSource& music = *eng::FindWithTag("Audio")->GetComponent<eng::AudioSource>();
  ASSERT_EQ(&music, first->MusicBackground.get());
  music.clip = Silence("music", 40.0f);
  music.Play();
  const eng::VoiceId voice = music.mainVoice();
  engine.RunFor(1.0f);

  engine.scenes().LoadScene("Battle");
  engine.Step(kFrame);  // the load lands at the end of this frame
  engine.Step(kFrame);  // the copy's destroy lands at the end of the next
  EXPECT_EQ(engine.scenes().activeSceneName(), "Battle");
  EXPECT_EQ(AudioController::Instance(), first);
  std::vector<eng::GameObject*> tagged;
  engine.FindGameObjectsWithTag("Audio", tagged);
  ASSERT_EQ(tagged.size(), 1u);
  EXPECT_EQ(tagged[0], &first->gameObject());
  EXPECT_EQ(CountNamed(engine, "Audio"), 1u);
  ASSERT_TRUE(backend.IsPlaying(voice));
  EXPECT_NEAR(backend.Find(voice)->played, 1.0 + 2 * kFrame, 0.02);  // not restarted
  EXPECT_EQ(backend.voices().size(), 1u);

  // Cues sounding when a scene goes are cut with it; the controller keeps working.
  first->SoundBlood();
  engine.scenes().LoadScene("MenuGame");
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_EQ(CountNamed(engine, "Audio: Blood"), 0u);
  engine.RunFor(static_cast<float>(AudioController::kRetriggerSeconds));
  first->SoundBlood();
  EXPECT_EQ(CountNamed(engine, "Audio: Blood"), 1u);
  EXPECT_TRUE(backend.IsPlaying(voice));
}

TEST_F(AudioControllerTest, MusicBackgroundMuteSilencesTheMusicOnly) {
  AudioController& audio = BuildAudioObject(engine);
  audio.MusicBackground->clip = Silence("music", 40.0f);
  audio.MusicBackground->Play();
  const eng::VoiceId voice = audio.MusicBackground->mainVoice();
  audio.MusicBackground->setMute(true);
  audio.SoundButtonAllGame();
  EXPECT_GT(backend.Gain(backend.voices().back().id), 0.0f);  // the click is heard
  engine.RunFor(1.0f);
  EXPECT_TRUE(backend.IsPlaying(voice));
  EXPECT_EQ(backend.Gain(voice), 0.0f);
  audio.MusicBackground->setMute(false);
  EXPECT_FLOAT_EQ(backend.Gain(voice), 1.0f);
  EXPECT_NEAR(backend.Find(voice)->position, 1.0, 0.02);
}

}  // namespace

namespace {

std::size_t AllNamed(const eng::Engine& engine, const std::string& name) {
  std::size_t n = 0;
  for (const eng::GameObject* o : engine.objects())
    if (o->name() == name && !o->isDestroying()) ++n;
  return n;
}

// A battle's load makes the cues' voices; a crowd's hits then build none, and one clip sounds at
// most kVoicesPerClip times at once, its voice nearest its end starting again.
TEST_F(AudioControllerTest, WarmedVoicesServeACrowdWithoutGrowing) {
  AudioController& audio = BuildAudioObject(engine);
  engine.Step(kFrame);
  audio.WarmVoices();
  const std::size_t objects = engine.objectCount();
  EXPECT_EQ(AllNamed(engine, "Audio: Blood"), static_cast<std::size_t>(AudioController::kVoicesPerClip));
  EXPECT_EQ(CountNamed(engine, "Audio: Blood"), 0u) << "idle voices wait hidden";
  EXPECT_EQ(AllNamed(engine, "Audio: Refuse"), 0u) << "the refusal's voice is made when first heard";
  EXPECT_EQ(AllNamed(engine, "Audio: LaserBurn"), 0u) << "the burn has a looped source of its own";
  GameManager::key_sound = 1;
  const std::size_t plays = backend.playCount();
  for (int i = 0; i < 3 * AudioController::kVoicesPerClip; ++i) {
    audio.SoundBlood();
    engine.RunFor(0.1f);  // past the retrigger gap, well inside the clip's length
  }
  EXPECT_EQ(backend.playCount(), plays + 3 * AudioController::kVoicesPerClip) << "every cue sounds";
  EXPECT_EQ(CountNamed(engine, "Audio: Blood"), static_cast<std::size_t>(AudioController::kVoicesPerClip));
  EXPECT_EQ(engine.objectCount(), objects);
  // A restarted voice stops its old sound: never more than the cap sounding in the backend.
  std::size_t blood = 0;
  for (const auto& v : backend.voices())
    if (v.clip == audio.Blood) ++blood;
  EXPECT_EQ(blood, static_cast<std::size_t>(AudioController::kVoicesPerClip));
  engine.RunFor(kCueSeconds + 0.1f);
  EXPECT_EQ(CountNamed(engine, "Audio: Blood"), 0u);
  audio.WarmVoices();
  EXPECT_EQ(engine.objectCount(), objects) << "warming again adds nothing";
}

}  // namespace

namespace {

// Repeats of a cue differ: pitch within a semitone, gain within 3 dB under full, never the same
// pitch twice running, and none of it drawn from the battle's seeded sequence.
TEST_F(AudioControllerTest, EachPlayVariesWithoutTouchingTheSeededRandomSequence) {
  AudioController& audio = BuildAudioObject(engine);
  GameManager::key_sound = 1;
  eng::Random::Seed(7);
  const std::uint64_t expected = [] {
    eng::Random::Seed(7);
    return eng::Random::Next();
  }();
  eng::Random::Seed(7);
  float lastPitch = 0;
  for (int i = 0; i < 40; ++i) {
    audio.SoundBlood();
    const auto& v = backend.voices().back();
    ASSERT_EQ(v.clip, audio.Blood);
    EXPECT_GE(v.pitch, std::pow(2.0f, -1 / 12.0f) - 1e-4f);
    EXPECT_LE(v.pitch, std::pow(2.0f, 1 / 12.0f) + 1e-4f);
    EXPECT_GE(v.volume, std::pow(10.0f, -3 / 20.0f) - 1e-4f);
    EXPECT_LE(v.volume, 1.0f);
    EXPECT_GT(std::abs(12 * std::log2(v.pitch / lastPitch)), 0.1f) << "play " << i;
    lastPitch = v.pitch;
    engine.RunFor(0.1f);
  }
  EXPECT_EQ(eng::Random::Next(), expected);
}

// A cue placed with At is panned by its place in the camera's view: the centre 0, the edges
// ±kPanAtEdge, beyond them no further; the place is for that one cue only.
TEST_F(AudioControllerTest, CuesArePannedByTheirPlaceOnTheScreen) {
  eng::GameObject& cam = engine.CreateObject("Main Camera");
  auto& camera = cam.AddComponent<eng::Camera>();
  cam.transform().setPosition({6, 0});
  AudioController& audio = BuildAudioObject(engine);
  GameManager::key_sound = 1;
  const float halfWidth = 0.5f * camera.viewHeight * eng::Camera::kAspect;
  struct Case {
    float x, pan;
  };
  constexpr float edge = AudioController::kPanAtEdge;
  for (const Case c : {Case{6, 0}, Case{6 + halfWidth, edge}, Case{6 - halfWidth / 2, -edge / 2}, Case{60, edge},
                       Case{-60, -edge}}) {
    engine.RunFor(0.1f);
    audio.At({c.x, -2}).SoundEnemyDeath();
    EXPECT_NEAR(backend.voices().back().pan, c.pan, 1e-4f) << "x " << c.x;
  }
  engine.RunFor(0.1f);
  audio.SoundEnemyDeath();
  EXPECT_EQ(backend.voices().back().pan, 0.0f);
}

// A hurt every frame (the beam) sounds the hit once, then one looped burn that stops soon after
// the hurts do; a later single hurt is a hit cue again.
TEST_F(AudioControllerTest, AnEveryFrameHurtIsOneBurnLoop) {
  AudioController& audio = BuildAudioObject(engine);
  GameManager::key_sound = 1;
  auto count = [this](const eng::AudioClipRef& clip) {
    return std::count_if(backend.voices().begin(), backend.voices().end(),
                         [&clip](const auto& v) { return v.clip == clip; });
  };
  const std::size_t before = backend.playCount();
  for (int frame = 0; frame < 60; ++frame) {
    audio.SoundPlayerGetHit();
    engine.Step(kFrame);
  }
  EXPECT_EQ(backend.playCount(), before + 2);  // the hit, then the burn
  EXPECT_TRUE(audio.burning());
  ASSERT_EQ(count(audio.LaserBurn), 1);
  const auto burn = std::find_if(backend.voices().begin(), backend.voices().end(),
                                 [&audio](const auto& v) { return v.clip == audio.LaserBurn; });
  EXPECT_TRUE(burn->loop);
  EXPECT_GT(burn->played, 0.9);  // one voice all along, however long the beam touches
  engine.RunFor(0.1f);
  EXPECT_FALSE(audio.burning());
  EXPECT_EQ(count(audio.LaserBurn), 0);
  audio.SoundPlayerGetHit();
  EXPECT_EQ(backend.voices().back().clip, audio.PlayerGetHit);
}

}  // namespace
