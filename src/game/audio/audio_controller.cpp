#include "game/audio/audio_controller.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/state/game_manager.h"

namespace game {

void AudioController::Awake() {
  if (AudioController* live = Instance(); live && live != this) {
    // A later scene's copy: the first one already plays the music and the cues.
    engine().Destroy(gameObject());
    return;
  }
  instance_ = eng::Handle<AudioController>(this);
  engine().DontDestroyOnLoad(gameObject());
}

void AudioController::Cue(const eng::AudioClipRef& clip) {
  if (GameManager::key_sound != 1) return;
  StartRoutine("PlaySound", PlaySound(clip));
}

eng::Routine AudioController::PlaySound(eng::AudioClipRef clip) {
  if (!clip) {
    eng::log::Error("audio: a cue has no clip on \"", gameObject().name(), "\"");
    co_return;
  }
  eng::GameObject& holder = engine().CreateObject("Audio: " + clip->name());
  eng::AudioSource& source = holder.AddComponent<eng::AudioSource>();
  source.clip = clip;
  source.PlayOneShot(clip);
  const eng::Handle<eng::GameObject> alive(holder);
  co_await eng::Wait(clip->length());
  if (eng::GameObject* o = alive.get()) engine().Destroy(*o);
}

}  // namespace game
