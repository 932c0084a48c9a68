#pragma once
// The battle's way to the sound controller: the live object tagged "Audio" (a later scene's
// copy, already on its way out, is skipped).

#include "engine/core/engine.h"

namespace game {

class AudioController;

/// The live object tagged "Audio", or null.
eng::GameObject* FindAudioObject(eng::Engine& engine);
/// The sound controller on `audio`, or null when the object is gone or carries none.
AudioController* AudioControllerOf(const eng::Handle<eng::GameObject>& audio);

}  // namespace game
