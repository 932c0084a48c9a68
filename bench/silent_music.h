#pragma once
// For benchmarks that build the game's content but never play its sound: the music loops (and
// cues) are made only if something reads them, as in a headless run. Otherwise the loops are
// synthesised on worker threads that share the one pinned core with the frames being timed.

#include "engine/audio/audio_clip.h"

namespace bench {

inline const bool kSoundOnlyIfRead = (eng::AudioClip::RenderDeferredOnFirstRead(true), true);

}  // namespace bench
