// The synthesized sounds: level checks over every cue and music loop (also written as WAV files
// under build/test-output/sounds/ for people to listen to), the bank's agreement with the audio
// controller's clip fields, and the audio object's template.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/sounds/audio_object_template.h"
#include "content/sounds/cue_sounds.h"
#include "content/sounds/level_meter.h"
#include "content/sounds/loudness.h"
#include "content/sounds/music_loops.h"
#include "content/sounds/sound_bank.h"
#include "content/sounds/wav_file.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "game/audio/audio_controller.h"
#include "game/state/game_manager.h"

namespace {

using content::SoundBank;

// Limits a listener would agree with: nothing clips or sits off centre; cues start and end at
// silence and die away rather than stop; music loops without a seam and is not hissy.
struct Limits {
  float maxPeakDb = -1.0f;
  float maxDcOffset = 0.001f;
  float minSeconds, maxSeconds;
  float maxHighShare;  // energy above 6 kHz
};
constexpr Limits kCueLimits{.minSeconds = 0.04f, .maxSeconds = 2.5f, .maxHighShare = 0.25f};
constexpr Limits kMusicLimits{.minSeconds = 30, .maxSeconds = 60, .maxHighShare = 0.05f};

std::vector<eng::AudioClipRef> AllClips() {
  const SoundBank& bank = SoundBank::Shared();
  std::vector<eng::AudioClipRef> all(bank.cues().begin(), bank.cues().end());
  all.insert(all.end(), bank.music().begin(), bank.music().end());
  return all;
}

bool IsMusic(const eng::AudioClip& clip) {
  const auto& m = SoundBank::Shared().music();
  return std::any_of(m.begin(), m.end(), [&clip](const eng::AudioClipRef& c) { return c.get() == &clip; });
}

std::vector<float> Floats(const eng::AudioClip& clip) {
  std::vector<float> out;
  for (std::int16_t v : clip.samples()) out.push_back(static_cast<float>(v) / 32768.0f);
  return out;
}

const content::CueRecipe* RecipeOf(std::string_view clipName) {
  for (const content::CueRecipe& r : content::CueRecipes())
    if (r.clipName == clipName) return &r;
  return nullptr;
}

// The steepest fall of the level over 30 ms after the loudest moment, counted only while the
// level is above -45 dBFS: a chopped tail falls to silence. RMS windows of 40 ms (a period of the
// lowest thumps, which shorter windows would read as ripple), 5 ms apart.
float SteepestTailFallDb(std::span<const float> mono) {
  constexpr std::size_t kWindow = 1764, kHop = 220, kSpan = 6;  // 6 hops: 30 ms
  std::vector<float> db;
  for (std::size_t at = 0; at + kWindow <= mono.size(); at += kHop) {
    double sum = 0;
    for (std::size_t i = at; i < at + kWindow; ++i) sum += mono[i] * mono[i];
    db.push_back(sum > 0 ? static_cast<float>(10 * std::log10(sum / kWindow)) : -200.0f);
  }
  db.resize(db.size() + kSpan, -200.0f);  // the clip ends in silence
  const std::size_t loudest = static_cast<std::size_t>(std::max_element(db.begin(), db.end()) - db.begin());
  float steepest = 0;
  for (std::size_t i = loudest; i + kSpan < db.size(); ++i)
    if (db[i] > -45.0f) steepest = std::max(steepest, db[i] - db[i + kSpan]);
  return steepest;
}

TEST(SoundLevels, EveryClipIsCleanAndAtItsLevel) {
  const std::filesystem::path dir = std::filesystem::path(WB_TEST_OUTPUT_DIR) / "sounds";
  std::filesystem::create_directories(dir);
  const auto clips = AllClips();
  ASSERT_EQ(clips.size(), 29u);

  std::vector<float> uiLoudness;
  std::printf("%-18s %6s %7s %7s %7s %7s %8s %6s\n", "clip", "s", "peak", "LUFS", "hp300", "tail", "dc", "high");
  for (const eng::AudioClipRef& clip : clips) {
    SCOPED_TRACE(clip->name());
    const bool music = IsMusic(*clip);
    const Limits& lim = music ? kMusicLimits : kCueLimits;
    const content::LevelReport r = content::MeasureLevels(*clip);
    const std::vector<float> samples = Floats(*clip);
    EXPECT_TRUE(content::WriteWav((dir / (clip->name() + ".wav")).string(), *clip));

    EXPECT_EQ(clip->channels(), music ? 2 : 1);
    EXPECT_EQ(clip->sampleRate(), 44100);
    EXPECT_LT(r.peakDb, lim.maxPeakDb);
    EXPECT_EQ(r.clipped, 0u);
    EXPECT_LT(r.dcOffset, lim.maxDcOffset);
    EXPECT_GE(clip->length(), lim.minSeconds);
    EXPECT_LE(clip->length(), lim.maxSeconds);
    EXPECT_LT(r.highShare, lim.maxHighShare);
    if (music) {
      std::printf("%-18s %6.2f %7.1f %7.1f\n", clip->name().c_str(), clip->length(), r.peakDb,
                  content::MeasureMix(samples, 2).integrated);
      // Round the loop, the last frame steps into the first like any two neighbours inside it.
      EXPECT_LT(r.loopJump, 0.01f);
      EXPECT_LE(r.loopJump, r.largestStep);
      continue;
    }
    const content::CueRecipe* recipe = RecipeOf(clip->name());
    ASSERT_NE(recipe, nullptr);
    const float lufs = content::MomentaryMaxLufs(samples);
    const float highPassLoss = lufs - content::MomentaryMaxLufs(content::Highpass(samples, 300));
    const float tailFall = SteepestTailFallDb(samples);
    std::printf("%-18s %6.2f %7.1f %7.1f %7.1f %7.1f %8.5f %6.3f\n", clip->name().c_str(), clip->length(), r.peakDb,
                lufs, highPassLoss, tailFall, r.dcOffset, r.highShare);
    // Levelled by loudness for its role: the peak ceiling may only hold a cue under it.
    EXPECT_LE(lufs, content::CueLoudness(recipe->role) + 0.3f);
    EXPECT_GE(lufs, content::CueLoudness(recipe->role) - 1.5f);
    if (recipe->role == content::CueRole::Ui) uiLoudness.push_back(lufs);
    // A blow that lands is heard on small speakers too: a body above the sub-bass.
    if (recipe->role == content::CueRole::Hit || recipe->role == content::CueRole::Death ||
        clip->name() == "Boss123Die" || clip->name() == "Boss4Die") {
      EXPECT_LE(highPassLoss, 4.0f);
    }
    if (recipe->loops) {
      EXPECT_LE(r.loopJump, r.largestStep);
    } else {
      EXPECT_LT(r.edgeLevel, 0.002f);  // starts and ends at silence: no click
      EXPECT_LE(tailFall, 12.0f);      // dies away, is not chopped
    }
  }
  // The menu's click is heard like the other buttons.
  ASSERT_EQ(uiLoudness.size(), 3u);
  EXPECT_LE(*std::max_element(uiLoudness.begin(), uiLoudness.end()) -
                *std::min_element(uiLoudness.begin(), uiLoudness.end()),
            3.0f);
}

TEST(SoundLevels, TheMeterSeesClippingDcClicksAndASeam) {
  // Clips built to fail the checks above, so those checks can fail.
  std::vector<float> bad(4410);
  for (std::size_t i = 0; i < bad.size(); ++i) bad[i] = 0.3f + (i % 100 < 50 ? 1.2f : -0.2f);
  const content::LevelReport r = content::MeasureLevels(*eng::AudioClip::FromFloat("bad", 1, bad));
  EXPECT_GT(r.clipped, 0u);
  EXPECT_GE(r.peakDb, -0.01f);
  EXPECT_GT(r.dcOffset, 0.2f);
  EXPECT_GT(r.edgeLevel, 0.5f);

  // 44.1 cycles of a sine: the loop point cuts a cycle short.
  std::vector<float> seam(4410);
  for (std::size_t i = 0; i < seam.size(); ++i) seam[i] = 0.5f * std::sin(2 * 3.14159265f * 441.0f * static_cast<float>(i) / 44100.0f);
  const content::LevelReport s = content::MeasureLevels(*eng::AudioClip::FromFloat("seam", 1, seam));
  EXPECT_GT(s.loopJump, s.largestStep);
  EXPECT_EQ(s.clipped, 0u);
}

TEST(SoundBank, HoldsAClipForEveryCueOfTheControllerAndThreeMusicLoops) {
  const SoundBank& bank = SoundBank::Shared();
  EXPECT_EQ(bank.cues().size() + 1, game::kAudioCues.size());  // the refusal is made beside the recipes
  for (const game::AudioCue& row : game::kAudioCues) {
    SCOPED_TRACE(std::string(row.clipName));
    const eng::AudioClipRef clip = bank.Cue(row.clipName);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), row.clipName);
  }
  // The cloud sword's slash sounds five times 0.4 s apart: each must be over before the next.
  EXPECT_LT(bank.Cue("PlayerSkillCloud2")->length(), 0.4f);
  // Boss deaths are longer than an ordinary enemy's.
  EXPECT_GT(bank.Cue("Boss123Die")->length(), 2 * bank.Cue("EnemyDeath")->length());
  EXPECT_GT(bank.Cue("Boss4Die")->length(), 2 * bank.Cue("EnemyDeath")->length());

  for (std::size_t i = 0; i < bank.music().size(); ++i) {
    const eng::AudioClipRef& m = bank.music()[i];
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name(), content::kMusicLoops[i].name);
    EXPECT_EQ(m->frames(), content::MusicFrames(content::kMusicLoops[i].mood));
    // A whole number of bars.
    const double bars = m->length() * content::kMusicLoops[i].bpm / 60.0 / 4.0;
    EXPECT_NEAR(bars, content::kMusicLoops[i].bars, 1e-3);
  }
  std::printf("cues synthesized in %.1f ms\n", bank.cueMilliseconds());
}

