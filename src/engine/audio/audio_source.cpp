/*
 * Turns one component's play, stop, mute and volume calls into calls on the engine's mixer, which
 * knows sounds by voice id. The source holds one id for its main clip and a list of ids with
 * scales for one-shots, and the setters walk both so that sounding voices follow. Starting a sound
 * goes through Backend(), which brings in the silent mixer when none is installed; Stop, isPlaying
 * and the setters use Find and accept that there may be no service.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_service.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace eng {

AudioBackend* AudioSource::Backend() const { return &AudioService::Of(engine()).backend(); }

void AudioSource::Play() {
  if (!clip || !isActiveAndEnabled()) return;
  AudioBackend* b = Backend();
  if (main_) b->Stop(main_);
  main_ = b->Play({.clip = clip, .group = group, .loop = loop, .volume = volume_, .muted = mute_, .pan = pan, .pitch = pitch});
}

void AudioSource::PlayOneShot(AudioClipRef oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  // Ended one-shots are dropped before a new one is added, so the list grows only with sounds that
  // overlap.
  PruneFinished();
  const VoiceId v = Backend()->Play({.clip = std::move(oneShot), .group = group, .loop = false,
                                     .volume = volume_ * volumeScale, .muted = mute_, .pan = pan, .pitch = pitch});
  // The scale is kept so that setVolume can work out the product again: volume 0.5 with scale 0.4
  // sounds at 0.2.
  if (v) oneShots_.push_back({v, volumeScale});
}

void AudioSource::Stop() {
  AudioService* service = AudioService::Find(engine());
  if (service) {
    if (main_) service->backend().Stop(main_);
    for (const OneShot& s : oneShots_) service->backend().Stop(s.voice);
  }
  main_ = 0;
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  AudioService* service = AudioService::Find(engine());
  if (!service) return false;
  const AudioBackend& b = service->backend();
  if (main_ && b.IsPlaying(main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [&b](const OneShot& s) { return b.IsPlaying(s.voice); });
}

void AudioSource::setMute(bool mute) {
  mute_ = mute;
  AudioService* service = AudioService::Find(engine());
  if (!service) return;
  if (main_) service->backend().SetMuted(main_, mute);
  for (const OneShot& s : oneShots_) service->backend().SetMuted(s.voice, mute);
}

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  AudioService* service = AudioService::Find(engine());
  if (!service) return;
  if (main_) service->backend().SetVolume(main_, volume_);
  for (const OneShot& s : oneShots_) service->backend().SetVolume(s.voice, volume_ * s.scale);
}

void AudioSource::PruneFinished() {
  AudioBackend* b = Backend();
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                 [b](const OneShot& s) { return !b->IsPlaying(s.voice); }),
                  oneShots_.end());
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace eng
