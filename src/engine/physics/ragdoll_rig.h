#pragma once
// RagdollRig: a skeleton's bones as bodies of the physics world, hinged together (the ragdoll
// fling of a dead enemy) or loose (its explosion into pieces).
//
// - The rig knows bones only as segments in world space, so the animation side can feed it from
//   any skeleton and read the bodies' poses back into the bones every frame.
// - Each bone's body has its origin at the bone's start and its angle along the bone, so a body's
//   pose is the bone's world pose.
// - Pieces of one rig never touch each other; they touch everything else on their layer.
// - Bodies live until Destroy or until the owner object is destroyed; the rig itself holds only
//   ids, which test invalid once the bodies are gone.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_types.h"

namespace eng {

class GameObject;
class PhysicsWorld;

/// One bone as the rig sees it: where it hinges and the shape of its body.
struct RagdollBone {
  int parent = -1;       // index of the bone it hinges on, earlier in the list; -1: a root
  Vec2 start{};          // world position of the bone's origin, where it hinges, world units
  float angle = 0;       // world rotation of the bone, degrees: the frame of its body
  Vec2 from{};           // its shape: a capsule from `from` to `to` in that frame (x along the
  Vec2 to{};             // bone); equal ends make a ball (a head, a fist)
  float radius = 0.05f;  // world units
};

struct RagdollDef {
  float rootMass = 20;       // kilograms: the root takes the push
  float massFalloff = 0.4f;  // each bone weighs this fraction of its parent (at least minMass)
  float minMass = 0.1f;      // kilograms
  float jointLimit = 45;     // hinged: degrees either way from the pose the rig was built in
  float gravityScale = 1;
  float friction = 0.6f;
  float restitution = 0.1f;
  float linearDamping = 0.1f;  // per second
  float angularDamping = 1;    // per second: limbs settle rather than spin forever
  bool fixedRotation = false;  // the explosion's pieces fly without turning
  int layer = PhysicsLayers::kRagdoll;
  Vec2 velocity{};           // every piece starts with it (the body was already moving)
  Handle<GameObject> owner;  // the bodies are destroyed with this object
};

class RagdollRig {
 public:
  /// Bodies for `bones`, each hinged to its parent with limits: the ragdoll.
  void BuildHinged(PhysicsWorld& world, std::span<const RagdollBone> bones, const RagdollDef& def);
  /// Bodies for `bones` with no joints: the explosion's pieces.
  void BuildLoose(PhysicsWorld& world, std::span<const RagdollBone> bones, const RagdollDef& def);
  /// Destroys every body and joint of the rig (ids already gone are skipped).
  void Destroy();

  bool built() const { return world_ != nullptr; }
  /// The world the bodies were made in (null before a build).
  PhysicsWorld* world() const { return world_; }
  int boneCount() const { return static_cast<int>(pieces_.size()); }
  /// The body of the first root bone: the one a fling pushes.
  BodyId root() const { return pieces_.empty() ? BodyId{} : pieces_[static_cast<std::size_t>(rootIndex_)].body; }
  BodyId body(int bone) const;
  /// The hinge of `bone` on its parent (null for roots and loose rigs).
  JointId joint(int bone) const;
  /// Whether the bone's body still exists (its owner may have taken it).
  bool alive(int bone) const;

  /// World position of the bone's start now, world units (its rest pose once the body is gone).
  Vec2 BoneStart(int bone) const;
  /// World rotation of the bone now, degrees.
  float BoneAngle(int bone) const;

  /// One-time force on the root: velocity changes by force x 0.02 / the root's mass.
  void PushRoot(Vec2 force);
  /// One-time force on one bone's body.
  void Push(int bone, Vec2 force);

 private:
  void Build(PhysicsWorld& world, std::span<const RagdollBone> bones, const RagdollDef& def, bool hinged);

  PhysicsWorld* world_ = nullptr;
  // One list for everything a bone has, so a death makes it once.
  struct Piece {
    BodyId body;
    JointId joint;
    RagdollBone rest;  // the bone as built, for poses once the body is gone
  };
  std::vector<Piece> pieces_;
  int rootIndex_ = 0;
};

}  // namespace eng
