#pragma once
// The SDL2_mixer backend: every voice is a mixer channel playing a chunk made from the clip's PCM
// (looped chunks carry the music). Opening the mixer needs a device; SDL_AUDIODRIVER=dummy gives
// one that plays nothing but runs the mixer as a sound card would.

#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace eng::platform {

/// The SDL mixer at 44100 Hz stereo, or null (and the reason in `error`) when no device opens.
std::unique_ptr<AudioBackend> OpenSdlMixer(std::string* error = nullptr);

/// The SDL mixer when a device opens; otherwise the silent backend, after one line in the log.
std::unique_ptr<AudioBackend> OpenMixerBackend();

}  // namespace eng::platform
