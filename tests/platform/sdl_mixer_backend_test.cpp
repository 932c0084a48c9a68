// The SDL mixer backend under the dummy audio driver, and its silent fallback without a device.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/platform/sdl_mixer_backend.h"

namespace {

// Exercises the mixer backend through voice ids: Play hands one out, and the other calls and
// IsPlaying use it to reach that voice. Tone supplies ready clips, while deferred clips held back
// by a flag cover the wait for samples. Each test sets SDL_AUDIODRIVER through ScopedEnv before
// opening a backend, because SDL picks its driver when audio starts. The guard is declared first,
// so it restores the variable after the backend is gone.
eng::AudioClipRef Tone(const char* name, float seconds, int channels) {
  const std::size_t frames = static_cast<std::size_t>(seconds * eng::AudioClip::kSampleRate);
  std::vector<float> samples(frames * static_cast<std::size_t>(channels));
  // Samples are interleaved, so dividing by the channel count gives the frame: in stereo, samples
  // 2 and 3 both take the value of frame 1.
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = 0.2f * std::sin(static_cast<float>(i / static_cast<std::size_t>(channels)) * 0.06f);
  return eng::AudioClip::FromFloat(name, channels, samples);
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The value is copied before setenv, which may invalidate the pointer from getenv. had_ tells
    // a variable set to an empty string from one that was not set, which must be unset again.
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (had_)
      setenv(name_.c_str(), old_.c_str(), 1);
    else
      unsetenv(name_.c_str());
  }

 private:
  std::string name_, old_;
  bool had_ = false;
};

TEST(SdlMixerBackend, OpensWithTheDummyDriverAndPlaysStopsAndMutesVoices) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  std::string error;
  auto mixer = eng::platform::OpenSdlMixer(&error);
  ASSERT_NE(mixer, nullptr) << error;
  EXPECT_EQ(mixer->name(), "sdl_mixer");

  auto music = Tone("music", 2.0f, 2);
  auto cue = Tone("cue", 0.1f, 1);
  const eng::VoiceId loop = mixer->Play({.clip = music, .group = eng::AudioGroup::Music, .loop = true});
  ASSERT_NE(loop, 0u);
  EXPECT_TRUE(mixer->IsPlaying(loop));
  mixer->SetMuted(loop, true);
  mixer->SetVolume(loop, 0.5f);
  mixer->SetGroupVolume(eng::AudioGroup::Music, 40);
  EXPECT_TRUE(mixer->IsPlaying(loop));  // muted is still playing

  // More overlapping cues than the mixer starts with channels: none is refused.
  std::vector<eng::VoiceId> cues;
  for (int i = 0; i < 80; ++i) cues.push_back(mixer->Play({.clip = cue}));
  for (eng::VoiceId v : cues) {
    EXPECT_NE(v, 0u);
    EXPECT_TRUE(mixer->IsPlaying(v));
  }
  // Stops one voice among many playing the same clip. Its neighbour must go on, so the id has to
  // select a voice and not a clip.
  mixer->Stop(cues[3]);
  EXPECT_FALSE(mixer->IsPlaying(cues[3]));
  EXPECT_TRUE(mixer->IsPlaying(cues[4]));

  // The dummy device consumes samples in real time, so a 0.1 s one-shot ends on its own.
  const eng::VoiceId once = mixer->Play({.clip = cue});
  // The deadline only keeps a voice that never ends from hanging the test; the wait normally ends
  // soon after the cue's 0.1 s.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (mixer->IsPlaying(once) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(mixer->IsPlaying(once));
  EXPECT_TRUE(mixer->IsPlaying(loop));

  mixer->StopAll();
  EXPECT_FALSE(mixer->IsPlaying(loop));
  // A request without a clip gets 0, the id that stands for no voice.
  EXPECT_EQ(mixer->Play({}), 0u);
}

// Music is made on a worker; asking for it must not stall the caller until it is done.
TEST(SdlMixerBackend, AClipStillBeingMadeStartsOnceReadyWithoutBlockingPlay) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  std::string error;
  auto mixer = eng::platform::OpenSdlMixer(&error);
  ASSERT_NE(mixer, nullptr) << error;
  std::atomic<bool> release{false};
  const std::size_t frames = eng::AudioClip::kSampleRate;  // 1 s
  // The length is given up front, before samples exist. The worker returns frames * 2 floats, as
  // the clip has two interleaved channels.
  auto slow = eng::AudioClip::Deferred("slow music", 2, frames, [&release, frames] {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return std::vector<float>(frames * 2, 0.1f);
  });
  // A second held-back clip, for stopping a voice that is still waiting for its samples.
  auto dropped = eng::AudioClip::Deferred("dropped", 2, frames, [&release, frames] {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return std::vector<float>(frames * 2, 0.1f);
  });

  const auto before = std::chrono::steady_clock::now();
  const eng::VoiceId music = mixer->Play({.clip = slow, .group = eng::AudioGroup::Music, .loop = true});
  const eng::VoiceId stopped = mixer->Play({.clip = dropped, .loop = true});
  // release is still false here, so Play has returned before either clip had samples.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500));
  ASSERT_NE(music, 0u);
  EXPECT_NE(music, stopped);
  EXPECT_TRUE(mixer->IsPlaying(music));  // waiting counts as playing: nobody starts it twice
  mixer->SetVolume(music, 0.5f);
  mixer->Stop(stopped);
  EXPECT_FALSE(mixer->IsPlaying(stopped));

  // Lets both makers finish, so the stopped voice's clip can also become ready and must still not
  // start.
  release = true;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!slow->ready() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Called after the clip is ready, to give the mixer its chance to start the waiting voice.
  mixer->Update(1.0f / 60);
  EXPECT_TRUE(mixer->IsPlaying(music));  // now on a real channel, looping
  EXPECT_FALSE(mixer->IsPlaying(stopped));
  mixer->Stop(music);
  EXPECT_FALSE(mixer->IsPlaying(music));
}

// Each pass destroys its mixer at the end of the loop body with a 0.5 s voice just started, so
// closing has to cope with that and leave SDL audio able to open again.
TEST(SdlMixerBackend, ReopensAfterClosing) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  for (int i = 0; i < 2; ++i) {
    auto mixer = eng::platform::OpenSdlMixer();
    ASSERT_NE(mixer, nullptr);
    EXPECT_NE(mixer->Play({.clip = Tone("t", 0.5f, 1)}), 0u);
  }
}

TEST(SdlMixerBackend, FallsBackToSilenceWithOneLogLineWhenNoDeviceOpens) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
  // In place before the backend opens, so that the fallback's message is captured.
  eng::log::Capture log;
  auto backend = eng::platform::OpenMixerBackend();
  ASSERT_NE(backend, nullptr);
  EXPECT_EQ(backend->name(), "silent");
  EXPECT_TRUE(log.Contains("no sound device"));
  EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 1);
  // The silent backend still gives out a real id, so callers can't mistake it for a refused
  // request.
  EXPECT_NE(backend->Play({.clip = Tone("t", 0.5f, 1)}), 0u);
}

}  // namespace
