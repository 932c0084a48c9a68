/*
 * Ties one mixer to an engine. Construction registers the service for per-frame updates, and
 * destruction unregisters it before stopping its voices. Of falls back to a silent mixer when the
 * engine has none, while Find only looks.
 */
#include "engine/audio/audio_service.h"

#include "engine/audio/silent_audio_backend.h"

namespace eng {

// A null backend becomes the silent one, so backend_ always points at a mixer and is used
// unchecked.
AudioService::AudioService(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine), backend_(backend ? std::move(backend) : std::make_unique<SilentAudioBackend>()) {
  engine_.AddSystem(this);
}

AudioService::~AudioService() {
  engine_.RemoveSystem(this);
  backend_->StopAll();
}

AudioService& AudioService::Install(Engine& engine, std::unique_ptr<AudioBackend> backend) {
  // The new service starts with an empty clip map: clips added to the old one are not carried
  // over.
  if (AudioService* old = Find(engine)) old->backend_->StopAll();
  return engine.Provide(std::make_unique<AudioService>(engine, std::move(backend)));
}

AudioService& AudioService::Of(Engine& engine) {
  if (AudioService* s = Find(engine)) return *s;
  return Install(engine, std::make_unique<SilentAudioBackend>());
}

AudioService* AudioService::Find(const Engine& engine) { return engine.Service<AudioService>(); }

void AudioService::AddClip(AudioClipRef clip) {
  if (!clip) return;
  std::string key = clip->name();
  clips_[std::move(key)] = std::move(clip);
}

AudioClipRef AudioService::Clip(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

void AudioService::Update(const Time& time) { backend_->Update(time.unscaledDeltaTime()); }

}  // namespace eng
