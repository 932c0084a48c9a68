#pragma once
// What part of a drawable's local space the canvas shows, read back from the painter: the
// renderer hands Draw a painter whose transform is camera view times object, so inverting it
// gives the view without looking the camera up. Works for any camera, window size or shake.

#include "engine/core/math.h"

namespace eng {
class Painter;
}

namespace content {

struct LocalView {
  eng::Rect rect;     // bounding box of the canvas in local units
  eng::Vec2 center;   // the canvas centre (the camera's centre) in local units
};

/// The canvas of `painter` seen in the local space of its current transform.
LocalView ViewInLocalSpace(eng::Painter& painter);

}  // namespace content
