// The game's mixer, offline: the limiter holds every sample under its ceiling without stepping
// the gain and leaves quiet sound untouched; voices pan, pitch and end on time; a stop fades
// out instead of cutting; the offline backend records what a sound card would play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/limiter.h"
#include "engine/audio/mixer.h"
#include "engine/audio/mixing_backend.h"

namespace {

constexpr int kRate = eng::Mixer::kSampleRate;

// A held level, so every change seen in the output is the mixer's own doing.
eng::AudioClipRef Held(float level, float seconds, int channels = 1) {
  const auto frames = static_cast<std::size_t>(seconds * kRate);
  return eng::AudioClip::FromFloat("held", channels, std::vector<float>(frames * static_cast<std::size_t>(channels), level));
}

std::vector<std::int16_t> Render(eng::Mixer& mixer, float seconds) {
  std::vector<std::int16_t> out(static_cast<std::size_t>(seconds * kRate) * 2);
  for (std::size_t at = 0; at < out.size(); at += 1024 * 2) {  // in device-sized blocks
    const std::size_t n = std::min<std::size_t>(1024 * 2, out.size() - at);
    mixer.Render(std::span<std::int16_t>(out).subspan(at, n));
  }
  return out;
}

TEST(Limiter, HoldsEveryPeakUnderTheCeilingWithoutSteppingAndPassesQuietSound) {
  eng::Limiter limiter;
  const float ceiling = std::pow(10.0f, eng::LimiterDef{}.ceilingDb / 20.0f);
  std::vector<float> s(static_cast<std::size_t>(kRate) * 2);
  for (std::size_t i = 0; i < s.size() / 2; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float level = t > 0.2f && t < 0.4f ? 2.0f : 0.1f;  // a burst 6 dB over full scale
    s[2 * i] = s[2 * i + 1] = level * std::sin(2 * 3.14159265f * 220 * t);
  }
  const std::vector<float> in = s;
  limiter.Process(s);
  float peak = 0, largestGainStep = 0;
  auto gainAt = [&](std::size_t i) { return s[2 * i] / in[2 * (i - limiter.latency())]; };
  for (std::size_t i = limiter.latency() + 1; i < s.size() / 2; ++i) {
    peak = std::max(peak, std::abs(s[2 * i]));
    // The gain from one sample to the next, where both are far enough from a zero to tell.
    if (std::abs(in[2 * (i - limiter.latency())]) > 0.05f && std::abs(in[2 * (i - 1 - limiter.latency())]) > 0.05f)
      largestGainStep = std::max(largestGainStep, std::abs(gainAt(i) - gainAt(i - 1)));
  }
  EXPECT_LE(peak, ceiling + 1e-6f);
  EXPECT_LT(largestGainStep, 0.02f);
  // Quiet before the burst: only delayed.
  for (std::size_t i = limiter.latency(); i < static_cast<std::size_t>(0.1f * kRate); ++i)
    ASSERT_FLOAT_EQ(s[2 * i], in[2 * (i - limiter.latency())]);
  EXPECT_GT(limiter.gain(), 0.99f) << "recovered over the release";
}

TEST(Mixer, PansMonoVoicesWithEqualPowerAndBalancesStereo) {
  struct Case {
    float pan, left, right;
  };
  const float half = std::sqrt(0.5f);
  for (const Case c : {Case{-1, 1, 0}, Case{0, half, half}, Case{1, 0, 1}}) {
    eng::Mixer mixer;
    mixer.Start(1, {.clip = Held(0.25f, 1), .pan = c.pan}, 1);
    const auto out = Render(mixer, 0.1f);
    EXPECT_NEAR(out[2000] / 32767.0f, 0.25f * c.left, 2e-3f) << c.pan;
    EXPECT_NEAR(out[2001] / 32767.0f, 0.25f * c.right, 2e-3f) << c.pan;
  }
  eng::Mixer mixer;
  mixer.Start(1, {.clip = Held(0.25f, 1, 2), .pan = 0.5f}, 1);
  const auto out = Render(mixer, 0.1f);
  EXPECT_NEAR(out[2000] / 32767.0f, 0.125f, 2e-3f);
  EXPECT_NEAR(out[2001] / 32767.0f, 0.25f, 2e-3f);
}

TEST(Mixer, APitchedVoiceEndsSoonerAndAStopFadesOverMilliseconds) {
  eng::Mixer mixer;
  mixer.Start(1, {.clip = Held(0.25f, 0.2f), .pitch = 2}, 1);
  Render(mixer, 0.09f);
  EXPECT_TRUE(mixer.IsPlaying(1));
  Render(mixer, 0.02f);
  EXPECT_FALSE(mixer.IsPlaying(1)) << "twice as fast: 0.1 s";

  mixer.Start(2, {.clip = Held(0.25f, 1)}, 1);
  Render(mixer, 0.1f);
  mixer.Stop(2);
  EXPECT_FALSE(mixer.IsPlaying(2));  // stopped at once for its owner ...
  const auto out = Render(mixer, 0.05f);
  // ... while the sound falls away over at least 5 ms, never by a step.
  std::size_t fade = 0;
  for (std::size_t i = 0; i + 1 < out.size() / 2; ++i) {
    EXPECT_LE(std::abs(out[2 * i] - out[2 * i + 2]), 40) << i;
    if (out[2 * i] > 0) fade = i + 1;
  }
  EXPECT_GE(fade, static_cast<std::size_t>(0.005f * kRate));
  EXPECT_EQ(out[out.size() - 2], 0);
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(OfflineMixBackend, RecordsAsTheFramesPassWhatTheMixerPlays) {
  eng::OfflineMixBackend backend;
  const eng::VoiceId v = backend.Play({.clip = Held(0.25f, 1), .pan = -1});
  for (int frame = 0; frame < 30; ++frame) backend.Update(1 / 60.f);
  EXPECT_NEAR(backend.seconds(), 0.5, 1e-3);
  ASSERT_EQ(backend.starts().size(), 1u);
  EXPECT_EQ(backend.starts()[0].clip, "held");
  EXPECT_EQ(backend.starts()[0].def.pan, -1);
  EXPECT_GT(backend.recording()[4000], 8000);  // left
  EXPECT_EQ(backend.recording()[4001], 0);     // right
  backend.SetVolume(v, 0.5f);
  backend.SetGroupVolume(eng::AudioGroup::Effects, 50);
  for (int frame = 0; frame < 6; ++frame) backend.Update(1 / 60.f);
  EXPECT_NEAR(backend.recording()[backend.recording().size() - 2] / 32767.0f, 0.25f * 0.25f, 2e-3f);
}

}  // namespace
