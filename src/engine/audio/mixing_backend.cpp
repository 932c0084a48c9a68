/*
 * Guards one mixer with a mutex, so that the game thread can change voices while another thread
 * calls Render. Play starts a ready clip at once and parks an unready one in pending_, from which
 * Update starts it when its samples have come. live_ holds each started voice's volume and mute
 * apart, because the mixer has a single gain per voice. The offline variant renders from its own
 * Update, as many frames as the elapsed time calls for, into a recording.
 */
#include "engine/audio/mixing_backend.h"

#include <algorithm>
#include <cmath>

namespace eng {

MixingBackend::MixingBackend(const MixerDef& def) : mixer_(def) {
  live_.reserve(64);
  OnGroupVolumeChanged();
}

MixingBackend::Settings* MixingBackend::FindPending(VoiceId voice) {
  for (Settings& s : pending_)
    if (s.voice == voice) return &s;
  return nullptr;
}

MixingBackend::Settings* MixingBackend::FindLive(VoiceId voice) {
  for (Settings& s : live_)
    if (s.voice == voice) return &s;
  return nullptr;
}

// The caller must hold mutex_. A muted voice still starts, at gain 0, so its position moves on and
// unmuting joins the sound midway.
void MixingBackend::StartLocked(const Settings& s) {
  mixer_.Start(s.voice, s.def, s.def.muted ? 0.0f : std::clamp(s.def.volume, 0.0f, 1.0f));
  // Room is made from voices that ended, so the list stays as long as what sounds.
  std::erase_if(live_, [this](const Settings& l) { return !mixer_.IsPlaying(l.voice); });
  Settings kept = s;
  kept.def.clip = nullptr;  // the mixer keeps the clip while it plays
  live_.push_back(std::move(kept));
}

VoiceId MixingBackend::Play(const VoiceDef& def) {
  if (!def.clip) return 0;
  const VoiceId id = NewVoiceId();
  const std::lock_guard lock(mutex_);
  // Reading an unready clip would wait for its worker with the lock held, and Render would wait
  // too.
  if (!def.clip->ready()) {
    pending_.push_back({id, def});
    return id;
  }
  StartLocked({id, def});
  return id;
}

void MixingBackend::Stop(VoiceId voice) {
  const std::lock_guard lock(mutex_);
  std::erase_if(pending_, [voice](const Settings& s) { return s.voice == voice; });
  // The entry in live_ stays until a later start clears it; settings sent to it change nothing
  // audible, as the mixer no longer finds the voice.
  mixer_.Stop(voice);
}

void MixingBackend::StopAll() {
  const std::lock_guard lock(mutex_);
  pending_.clear();
  live_.clear();
  mixer_.StopAll();
}

bool MixingBackend::IsPlaying(VoiceId voice) const {
  const std::lock_guard lock(mutex_);
  for (const Settings& s : pending_)
    if (s.voice == voice) return true;
  return mixer_.IsPlaying(voice);
}

void MixingBackend::SetMuted(VoiceId voice, bool muted) {
  const std::lock_guard lock(mutex_);
  if (Settings* p = FindPending(voice)) p->def.muted = muted;
  if (Settings* l = FindLive(voice)) {
    l->def.muted = muted;
    mixer_.SetGain(voice, muted ? 0.0f : l->def.volume);
  }
}

void MixingBackend::SetVolume(VoiceId voice, float volume) {
  volume = std::clamp(volume, 0.0f, 1.0f);
  const std::lock_guard lock(mutex_);
  if (Settings* p = FindPending(voice)) p->def.volume = volume;
  if (Settings* l = FindLive(voice)) {
    // Stored even while muted, so unmuting brings back the latest volume.
    l->def.volume = volume;
    mixer_.SetGain(voice, l->def.muted ? 0.0f : volume);
  }
}

void MixingBackend::Update(float /*realSeconds*/) {
  if (pending_.empty()) return;  // read on the game thread only, as are its writers
  for (std::size_t i = 0; i < pending_.size();) {
    if (!pending_[i].def.clip->ready()) {
      ++i;
      continue;
    }
    (void)pending_[i].def.clip->samples();  // on this thread, before the device reads them
    const std::lock_guard lock(mutex_);
    // Copied before the erase, which would leave a reference pointing at another entry. The next
    // entry moves into slot i, so i is not advanced.
    const Settings s = pending_[i];
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    StartLocked(s);
  }
}

void MixingBackend::Render(std::span<std::int16_t> stereo) {
  const std::lock_guard lock(mutex_);
  mixer_.Render(stereo);
}

void MixingBackend::OnGroupVolumeChanged() {
  const std::lock_guard lock(mutex_);
  for (int g = 0; g < kAudioGroupCount; ++g) {
    const auto group = static_cast<AudioGroup>(g);
    mixer_.SetGroupGain(group, static_cast<float>(GroupVolume(group)) / 100.0f);
  }
}

VoiceId OfflineMixBackend::Play(const VoiceDef& def) {
  const VoiceId id = MixingBackend::Play(def);
  if (id) starts_.push_back({seconds() + owed_ / Mixer::kSampleRate, def.clip->name(), def});
  return id;
}

void OfflineMixBackend::Update(float realSeconds) {
  // Clips that became ready start first, so they sound in the stretch rendered below.
  MixingBackend::Update(realSeconds);
  if (realSeconds <= 0) return;
  // The fraction of a frame carries over: 1/64 s is 689.0625 frames, so 689 are rendered and
  // 0.0625 is owed, which adds one frame every 16 such updates.
  owed_ += static_cast<double>(realSeconds) * Mixer::kSampleRate;
  const auto frames = static_cast<std::size_t>(owed_);
  owed_ -= static_cast<double>(frames);
  const std::size_t from = recording_.size();
  recording_.resize(from + frames * 2);
  Render(std::span<std::int16_t>(recording_).subspan(from));
}

}  // namespace eng
