/*
 * Finds the battle's audio object by its tag and reads the sound controller from a handle whose
 * object may be gone.
 */
#include "game/battle/audio_object.h"

#include <vector>

#include "game/audio/audio_controller.h"

namespace game {

eng::GameObject* FindAudioObject(eng::Engine& engine) {
  eng::GameObject* first = engine.FindWithTag("Audio");
  if (!first || !first->isDestroying()) return first;
  // The full search runs only when the first match is already being destroyed.
  std::vector<eng::GameObject*> all;
  engine.FindGameObjectsWithTag("Audio", all);
  for (eng::GameObject* o : all)
    if (!o->isDestroying()) return o;
  return nullptr;
}

AudioController* AudioControllerOf(const eng::Handle<eng::GameObject>& audio) {
  eng::GameObject* o = audio.get();
  return o ? o->GetComponent<AudioController>() : nullptr;
}

}  // namespace game
