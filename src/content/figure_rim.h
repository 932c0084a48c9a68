#pragma once
// The rim every battle figure is drawn with: a dark band next to the body and a light one
// outside it. The fighter is near black and the enemies run from dark blue to light grey, over
// backgrounds from snow to night; a band of one shade cannot part them all, a dark and a light
// band side by side part any figure from any background.

#include "engine/anim/skeleton_animation.h"

namespace content {

inline constexpr eng::SkeletonAnimation::Rim kFigureRim{0.03f, eng::Color::Hex(0x101218),
                                                        eng::Color::Hex(0xfff7e6, 0.92f)};

}  // namespace content
