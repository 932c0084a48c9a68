/*
 * Plays the game's mixed sound through an SDL audio device, or falls back to a silent backend when
 * none opens. OpenSdlMixer starts the audio subsystem, then builds the backend and opens its
 * device; from there SDL calls Fill on its own thread whenever it needs samples.
 */
#include "engine/platform/sdl_mixer_backend.h"

#include <SDL.h>

#include "engine/audio/mixing_backend.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"

namespace eng::platform {
namespace {

constexpr Uint16 kBufferFrames = 1024;  // ~23 ms of latency

class SdlMixerBackend final : public MixingBackend {
 public:
  SdlMixerBackend() = default;
  ~SdlMixerBackend() override {
    if (device_) SDL_CloseAudioDevice(device_);  // the callback ends before the mixer goes
    // Balances the SDL_InitSubSystem in OpenSdlMixer, so an instance may only be created after
    // that call has succeeded.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  std::string_view name() const override { return "sdl_mixer"; }

  bool Open(std::string* error) {
    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &SdlMixerBackend::Fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts for a device that wants another format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
      if (error) *error = std::string("SDL_OpenAudioDevice: ") + SDL_GetError();
      return false;
    }
    // SDL opens devices paused; the callback starts pulling samples only after this.
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

 private:
  static void SDLCALL Fill(void* self, Uint8* stream, int bytes) {
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    // SDL counts bytes and Render takes single samples, left and right counted separately: 1024
    // stereo frames are 4096 bytes, or 2048 samples.
    static_cast<SdlMixerBackend*>(self)->Render({out, static_cast<std::size_t>(bytes) / sizeof(std::int16_t)});
  }

  SDL_AudioDeviceID device_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenSdlMixer(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("SDL audio: ") + SDL_GetError();
    return nullptr;
  }
  auto backend = std::make_unique<SdlMixerBackend>();
  if (!backend->Open(error)) return nullptr;  // its destructor quits the subsystem
  return backend;
}

std::unique_ptr<AudioBackend> OpenMixerBackend() {
  std::string error;
  if (auto mixer = OpenSdlMixer(&error)) return mixer;
  log::Info("audio: no sound device (", error, "); playing silently");
  return std::make_unique<SilentAudioBackend>();
}

}  // namespace eng::platform
