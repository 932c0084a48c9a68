/*
 * Resamples, pans and sums voices into one float bus per group, then scales the buses onto a
 * master bus, limits it and rounds to 16 bits. Start fixes a voice's step and pan; later calls
 * change just its gain target and stopping flag, and the gain follows frame by frame inside
 * Render. A voice leaves the list only in Render, when its clip runs out or its fade after a stop
 * reaches zero.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kFromInt16 = 1.0f / 32768.0f;

// Moves `gain` towards `target` by at most `step`.
float Approach(float gain, float target, float step) {
  // The min and max land exactly on the target, so a fade does reach zero and MixVoice can end the
  // voice.
  if (gain < target) return std::min(target, gain + step);
  return std::max(target, gain - step);
}

}  // namespace

// The ramp step is per output frame: 0.008 s is 352.8 frames, so a full swing from 0 to 1 takes
// 353 steps.
Mixer::Mixer(const MixerDef& def)
    : master_(std::pow(10.0f, def.masterDb / 20.0f)),
      rampStep_(1.0f / (kFadeSeconds * static_cast<float>(kSampleRate))),
      limiter_(def.limiter) {
  voices_.reserve(64);
}

Mixer::Voice* Mixer::Find(VoiceId id) {
  // Fading voices are skipped, so a late SetGain cannot raise one again and IsPlaying turns false
  // at the stop.
  for (Voice& v : voices_)
    if (v.id == id && !v.stopping) return &v;
  return nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const { return const_cast<Mixer*>(this)->Find(id); }

void Mixer::Start(VoiceId id, const VoiceDef& def, float gain) {
  if (!def.clip || def.clip->frames() == 0) return;
  Voice v;
  v.id = id;
  v.clip = def.clip;
  v.pcm = def.clip->samples();
  v.frames = def.clip->frames();
  v.channels = def.clip->channels();
  v.group = def.group;
  v.loop = def.loop;
  // Clip frames per output frame: a 22050 Hz clip at pitch 2 gives 2 x 22050 / 44100 = 1.
  v.step = std::clamp(def.pitch, 0.25f, 4.0f) * static_cast<double>(def.clip->sampleRate()) / kSampleRate;
  // The clip starts at silence, so the voice may start at its level.
  v.gain = v.target = std::clamp(gain, 0.0f, 1.0f);
  const float pan = std::clamp(def.pan, -1.0f, 1.0f);
  if (v.channels == 1) {  // equal power: as loud anywhere across the field
    // Pan -1..1 maps to 0..pi/2; the centre gives pi/4, about 0.707 a side, whose squares sum to
    // 1.
    const float angle = (pan + 1.0f) * 0.25f * kPi;
    v.left = std::cos(angle);
    v.right = std::sin(angle);
  } else {
    // Stereo keeps its near side whole and turns down the far one: pan 0.5 gives left 0.5, right
    // 1.
    v.left = std::min(1.0f, 1.0f - pan);
    v.right = std::min(1.0f, 1.0f + pan);
  }
  voices_.push_back(std::move(v));
}

void Mixer::Stop(VoiceId id) {
  if (Voice* v = Find(id)) {
    v->stopping = true;
    v->target = 0;
  }
}

void Mixer::StopAll() {
  for (Voice& v : voices_) {
    v.stopping = true;
    v.target = 0;
  }
}

bool Mixer::IsPlaying(VoiceId id) const { return Find(id) != nullptr; }

void Mixer::SetGain(VoiceId id, float gain) {
  if (Voice* v = Find(id)) v->target = std::clamp(gain, 0.0f, 1.0f);
}

void Mixer::SetGroupGain(AudioGroup group, float gain) {
  groupTarget_[static_cast<std::size_t>(group)] = std::clamp(gain, 0.0f, 1.0f);
}

bool Mixer::MixVoice(Voice& v, std::span<float> bus, std::size_t frames) {
  const std::size_t ch = static_cast<std::size_t>(v.channels);
  const double end = static_cast<double>(v.frames);
  for (std::size_t i = 0; i < frames; ++i) {
    if (v.position >= end) {
      if (!v.loop) return false;
      // The overshoot is kept so a loop stays in time: position 101.5 in a 100-frame clip becomes
      // 1.5. The remainder also covers a step longer than the clip.
      v.position = std::fmod(v.position, end);
    }
    v.gain = Approach(v.gain, v.target, rampStep_);
    if (v.stopping && v.gain <= 0) return false;
    const std::size_t at = static_cast<std::size_t>(v.position);
    const float frac = static_cast<float>(v.position - static_cast<double>(at));
    std::size_t next = at + 1;
    const bool past = next >= v.frames;
    // After the last frame a loop blends towards its first frame, and a single play towards
    // silence.
    if (past) next = 0;
    float l, r;
    {
      const float a = v.pcm[at * ch] * kFromInt16;
      const float b = past && !v.loop ? 0.0f : v.pcm[next * ch] * kFromInt16;
      l = a + (b - a) * frac;
    }
    if (ch == 2) {
      const float a = v.pcm[at * ch + 1] * kFromInt16;
      const float b = past && !v.loop ? 0.0f : v.pcm[next * ch + 1] * kFromInt16;
      r = a + (b - a) * frac;
    } else {
      r = l;
    }
    bus[2 * i] += v.gain * v.left * l;
    bus[2 * i + 1] += v.gain * v.right * r;
    v.position += v.step;
  }
  return true;
}

void Mixer::Render(std::span<std::int16_t> stereo) {
  const std::size_t frames = stereo.size() / 2;
  for (auto& bus : buses_) {
    if (bus.size() < frames * 2) bus.resize(frames * 2);
    std::fill(bus.begin(), bus.begin() + static_cast<std::ptrdiff_t>(frames * 2), 0.0f);
  }
  for (std::size_t i = 0; i < voices_.size();) {
    Voice& v = voices_[i];
    if (MixVoice(v, buses_[static_cast<std::size_t>(v.group)], frames)) {
      ++i;
    } else {
      // The last voice fills the gap, and i stays put so that the moved voice is mixed too.
      v = std::move(voices_.back());
      voices_.pop_back();
    }
  }
  // The buses meet on the master bus, each at its group gain.
  std::span<float> master(buses_[0].data(), frames * 2);
  for (std::size_t i = 0; i < frames; ++i) {
    float l = 0, r = 0;
    for (std::size_t g = 0; g < buses_.size(); ++g) {
      groupGain_[g] = Approach(groupGain_[g], groupTarget_[g], rampStep_);
      l += groupGain_[g] * buses_[g][2 * i];
      r += groupGain_[g] * buses_[g][2 * i + 1];
    }
    // The master shares the first bus's storage, so it is written only after this frame has been
    // read from each bus.
    master[2 * i] = master_ * l;
    master[2 * i + 1] = master_ * r;
  }
  limiter_.Process(master);
  for (std::size_t i = 0; i < frames * 2; ++i) stereo[i] = AudioClip::ToInt16(master[i]);
}

}  // namespace eng
