// Audio sources on the silent backend: play, one-shots, stop, mute, volumes, real-time progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/engine.h"

namespace {

constexpr float kFrame = 1 / 60.f;

eng::AudioClipRef Silence(const char* name, float seconds, int channels = 1) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * eng::AudioClip::kSampleRate) *
                             static_cast<std::size_t>(channels));
  return eng::AudioClip::FromFloat(name, channels, samples);
}

class AudioSourceTest : public ::testing::Test {
 protected:
  eng::Engine engine;
  eng::SilentAudioBackend& backend = Install();
  eng::AudioSource& source = engine.CreateObject("speaker").AddComponent<eng::AudioSource>();

  eng::SilentAudioBackend& Install() {
    auto owned = std::make_unique<eng::SilentAudioBackend>();
    auto& ref = *owned;
    eng::AudioService::Install(engine, std::move(owned));
    return ref;
  }
};

TEST_F(AudioSourceTest, OneShotEndsAfterItsLengthInRealTimeWhateverTheTimeScale) {
  engine.time().setTimeScale(0);  // a paused game still hears a cue to its end
  source.PlayOneShot(Silence("blip", 0.5f));
  EXPECT_TRUE(source.isPlaying());
  engine.RunFor(0.45f);
  EXPECT_TRUE(source.isPlaying());
  engine.RunFor(0.1f);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(backend.voices().empty());
}

TEST_F(AudioSourceTest, PlayRestartsTheMainVoiceWhileOneShotsOverlap) {
  source.clip = Silence("music", 2.0f, 2);
  source.loop = true;
  source.group = eng::AudioGroup::Music;
  source.Play();
  const eng::VoiceId first = source.mainVoice();
  source.PlayOneShot(Silence("a", 1.0f));
  source.PlayOneShot(Silence("a", 1.0f));
  EXPECT_EQ(backend.voices().size(), 3u);
  source.Play();
  EXPECT_FALSE(backend.IsPlaying(first));
  EXPECT_EQ(backend.voices().size(), 3u);
  ASSERT_NE(backend.Find(source.mainVoice()), nullptr);
  EXPECT_EQ(backend.Find(source.mainVoice())->group, eng::AudioGroup::Music);

  // The loop wraps instead of ending; the one-shots end.
  engine.RunFor(5.0f);
  ASSERT_EQ(backend.voices().size(), 1u);
  EXPECT_NEAR(backend.voices()[0].position, 1.0, 0.05);
  EXPECT_NEAR(backend.voices()[0].played, 5.0, 0.05);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(backend.voices().empty());
}