// A silent run takes each cue's length from a measuring pass instead of rendering it: the
// silent mixer's voices end by that length, so it must be the rendered one to the frame.
TEST(SoundBank, EveryCueMeasuresToItsRenderedLengthAndRendersInFullAfterwards) {
  for (const content::CueRecipe& r : content::CueRecipes()) {
    SCOPED_TRACE(std::string(r.clipName));
    const std::size_t measured = content::CueFrames(r);
    const std::vector<float> rendered = r.render(r);
    EXPECT_EQ(measured, rendered.size());
    // Measuring leaves nothing behind on the thread: the next render is the real sound.
    EXPECT_GT(*std::max_element(rendered.begin(), rendered.end()), 0.01f);
  }
}

TEST(AudioObjectTemplate, WiresTheMusicSourceFirstAndEveryCueClip) {
  game::GameManager::ResetToInitialValues();
  eng::Engine engine;
  content::RegisterAudioTemplate(engine);
  auto& service = eng::AudioService::Of(engine);
  EXPECT_NE(service.Clip("Blood"), nullptr);
  EXPECT_NE(service.Clip("MusicDriving"), nullptr);

  const eng::Template* tmpl = engine.resources().Load(content::kAudioTemplatePath);
  ASSERT_NE(tmpl, nullptr);
  eng::GameObject& audio = engine.Instantiate(*tmpl);
  EXPECT_EQ(eng::FindWithTag("Audio"), &audio);
  auto* controller = audio.GetComponent<game::AudioController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(game::AudioController::Instance(), controller);
  auto* first = audio.GetComponent<eng::AudioSource>();
  ASSERT_EQ(controller->MusicBackground.get(), first);
  EXPECT_TRUE(first->loop);
  EXPECT_EQ(first->group, eng::AudioGroup::Music);
  for (const game::AudioCue& row : game::kAudioCues) {  // the refusal and the burn too
    ASSERT_NE(controller->*row.clip, nullptr) << row.clipName;
    EXPECT_EQ((controller->*row.clip).get(), SoundBank::Shared().Cue(row.clipName).get()) << row.clipName;
  }

  // The battle's way to its music: the first source gets a loop and plays it.
  first->clip = SoundBank::Shared().music()[1];
  first->Play();
  controller->SoundWinner();
  engine.Step(1 / 60.f);
  EXPECT_TRUE(first->isPlaying());
  EXPECT_NE(engine.Find("Audio: Win"), nullptr);
}

}  // namespace
