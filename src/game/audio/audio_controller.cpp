/*
 * Turns cue requests into sounding voices drawn from a small pool kept for each clip. A cue takes
 * the pan left by At, checks the sound setting and goes to PlaySound, which drops repeats that
 * come too soon, varies pitch and gain, and picks an idle, stolen or new voice. Hurts take their
 * own path, where a rapid run becomes one looped burn. Update then hides voices whose time has run
 * out and ends the burn once hurts stop renewing it. Retrigger and hurt gaps are measured in
 * unscaled time, voice lifetimes in game time.
 */
#include "game/audio/audio_controller.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/draw.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/view.h"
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
  // Taken before the setting is checked, so a muted cue also uses up its place and cannot pass it
  // to a later one.
  const float pan = std::exchange(nextPan_, 0.0f);  // a place is for one cue only
  if (GameManager::key_sound == 1) PlaySound(clip, pan);
}

double AudioController::Now() { return engine().time().unscaledTime(); }

AudioController& AudioController::At(eng::Vec2 where) {
  nextPan_ = PanOf(where);
  return *this;
}

float AudioController::PanOf(eng::Vec2 where) {
  const eng::Camera* camera = eng::FindCamera(engine(), eng::DrawSpace::World);
  if (!camera) return 0;
  const float halfWidth = 0.5f * camera->viewHeight * eng::Camera::kAspect;
  // With a half width of 8, a sound 4 units right of centre gets 0.5 * 0.5 = 0.25; at 8 units or
  // beyond it stays at 0.5.
  return kPanAtEdge * std::clamp((where.x - camera->center().x) / halfWidth, -1.0f, 1.0f);
}

void AudioController::Hurt() {
  const float pan = std::exchange(nextPan_, 0.0f);
  if (GameManager::key_sound != 1) return;
  const double now = Now();
  // The gap is to the previous hurt, not the first: hurts at 0, 0.02 and 0.04 s give one hit cue,
  // then start the burn, then extend it.
  const bool continuous = now - lastHurt_ < kContinuousHurtSeconds;
  lastHurt_ = now;
  if (continuous || burning_) {
    KeepBurning(pan);
  } else {
    PlaySound(PlayerGetHit, pan);
  }
}

void AudioController::KeepBurning(float pan) {
  // Renewed before the early return, so each further hurt prolongs a loop that is already running.
  burnUntil_ = Now() + kContinuousHurtSeconds;
  if (burning_ || !LaserBurn) return;
  if (!burn_) {
    eng::GameObject& holder = engine().CreateObject("Audio: " + LaserBurn->name());
    eng::AudioSource& source = holder.AddComponent<eng::AudioSource>();
    source.clip = LaserBurn;
    source.loop = true;
    burn_ = eng::Handle<eng::AudioSource>(&source);
  }
  burn_->pan = pan;
  burn_->Play();
  burning_ = true;
}

AudioController::LastPlay& AudioController::LastPlayOf(const eng::AudioClip* clip) {
  for (LastPlay& p : lastPlays_)
    if (p.clip == clip) return p;
  return lastPlays_.emplace_back(LastPlay{clip});
}

// The returned reference lasts only until the next call, since erasing and appending both move
// entries of voices_.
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
    if (!clip || cue.voices != CueVoices::Warmed) continue;
    int have = 0;
    for (const Voice& v : voices_)
      if (v.clip == clip.get() && v.holder && v.source) ++have;
    // Counts up from the live voices, so a clip that has one gets two more and a repeated call
    // adds none.
    for (; have < kVoicesPerClip; ++have) {
      NewVoice(clip, true).source->clip = clip;
    }
  }
}

void AudioController::PlaySound(const eng::AudioClipRef& clip, float pan) {
  if (!clip) {
    eng::log::Error("audio: a cue has no clip on \"", gameObject().name(), "\"");
    return;
  }
  LastPlay& last = LastPlayOf(clip.get());
  const double now = Now();
  // A dropped call leaves last.at alone: with calls every 0.05 s, the one at 0.05 is dropped and
  // the one at 0.10 plays.
  if (now - last.at < kRetriggerSeconds) return;
  const CueVariation::Play play = variation_.Next(last.semitones);
  last = {clip.get(), now, play.semitones};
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
  if (!voice && ofClip >= kVoicesPerClip && nearestEnd) {
    voice = nearestEnd;
    voice->source->Stop();
  } else if (!voice) {
    voice = &NewVoice(clip, false);
  } else {
    voice->holder->SetActive(true);
  }
  voice->source->clip = clip;
  voice->source->pan = pan;
  voice->source->pitch = play.pitch;
  voice->source->PlayOneShot(clip, play.gain);
  // A higher pitch ends sooner: a 1 s clip at pitch 1.05 holds its voice for about 0.95 s.
  voice->secondsLeft = clip->length() / play.pitch;
  voice->sounding = true;
}

void AudioController::Update() {
  if (burning_ && (Now() > burnUntil_ || !burn_)) {
    burning_ = false;
    if (burn_) burn_->Stop();  // the mixer fades it
  }
  const float dt = engine().time().deltaTime();
  for (Voice& v : voices_) {
    if (!v.sounding) continue;
    if (!v.holder || !v.source) {
      v.sounding = false;
      continue;
    }
    v.secondsLeft -= dt;
    if (v.secondsLeft > 0) continue;
    v.sounding = false;
    v.holder->SetActive(false);  // stops the voice, as destroying the object did
  }
}

}  // namespace game