TEST_F(AudioSourceTest, MuteSilencesWithoutStoppingAndGroupVolumeScales) {
  source.clip = Silence("music", 10.0f);
  source.group = eng::AudioGroup::Music;
  source.setVolume(0.8f);
  source.Play();
  const eng::VoiceId v = source.mainVoice();
  engine.RunFor(1.0f);
  source.setMute(true);
  EXPECT_EQ(backend.Gain(v), 0.0f);
  engine.RunFor(1.0f);
  source.setMute(false);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(backend.Find(v)->position, 2.0, 0.05);  // carried on while muted
  EXPECT_FLOAT_EQ(backend.Gain(v), 0.8f);
  backend.SetGroupVolume(eng::AudioGroup::Music, 50);
  EXPECT_FLOAT_EQ(backend.Gain(v), 0.4f);
  backend.SetGroupVolume(eng::AudioGroup::Effects, 0);  // the other group leaves it alone
  EXPECT_FLOAT_EQ(backend.Gain(v), 0.4f);
  backend.SetGroupVolume(eng::AudioGroup::Music, 250);
  EXPECT_EQ(backend.GroupVolume(eng::AudioGroup::Music), 100);

  // A source muted before it plays starts its voices muted.
  source.Stop();
  source.PlayOneShot(Silence("cue", 1.0f));
  EXPECT_EQ(backend.voices().size(), 1u);
  EXPECT_FALSE(backend.voices()[0].muted);
  source.setMute(true);
  source.PlayOneShot(Silence("cue", 1.0f));
  EXPECT_TRUE(backend.voices()[0].muted);
  EXPECT_TRUE(backend.voices()[1].muted);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheObjectStopsItsVoices) {
  source.clip = Silence("music", 10.0f);
  source.Play();
  source.gameObject().SetActive(false);
  EXPECT_TRUE(backend.voices().empty());
  source.Play();  // a hidden source cannot play
  EXPECT_TRUE(backend.voices().empty());
  source.gameObject().SetActive(true);
  source.PlayOneShot(source.clip);
  engine.Destroy(source.gameObject());
  engine.Step(kFrame);
  EXPECT_TRUE(backend.voices().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
  auto& o = engine.CreateObject("ambience");
  o.SetActive(false);
  auto& s = o.AddComponent<eng::AudioSource>();
  s.clip = Silence("wind", 3.0f);
  s.playOnAwake = true;
  EXPECT_TRUE(backend.voices().empty());
  o.SetActive(true);
  EXPECT_TRUE(s.isPlaying());
}

TEST(AudioService, InstallsTheSilentBackendWhenThePlatformGaveNoneAndRegistersClips) {
  eng::Engine engine;
  EXPECT_EQ(eng::AudioService::Find(engine), nullptr);
  auto& service = eng::AudioService::Of(engine);
  EXPECT_EQ(service.backend().name(), "silent");
  EXPECT_EQ(&eng::AudioService::Of(engine), &service);
  service.AddClip(Silence("Blood", 0.2f));
  ASSERT_NE(service.Clip("Blood"), nullptr);
  EXPECT_FLOAT_EQ(service.Clip("Blood")->length(), 0.2f);
  EXPECT_EQ(service.Clip("blood"), nullptr);
}

TEST(AudioClip, ConvertsClampsAndDefersToAWorker) {
  const std::vector<float> samples{0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 3.0f, -3.0f, 0.25f};
  auto stereo = eng::AudioClip::FromFloat("s", 2, samples);
  EXPECT_EQ(stereo->frames(), 4u);
  const std::vector<std::int16_t> expect{0, 16384, -16384, 32767, -32767, 32767, -32768, 8192};
  ASSERT_EQ(stereo->samples().size(), expect.size());
  for (std::size_t i = 0; i < expect.size(); ++i) EXPECT_EQ(stereo->samples()[i], expect[i]) << i;

  auto deferred = eng::AudioClip::Deferred("loop", 2, 44100, [] { return std::vector<float>(2 * 44100, 0.5f); });
  EXPECT_FLOAT_EQ(deferred->length(), 1.0f);  // known before the worker is done
  ASSERT_EQ(deferred->samples().size(), 2u * 44100u);
  EXPECT_TRUE(deferred->ready());
  EXPECT_EQ(deferred->samples()[1000], 16384);
  EXPECT_NE(deferred->serial(), stereo->serial());
}

// Long clips render one at a time, oldest first, so their working buffers never pile up; a clip
// dropped before its turn skips the work (the game's exit does not wait for music nobody hears).
TEST(AudioClipTest, DeferredClipsRenderOneAtATimeInOrderAndDroppedOnesSkip) {
  std::atomic<int> busy{0}, most{0}, renders{0};
  std::mutex m;
  std::vector<int> order;
  auto render = [&](int id) {
    return [&, id] {
      most = std::max(most.load(), ++busy);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      {
        const std::lock_guard lock(m);
        order.push_back(id);
      }
      ++renders;
      --busy;
      return std::vector<float>(100, 0.25f);
    };
  };
  std::vector<std::shared_ptr<eng::AudioClip>> clips;
  for (int id = 0; id < 3; ++id) clips.push_back(eng::AudioClip::Deferred("clip", 1, 100, render(id)));
  auto dropped = eng::AudioClip::Deferred("dropped", 1, 100, render(9));
  dropped.reset();  // waits for its own turn only to skip it
  for (auto& c : clips) EXPECT_EQ(c->samples().size(), 100u);
  EXPECT_EQ(most.load(), 1);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(renders.load(), 3);
  auto after = eng::AudioClip::Deferred("after", 1, 100, render(3));  // the queue goes on after a skip
  EXPECT_EQ(after->samples().size(), 100u);
}

// A silent run never reads the music: in that mode nothing is made until the first read, and a
// clip dropped unread costs nothing.
TEST(AudioClipTest, OnFirstReadDeferredClipsRenderOnlyWhenRead) {
  eng::AudioClip::RenderDeferredOnFirstRead(true);
  int renders = 0;
  auto render = [&renders] {
    ++renders;
    return std::vector<float>(50, 0.5f);  // short of 2 x 40: the rest is silence
  };
  auto read = eng::AudioClip::Deferred("read", 2, 40, render);
  auto unread = eng::AudioClip::Deferred("unread", 2, 40, render);
  EXPECT_EQ(read->frames(), 40u);
  EXPECT_FALSE(read->ready());
  EXPECT_EQ(renders, 0);
  const auto samples = read->samples();
  ASSERT_EQ(samples.size(), 80u);
  EXPECT_EQ(samples[0], eng::AudioClip::ToInt16(0.5f));
  EXPECT_EQ(samples[79], 0);
  EXPECT_TRUE(read->ready());
  unread.reset();
  EXPECT_EQ(renders, 1);
  eng::AudioClip::RenderDeferredOnFirstRead(false);
}

}  // namespace
