/*
 * Breaks a skeleton into equal, non-rotating pieces and gives each its own random sideways and
 * upward push.
 */
#include "engine/physics/explosion_ragdoll.h"

#include "engine/core/random.h"

namespace eng {

void ExplosionRagdoll::Apply() {
  RagdollDef def;
  def.rootMass = pieceMass;
  def.massFalloff = 1;  // every piece alike
  def.fixedRotation = true;
  // Without a built rig there are no pieces to push.
  if (!Build(false, def)) return;
  const float away = isLeft ? -1.0f : 1.0f;
  for (int p = 0; p < pieceCount(); ++p) {
    // The + 1 makes the maximum itself a possible draw.
    const int side = Random::Range(minSideForce, maxSideForce + 1);
    const int up = Random::Range(minUpForce, maxUpForce + 1);
    mutableRig().Push(p, {away * static_cast<float>(side), static_cast<float>(up)});
  }
}

}  // namespace eng
