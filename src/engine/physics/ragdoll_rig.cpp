/*
 * Makes one physics body per bone and, for hinged rigs, a limited hinge between a bone and its
 * parent. Both public builds go through Build, which tears down the previous rig and then walks
 * the list once, parents before children. Afterwards the rig keeps ids plus the bones as built:
 * pose queries ask the world while a body is valid and fall back to the stored bone when it is
 * not. A non-null world_ is what marks the rig as built.
 */
#include "engine/physics/ragdoll_rig.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"

namespace eng {
namespace {

// Pieces of one rig share a negative group, so they never touch each other.
std::int16_t NextGroup() {
  static std::int16_t last = 0;
  // Counts down from -1 to -32000 and then starts again at -1, which keeps the value inside 16
  // bits and never zero.
  last = last <= -32000 ? static_cast<std::int16_t>(-1) : static_cast<std::int16_t>(last - 1);
  return last;
}

}  // namespace

void RagdollRig::BuildHinged(PhysicsWorld& world, std::span<const RagdollBone> bones, const RagdollDef& def) {
  Build(world, bones, def, true);
}

void RagdollRig::BuildLoose(PhysicsWorld& world, std::span<const RagdollBone> bones, const RagdollDef& def) {
  Build(world, bones, def, false);
}

void RagdollRig::Build(PhysicsWorld& world, std::span<const RagdollBone> bones, const RagdollDef& def, bool hinged) {
  Destroy();
  world_ = &world;
  pieces_.resize(bones.size());
  for (std::size_t i = 0; i < bones.size(); ++i) pieces_[i] = {BodyId{}, JointId{}, bones[i]};
  // Hinge depth of each bone while building: one list for every rig, grown once.
  static std::vector<int> depth;
  depth.assign(bones.size(), 0);
  const std::int16_t group = NextGroup();
  rootIndex_ = 0;
  bool rootFound = false;

  for (std::size_t i = 0; i < bones.size(); ++i) {
    const RagdollBone& bone = bones[i];
    // A parent index that does not point earlier in the list makes the bone a root, since depths
    // and bodies are filled in as the loop goes.
    const bool hasParent = bone.parent >= 0 && static_cast<std::size_t>(bone.parent) < i;
    if (hasParent) depth[i] = depth[static_cast<std::size_t>(bone.parent)] + 1;
    if (!hasParent && !rootFound) {
      rootIndex_ = static_cast<int>(i);
      rootFound = true;
    }

    BodyDef bd;
    bd.position = bone.start;
    bd.angle = bone.angle;
    bd.velocity = def.velocity;
    bd.gravityScale = def.gravityScale;
    bd.linearDamping = def.linearDamping;
    bd.angularDamping = def.angularDamping;
    bd.fixedRotation = def.fixedRotation;
    bd.layer = def.layer;
    bd.owner = def.owner;
    // With rootMass 20, massFalloff 0.4 and minMass 0.1, depths 0, 1 and 2 weigh 20, 8 and 3.2;
    // depth 6 would weigh about 0.08 and is raised to 0.1.
    bd.mass = std::max(def.rootMass * std::pow(def.massFalloff, static_cast<float>(depth[i])), def.minMass);
    const BodyId body = world.CreateBody(bd);
    pieces_[i].body = body;

    ShapeDef shape;
    shape.friction = def.friction;
    shape.restitution = def.restitution;
    shape.group = group;
    const Vec2 along = bone.to - bone.from;
    const float length = along.Length();
    const float radius = std::max(bone.radius, 0.01f);
    if (length > 0.005f) {
      shape.kind = ShapeKind::Capsule;
      // The size includes the round ends: a segment 1 long with radius 0.1 gives 1.2 by 0.2.
      shape.size = {length + 2 * radius, 2 * radius};
      shape.offset = (bone.from + bone.to) * 0.5f;
      shape.angle = std::atan2(along.y, along.x) * kRadToDeg;
    } else {
      shape.kind = ShapeKind::Circle;
      shape.offset = bone.from;
      shape.radius = radius;
    }
    world.AddShape(body, shape);

    if (hinged && hasParent) {
      JointDef jd;
      jd.a = pieces_[static_cast<std::size_t>(bone.parent)].body;
      jd.b = body;
      jd.anchor = bone.start;
      jd.enableLimit = true;
      jd.lowerAngle = -def.jointLimit;
      jd.upperAngle = def.jointLimit;
      pieces_[i].joint = world.CreateRevoluteJoint(jd);
    }
  }
}

void RagdollRig::Destroy() {
  if (!world_) return;
  for (const Piece& p : pieces_) world_->DestroyBody(p.body);  // takes the joints with it
  // With the list empty, root(), body() and joint() return default ids, whatever rootIndex_ still
  // holds.
  pieces_.clear();
  world_ = nullptr;
}

BodyId RagdollRig::body(int bone) const {
  return bone >= 0 && bone < boneCount() ? pieces_[static_cast<std::size_t>(bone)].body : BodyId{};
}

JointId RagdollRig::joint(int bone) const {
  return bone >= 0 && bone < boneCount() ? pieces_[static_cast<std::size_t>(bone)].joint : JointId{};
}

bool RagdollRig::alive(int bone) const { return world_ && world_->IsValid(body(bone)); }

Vec2 RagdollRig::BoneStart(int bone) const {
  const BodyId b = body(bone);
  // Build placed the body's origin at the bone's start, so its position needs no offset.
  if (world_ && world_->IsValid(b)) return world_->BodyPosition(b);
  return bone >= 0 && bone < boneCount() ? pieces_[static_cast<std::size_t>(bone)].rest.start : Vec2{};
}

float RagdollRig::BoneAngle(int bone) const {
  const BodyId b = body(bone);
  if (world_ && world_->IsValid(b)) return world_->BodyAngle(b);
  return bone >= 0 && bone < boneCount() ? pieces_[static_cast<std::size_t>(bone)].rest.angle : 0.0f;
}

void RagdollRig::PushRoot(Vec2 force) {
  if (world_) world_->AddForce(root(), force);
}

void RagdollRig::Push(int bone, Vec2 force) {
  if (world_) world_->AddForce(body(bone), force);
}

}  // namespace eng
