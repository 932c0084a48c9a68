/*
 * Copies the designer-set masses and joint limit into a definition for a hinged build, and
 * forwards pushes to the rig.
 */
#include "engine/physics/ragdoll.h"

namespace eng {

void Ragdoll::Apply(float gravityScale) {
  RagdollDef def;
  def.rootMass = rootMass;
  def.massFalloff = massFalloff;
  def.jointLimit = jointLimit;
  def.gravityScale = gravityScale;
  Build(true, def);
}

void Ragdoll::PushRoot(Vec2 force) { mutableRig().PushRoot(force); }

}  // namespace eng
