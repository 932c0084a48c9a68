/*
 * Playback here is bookkeeping on one list: Play appends a voice, Update moves it on, and Stop or
 * reaching the end erases it. The other calls search that list by id, so setters given an ended
 * voice's id do nothing.
 */
#include "engine/audio/silent_audio_backend.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {

SilentAudioBackend::SilentAudioBackend() { voices_.reserve(64); }

VoiceId SilentAudioBackend::Play(const VoiceDef& def) {
  // Update dereferences the clip unchecked, so a voice without one must not enter the list.
  if (!def.clip) return 0;
  Voice v;
  v.id = NewVoiceId();
  v.clip = def.clip;
  v.group = def.group;
  v.loop = def.loop;
  v.muted = def.muted;
  v.volume = def.volume;
  v.pan = def.pan;
  v.pitch = def.pitch;
  voices_.push_back(std::move(v));
  ++playCount_;
  return voices_.back().id;
}

void SilentAudioBackend::Stop(VoiceId voice) {
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; }),
                voices_.end());
}

// The pointer is into the vector, so adding or erasing voices can invalidate it.
const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) const {
  for (const Voice& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

SilentAudioBackend::Voice* SilentAudioBackend::FindMutable(VoiceId voice) {
  return const_cast<Voice*>(std::as_const(*this).Find(voice));
}

void SilentAudioBackend::SetMuted(VoiceId voice, bool muted) {
  if (Voice* v = FindMutable(voice)) v->muted = muted;
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (Voice* v = FindMutable(voice)) v->volume = volume;
}

float SilentAudioBackend::Gain(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? EffectiveGain(v->group, v->volume, v->muted) : 0.0f;
}

void SilentAudioBackend::Update(float realSeconds) {
  if (realSeconds <= 0) return;
  for (Voice& v : voices_) {
    v.position += realSeconds * v.pitch;
    v.played += realSeconds;
    const double length = v.clip->length();
    // Wrapping keeps the overshoot: 1.5 s plus 1 s in a 2 s loop gives 0.5 s. The length test
    // avoids fmod by zero, which yields NaN.
    if (v.loop && length > 0) v.position = std::fmod(v.position, length);
  }
  // Pitch shortens a one-shot's life: 1 s at pitch 2 ends after 0.5 s.
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [](const Voice& v) { return !v.loop && v.position >= v.clip->length(); }),
                voices_.end());
}

}  // namespace eng
