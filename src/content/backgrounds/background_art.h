#pragma once
// The six battle backgrounds as procedural art, one painter per background. Each fills the four
// layers of a background (far, mid, near, ground) from a seeded ArtRandom; the template builder
// in register_backgrounds.cpp makes one ParallaxLayer per layer and calls the painter.

#include "content/backgrounds/art_random.h"
#include "content/backgrounds/layer_art.h"

namespace content {

struct BackgroundArt {
  LayerArt& far;
  LayerArt& mid;
  LayerArt& near;
  LayerArt& ground;
};

void PaintForest(BackgroundArt& art, ArtRandom& rng);   // 0: green dawn forest
void PaintCanyon(BackgroundArt& art, ArtRandom& rng);   // 1: ochre desert canyon
void PaintPeaks(BackgroundArt& art, ArtRandom& rng);    // 2: blue-white snowy peaks
void PaintVolcano(BackgroundArt& art, ArtRandom& rng);  // 3: red-black volcano
void PaintTemple(BackgroundArt& art, ArtRandom& rng);   // 4: purple night temple
void PaintStorm(BackgroundArt& art, ArtRandom& rng);    // 5: teal storm ruins

}  // namespace content
