/*
 * Plays cues through a pool of reusable voices held in `voices_`. A cue passes the setting check
 * in Cue, then PlaySound wakes an idle voice, builds one, or restarts a busy one; Update counts
 * the playing voices down and hides them when their time is up. WarmVoices fills the pool ahead of
 * time.
 */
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

// The only check of the sound setting: PlaySound called directly sounds whatever `key_sound` is.
void AudioController::Cue(const eng::AudioClipRef& clip) {
  if (GameManager::key_sound != 1) return;
  PlaySound(clip);
}

// The returned reference points into `voices_` and holds only until the next call, which may erase
// or move entries.
AudioController::Voice& AudioController::NewVoice(const eng::AudioClipRef& clip, bool idle) {
  eng::GameObject& holder = engine().CreateObject("Audio: " + clip->name());
  if (idle) holder.SetActive(false);  // its source wakes at its first cue
  eng::AudioSource& source = holder.AddComponent<eng::AudioSource>();
  // Objects of a scene that went are dropped here rather than kept as dead entries.
  std::erase_if(voices_, [](const Voice& v) { return !v.holder || !v.source; });
  return voices_.emplace_back(Voice{eng::Handle<eng::GameObject>(holder), eng::Handle<eng::AudioSource>(&source), clip.get()});
}

void AudioController::WarmVoices() {
  for (const AudioCue& cue : kAudioCues) {
    const eng::AudioClipRef& clip = this->*cue.clip;
    if (!clip) continue;
    // Only voices whose object still exists count, so a repeated call tops the pool up instead of
    // doubling it.
    int have = 0;
    for (const Voice& v : voices_)
      if (v.clip == clip.get() && v.holder && v.source) ++have;
    for (; have < kVoicesPerClip; ++have) {
      NewVoice(clip, true).source->clip = clip;
    }
  }
}

void AudioController::PlaySound(const eng::AudioClipRef& clip) {
  if (!clip) {
    eng::log::Error("audio: a cue has no clip on \"", gameObject().name(), "\"");
    return;
  }
  Voice* voice = nullptr;
  Voice* nearestEnd = nullptr;
  int ofClip = 0;
  for (Voice& v : voices_) {
    if (v.clip != clip.get() || !v.holder || !v.source) continue;  // a scene load took it
    ++ofClip;
    if (!v.sounding) {
      voice = &v;
      break;
    }
    if (!nearestEnd || v.secondsLeft < nearestEnd->secondsLeft) nearestEnd = &v;
  }
  // Reached with no idle voice, so `ofClip` is the full count. With three voices at 0.4, 0.1 and
  // 0.7 seconds left, the one at 0.1 is stopped and starts again.
  if (!voice && ofClip >= kVoicesPerClip && nearestEnd) {
    voice = nearestEnd;
    voice->source->Stop();
  } else if (!voice) {
    voice = &NewVoice(clip, false);
  } else {
    voice->holder->SetActive(true);
  }
  voice->source->clip = clip;
  voice->source->PlayOneShot(clip);
  voice->secondsLeft = clip->length();
  voice->sounding = true;
}

void AudioController::Update() {
  const float dt = engine().time().deltaTime();
  for (Voice& v : voices_) {
    if (!v.sounding) continue;
    if (!v.holder || !v.source) {
      v.sounding = false;
      continue;
    }
    // A 0.5 second clip with frames of 0.25 reaches exactly 0 on the second frame and is hidden
    // then.
    v.secondsLeft -= dt;
    if (v.secondsLeft > 0) continue;
    v.sounding = false;
    v.holder->SetActive(false);  // stops the voice, as destroying the object did
  }
}

}  // namespace game
