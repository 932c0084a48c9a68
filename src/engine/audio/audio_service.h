#pragma once
// AudioService: the engine's way to its mixer (the SDL mixer, or the silent backend headless) and
// the registry of clips by name that content builders pick from.
//
//   eng::AudioService::Install(engine, platform::OpenMixerBackend());  // the platform, at start
//   eng::AudioService::Of(engine).backend().SetGroupVolume(eng::AudioGroup::Music, 80);

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_backend.h"
#include "engine/core/engine.h"

namespace eng {

class AudioService final : public EngineService, public EngineSystem {
 public:
  AudioService(Engine& engine, std::unique_ptr<AudioBackend> backend);
  ~AudioService() override;
  AudioService(const AudioService&) = delete;
  AudioService& operator=(const AudioService&) = delete;

  /// Makes `backend` the engine's mixer (replacing any before it; their voices stop).
  static AudioService& Install(Engine& engine, std::unique_ptr<AudioBackend> backend);
  /// The engine's audio; installs the silent backend on first use when none was installed.
  static AudioService& Of(Engine& engine);
  /// The engine's audio, or null when none was installed.
  static AudioService* Find(const Engine& engine);

  AudioBackend& backend() { return *backend_; }

  /// Adds (or replaces) a clip under its name.
  void AddClip(AudioClipRef clip);
  /// The clip named `name`, or null.
  AudioClipRef Clip(std::string_view name) const;
  std::size_t clipCount() const { return clips_.size(); }

  /// Each frame: the backend advances by the frame's real (unscaled) length.
  void Update(const Time& time) override;

 private:
  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  std::map<std::string, AudioClipRef, std::less<>> clips_;
};

}  // namespace eng
