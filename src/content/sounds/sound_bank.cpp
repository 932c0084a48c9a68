#include "content/sounds/sound_bank.h"

#include <chrono>

#include "content/sounds/cue_sounds.h"
#include "content/sounds/music_loops.h"
#include "engine/audio/audio_service.h"
#include "engine/core/log.h"

namespace content {

const SoundBank& SoundBank::Shared() {
  static const SoundBank bank;
  return bank;
}

SoundBank::SoundBank() {
  // Music first, so its workers run while the cues are made here.
  for (std::size_t i = 0; i < kMusicLoops.size(); ++i) {
    const MusicLoopInfo& loop = kMusicLoops[i];
    music_[i] = eng::AudioClip::Deferred(std::string(loop.name), 2, MusicFrames(loop.mood),
                                         [mood = loop.mood] { return RenderMusic(mood); });
  }
  const auto start = std::chrono::steady_clock::now();
  cues_.reserve(CueRecipes().size());
  // A silent run (headless) never reads a cue's samples, only its length: it measures the cues and
  // renders one only if something reads it.
  const bool onFirstRead = eng::AudioClip::RendersDeferredOnFirstRead();
  for (const CueRecipe& r : CueRecipes())
    cues_.push_back(onFirstRead ? eng::AudioClip::Deferred(std::string(r.clipName), 1, CueFrames(r),
                                                           [&r] { return r.render(r); })
                                : eng::AudioClip::FromFloat(std::string(r.clipName), 1, r.render(r)));
  refusal_ = eng::AudioClip::FromFloat("Refuse", 1, RenderRefusal());
  cueMilliseconds_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  eng::log::Debug("sound bank: ", cues_.size(), " cues in ", static_cast<int>(cueMilliseconds_),
                  " ms; music loops on worker threads");
}

eng::AudioClipRef SoundBank::Cue(std::string_view clipName) const {
  for (const eng::AudioClipRef& c : cues_)
    if (c->name() == clipName) return c;
  return refusal_->name() == clipName ? refusal_ : nullptr;
}

void SoundBank::RegisterIn(eng::AudioService& audio) const {
  for (const eng::AudioClipRef& c : cues_) audio.AddClip(c);
  audio.AddClip(refusal_);
  for (const eng::AudioClipRef& m : music_) audio.AddClip(m);
}

}  // namespace content
