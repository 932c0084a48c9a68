#pragma once
// Ragdoll: the skeleton's 2D ragdoll. Apply turns the bones into bodies hinged at their joints,
// with limits; the root body (the hips, the first bone with a body) takes the fling.

#include "engine/physics/ragdoll_base.h"

namespace eng {

class Ragdoll final : public RagdollBase {
 public:
  // Designer-set.
  float rootMass = 20;       // kilograms: a fling of (0.7, 1.5) x 10000 sends the body off a few units
  float massFalloff = 0.4f;  // each bone weighs this fraction of its parent
  float jointLimit = 50;     // degrees either way from the pose at the moment of death

  /// Turns the skeleton into hinged bodies from its current pose, falling with `gravityScale`.
  /// Applying again starts afresh from the pose shown.
  void Apply(float gravityScale = 1);
  /// The body of the root bone, null before Apply.
  BodyId rootBody() const { return rig().root(); }
  /// One-time force on the root body: its velocity changes by force x 0.02 / rootMass.
  void PushRoot(Vec2 force);
};

}  // namespace eng
