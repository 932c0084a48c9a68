#pragma once
// The pictograms that sit on buttons and badges (pause bars, speaker, gear, arrows, potions ...),
// each drawn into a sketch in a unit box (about +-0.3 used, to leave a button's rim free), in a
// light foreground over a face colour that cut-outs (the gear's hole, the play mark on the video
// screen) show through.

#include "content/art/sketch.h"
#include "engine/core/math.h"

namespace content {

enum class Glyph : int {
  Pause, Play, Settings, SoundOn, SoundOff, MusicOn, MusicOff, Back, Home, Shop, Rank, Rate, Social,
  Replay, Next, Map, Close, Video, Gift, Upgrade, Buy, Equip, Attack, Slide, WalkLeft, WalkRight,
  PotionSmall, PotionBig, Swap, Lock, Heart, AttackBuff, DefenseBuff, ShakeOn, ShakeOff, Count
};

/// Adds `glyph` to `sketch`; `fg` is its main colour, `face` the colour behind it.
void SketchGlyph(Sketch& sketch, Glyph glyph, eng::Color fg, eng::Color face);

/// A health potion bottle, `height` tall at `center`: the big one is a round flask with a gold cap.
void SketchPotion(Sketch& sketch, eng::Vec2 center, float height, bool big);

}  // namespace content
