#pragma once
// Writes a clip as a 16-bit PCM WAV file, for people to listen to what the game synthesizes.

#include <string>

#include "engine/audio/audio_clip.h"

namespace content {

/// False when the file cannot be written.
bool WriteWav(const std::string& path, const eng::AudioClip& clip);

}  // namespace content
