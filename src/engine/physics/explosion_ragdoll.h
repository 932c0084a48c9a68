#pragma once
// ExplosionRagdoll: the skeleton bursts into free pieces, one per bone, each pushed away from
// whoever struck it and upwards, flying without turning.

#include "engine/physics/ragdoll_base.h"

namespace eng {

class ExplosionRagdoll final : public RagdollBase {
 public:
  /// Set before Apply: true when this object is left of the striker, so the pieces fly left.
  bool isLeft = false;

  // Designer-set. One-time forces, drawn per piece; ranges include both ends.
  float pieceMass = 1;  // kilograms
  int minSideForce = 1;
  int maxSideForce = 150;
  int minUpForce = 200;
  int maxUpForce = 399;

  /// Breaks the skeleton into pieces from its current pose and pushes each.
  void Apply();
};

}  // namespace eng
