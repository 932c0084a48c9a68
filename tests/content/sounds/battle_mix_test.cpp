// A scripted battle's cues, played by the real audio controller with the real clips and mixed
// offline by the mixer the sound card is fed from: the mix lands in its loudness window, never
// reaches full scale, no clip restarts sooner than the retrigger gap, the laser's stretch is no
// louder than the fight around it, and the music sits under the effects. Both mixes are written
// to build/test-output/sounds/ for listening.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/sounds/audio_object_template.h"
#include "content/sounds/loudness.h"
#include "content/sounds/sound_bank.h"
#include "content/sounds/wav_file.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/mixing_backend.h"
#include "engine/core/draw.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/config.h"
#include "game/audio/audio_controller.h"
#include "game/state/game_manager.h"

namespace {

using game::AudioController;
constexpr float kFrame = 1 / 60.f;
constexpr float kSeconds = 60;
constexpr float kFighterX = 6;  // the camera follows the fighter

// `count` calls of `cue`, `every` seconds apart from `from`, at world x `x`; a call with `hold`
// repeats every frame for that long (the laser touching the fighter).
struct CuePattern {
  void (AudioController::*cue)();
  float from, every;
  int count;
  float x;
  float hold = 0;
};

// The fight at stage 28 as the bot plays it with the zed: a swing every 0.5 s, every other one
// landing on two enemies at once, a kill a second, the dog picking coins up, the fighter taking blows,
// the cloud slash and the crush now and then.
constexpr auto kStage28 = std::to_array<CuePattern>({
    {&AudioController::SoundPlayerPlayerClaw,   1.00f, 0.50f, 118, kFighterX},
    {&AudioController::SoundBlood,              1.08f, 0.50f, 118, 7.5f},
    {&AudioController::SoundBlood,              1.08f, 1.00f, 59,  8.2f},
    {&AudioController::SoundEnemyDeath,         1.10f, 1.10f, 53,  8.0f},
    {&AudioController::SoundPlayerEatItem,      1.50f, 1.30f, 45,  4.5f},
    {&AudioController::SoundPlayerGetHit,       2.00f, 1.70f, 34,  kFighterX},
    {&AudioController::SoundPlayerSkillCloud2,  10.0f, 0.40f, 5,   kFighterX},
    {&AudioController::SoundPlayerSkillCloud2,  30.0f, 0.40f, 5,   kFighterX},
    {&AudioController::SoundPlayerSkillCloud2,  50.0f, 0.40f, 5,   kFighterX},
    {&AudioController::SoundPlayerSkillDao2,    20.0f, 20.0f, 2,   kFighterX},
});

// Boss 3 at stage 30: it stands far right and aims, fires and burns the fighter for a second
// every 6 s, throws bombs between, and dies at the end; its escorts keep the fighter swinging.
constexpr auto kBoss3 = std::to_array<CuePattern>({
    {&AudioController::SoundPlayerPlayerClaw,   1.00f, 0.50f, 118, kFighterX},
    {&AudioController::SoundBlood,              1.08f, 0.50f, 118, 8.0f},
    {&AudioController::SoundEnemyDeath,         1.10f, 2.20f, 26,  8.0f},
    {&AudioController::SoundPlayerEatItem,      1.50f, 2.60f, 22,  4.5f},
    {&AudioController::SoundLazeBoss3,          3.00f, 6.00f, 9,   16.0f},
    {&AudioController::SoundPlayeLazeBoss3,     3.95f, 6.00f, 9,   16.0f},
    {&AudioController::SoundPlayerGetHit,       4.00f, 6.00f, 9,   kFighterX, 1.0f},
    {&AudioController::SoundBoomBoss3,          5.50f, 4.00f, 13,  9.0f},
    {&AudioController::SoundBoss123Die,         57.0f, 1.00f, 1,   16.0f},
    {&AudioController::SoundWinner,             58.5f, 1.00f, 1,   kFighterX},
});

struct Mix {
  std::vector<float> samples;  // interleaved stereo
  std::vector<eng::OfflineMixBackend::Start> starts;
};

// Plays `timeline` frame by frame through the audio controller into an offline mixer.
Mix Render(std::span<const CuePattern> timeline, int musicVolume, int effectsVolume) {
  game::GameManager::ResetToInitialValues();
  game::GameManager::key_sound = 1;
  eng::Engine engine;
  auto owned = std::make_unique<eng::OfflineMixBackend>();
  eng::OfflineMixBackend& mixer = *owned;
  eng::AudioService::Install(engine, std::move(owned));
  mixer.SetGroupVolume(eng::AudioGroup::Music, musicVolume);
  mixer.SetGroupVolume(eng::AudioGroup::Effects, effectsVolume);

  eng::GameObject& camera = engine.CreateObject("Main Camera");
  camera.AddComponent<eng::Camera>();
  camera.transform().setPosition({kFighterX, 0});
  content::BuildAudioObject(engine);
  AudioController& audio = *AudioController::Instance();
  const eng::AudioClipRef& music = content::SoundBank::Shared().music()[1];
  (void)music->samples();  // made on a worker: the battle's music is ready by its first frame
  audio.MusicBackground->clip = music;
  audio.MusicBackground->Play();

  for (int frame = 0; frame * kFrame < kSeconds; ++frame) {
    const float now = static_cast<float>(frame) * kFrame;
    for (const CuePattern& p : timeline)
      for (int k = 0; k < p.count; ++k) {
        const float at = p.from + p.every * static_cast<float>(k);
        const bool due = p.hold > 0 ? now + kFrame > at && now < at + p.hold : now <= at && at < now + kFrame;
        if (due) (audio.At({p.x, 0}).*p.cue)();
      }
    engine.Step(kFrame);
  }
  Mix m;
  for (std::int16_t v : mixer.recording()) m.samples.push_back(static_cast<float>(v) / 32768.0f);
  m.starts = mixer.starts();
  return m;
}

std::size_t FullScale(std::span<const float> samples) {
  return static_cast<std::size_t>(std::count_if(samples.begin(), samples.end(), [](float v) {
    return v >= 32767.0f / 32768.0f || v <= -1.0f;
  }));
}

void WriteForListening(const std::string& name, std::span<const float> samples) {
  const std::filesystem::path dir = std::filesystem::path(WB_TEST_OUTPUT_DIR) / "sounds";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(content::WriteWav((dir / (name + ".wav")).string(), *eng::AudioClip::FromFloat(name, 2, samples)));
}

struct BattleCase {
  const char* name;
  std::span<const CuePattern> timeline;
};

class BattleMix : public ::testing::TestWithParam<BattleCase> {};

TEST_P(BattleMix, IsInItsLoudnessWindowNeverClipsAndBoundsRetriggers) {
  const BattleCase c = GetParam();
  const eng::Config defaults;
  const Mix mix = Render(c.timeline, defaults.musicVolume, defaults.effectsVolume);
  WriteForListening(c.name, mix.samples);
  const content::MixLoudness all = content::MeasureMix(mix.samples, 2);
  std::printf("%s: integrated %.1f LUFS, short-term max %.1f LUFS, true peak %.2f dBTP\n", c.name, all.integrated,
              all.shortTermMax, all.truePeakDb);
  EXPECT_NEAR(all.integrated, -24.0f, 2.0f);
  EXPECT_LE(all.shortTermMax, -14.0f);
  EXPECT_LE(all.truePeakDb, -1.0f);
  EXPECT_EQ(FullScale(mix.samples), 0u);

  std::map<std::string, double> last;
  std::map<std::string, int> plays;
  for (const auto& s : mix.starts) {
    SCOPED_TRACE(s.clip + " at " + std::to_string(s.seconds));
    if (auto it = last.find(s.clip); it != last.end()) {
      EXPECT_GE(s.seconds - it->second, 0.08);
    }
    last[s.clip] = s.seconds;
    ++plays[s.clip];
  }
  EXPECT_GT(plays["Blood"], 100);  // the bound drops the doubles, not the hits

  // Music and effects apart, from the same battle (the variation is the same each run).
  const Mix musicOnly = Render(c.timeline, defaults.musicVolume, 0);
  const Mix effectsOnly = Render(c.timeline, 0, defaults.effectsVolume);
  const float music = content::MeasureMix(musicOnly.samples, 2).integrated;
  const float effects = content::MeasureMix(effectsOnly.samples, 2).integrated;
  std::printf("%s: effects %.1f LUFS, music %.1f LUFS\n", c.name, effects, music);
  EXPECT_GE(effects - music, 6.0f);
  EXPECT_LE(effects - music, 8.0f);
}

INSTANTIATE_TEST_SUITE_P(Battles, BattleMix,
                         ::testing::Values(BattleCase{"BattleMixStage28", kStage28}, BattleCase{"BattleMixBoss3", kBoss3}),
                         [](const ::testing::TestParamInfo<BattleCase>& p) { return std::string(p.param.name); });

// While the beam touches, the hurt is one burn: the fighter's hit cue starts once per contact,
// and the stretch is no louder than the rest of the fight.
TEST(BattleMixLaser, TouchingIsOneBurnNoLouderThanTheFight) {
  const eng::Config defaults;
  const Mix mix = Render(kBoss3, defaults.musicVolume, defaults.effectsVolume);
  const CuePattern& touch = kBoss3[6];
  ASSERT_GT(touch.hold, 0);
  std::vector<float> stretches, rest;
  const std::size_t frames = mix.samples.size() / 2;
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / 44100.0f;
    const float into = std::fmod(t - touch.from + touch.every, touch.every);
    auto& to = t >= touch.from && into < touch.hold ? stretches : rest;
    to.push_back(mix.samples[2 * i]);
    to.push_back(mix.samples[2 * i + 1]);
  }
  const float laser = content::MeasureMix(stretches, 2).integrated;
  const float fight = content::MeasureMix(rest, 2).integrated;
  std::printf("laser stretches %.1f LUFS, the rest %.1f LUFS\n", laser, fight);
  EXPECT_NEAR(laser, fight, 3.0f);

  int hurts = 0, burns = 0;
  for (const auto& s : mix.starts) {
    hurts += s.clip == "PlayerGetHit";
    burns += s.clip == "LaserBurn";
  }
  EXPECT_EQ(hurts, touch.count);  // one per contact, not one per frame
  EXPECT_EQ(burns, touch.count);
}

}  // namespace
