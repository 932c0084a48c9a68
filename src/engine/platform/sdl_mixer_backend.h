#pragma once
// The SDL backend: a sound card fed by the game's own mixer (MixingBackend) from SDL's audio
// thread, 44100 Hz stereo 16-bit. Opening needs a device; SDL_AUDIODRIVER=dummy gives one that
// plays nothing but pulls samples as a sound card would, and SDL_AUDIODRIVER=disk writes them to
// SDL_DISKAUDIOFILE.

#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace eng::platform {

/// The SDL mixer at 44100 Hz stereo, or null (and the reason in `error`) when no device opens.
std::unique_ptr<AudioBackend> OpenSdlMixer(std::string* error = nullptr);

/// The SDL mixer when a device opens; otherwise the silent backend, after one line in the log.
std::unique_ptr<AudioBackend> OpenMixerBackend();

}  // namespace eng::platform
