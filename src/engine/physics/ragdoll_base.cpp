#include "engine/physics/ragdoll_base.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace eng {
namespace {

using Segment = RagdollBase::Segment;

float Size(const Segment& s) { return Distance(s.from, s.to) * 2 * s.radius + 3.14159f * s.radius * s.radius; }

// A box of `size` centred at `center`, turned by `degrees`, as a capsule along its longer side.
Segment BoxSegment(Vec2 center, Vec2 size, float degrees) {
  const bool wide = size.x >= size.y;
  const float radius = 0.5f * (wide ? size.y : size.x);
  const float half = 0.5f * (wide ? size.x : size.y) - radius;
  const Vec2 axis = Rotate(wide ? Vec2{half, 0} : Vec2{0, half}, degrees);
  return {center - axis, center + axis, radius};
}

// The attachment's shape in its bone's space, or nothing for points and empty polygons.
bool AttachmentSegment(const Attachment& a, Segment& out) {
  switch (a.kind) {
    case AttachmentKind::Capsule:
      out = {a.a, a.b, a.radius};
      return true;
    case AttachmentKind::Line:
      out = {a.a, a.b, a.radius * 0.5f};
      return true;  // radius holds the width
    case AttachmentKind::Circle:
      out = {a.a, a.a, a.radius};
      return true;
    case AttachmentKind::Region:
      out = BoxSegment(a.a, a.size, a.rotation);
      return true;
    case AttachmentKind::Polygon: {
      if (a.points.empty()) return false;
      Vec2 lo = a.points[0], hi = a.points[0];
      for (Vec2 p : a.points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
      }
      out = BoxSegment((lo + hi) * 0.5f, hi - lo, 0);
      return true;
    }
    case AttachmentKind::Point:
      return false;
  }
  return false;
}

// Build's working lists, per skeleton bone: one set for every ragdoll (the engine runs on one
// thread and a build is never nested), so that deaths grow them once, to the largest rig.
struct BuildLists {
  std::vector<RagdollBone> bones;
  std::vector<Segment> shape;
  std::vector<char> hasShape;
  std::vector<char> hasBody;
  std::vector<int> pieceOfBone;
};
BuildLists& SharedBuildLists() {
  static BuildLists lists;
  return lists;
}

}  // namespace

SkeletonAnimation* RagdollBase::FindSkeleton() const {
  if (auto* s = gameObject().GetComponent<SkeletonAnimation>()) return s;
  return gameObject().GetComponentInChildren<SkeletonAnimation>(true);
}

bool RagdollBase::Build(bool hinged, RagdollDef def) {
  Remove();
  SkeletonAnimation* anim = FindSkeleton();
  if (!anim || !anim->hasSkeleton()) return false;
  skeleton_ = anim;
  const Skeleton& sk = anim->skeleton();
  const SkeletonData& data = sk.data();
  const int n = sk.boneCount();

  // Shapes: the largest attachment showing on each bone.
  const auto bones = static_cast<std::size_t>(n);
  BuildLists& lists = SharedBuildLists();
  auto& shape = lists.shape;
  auto& hasShape = lists.hasShape;
  auto& body = lists.hasBody;
  auto& pieceOfBone = lists.pieceOfBone;
  auto& scratch = lists.bones;
  shape.assign(bones, Segment{});
  hasShape.assign(bones, 0);
  body.assign(bones, 0);
  pieceOfBone.assign(bones, -1);
  for (int s = 0; s < sk.slotCount(); ++s) {
    const Attachment* att = sk.slotAttachment(s);
    Segment seg;
    if (!att || !AttachmentSegment(*att, seg)) continue;
    const auto b = static_cast<std::size_t>(data.slots[static_cast<std::size_t>(s)].bone);
    if (!hasShape[b] || Size(seg) > Size(shape[b])) shape[b] = seg;
    hasShape[b] = 1;
  }
  // Bodies: shaped or long bones, and the bones that link them to the root.
  for (int i = n - 1; i >= 0; --i) {
    const auto u = static_cast<std::size_t>(i);
    const BoneData& bd = data.bones[u];
    if (hasShape[u] || bd.length > 0) body[u] = 1;
    if (body[u] && bd.parent >= 0 && data.bones[static_cast<std::size_t>(bd.parent)].parent >= 0)
      body[static_cast<std::size_t>(bd.parent)] = 1;
  }

  const Affine toWorld = anim->ObjectToWorld();
  scratch.clear();
  pieces_.clear();
  pieces_.reserve(bones);  // one growth, not one per doubling
  int firstRoot = -1;
  for (int i = 0; i < n; ++i) {
    const auto u = static_cast<std::size_t>(i);
    if (!body[u]) continue;
    const Affine bone = toWorld * sk.boneWorld(i);
    const BonePose pose = Skeleton::Decompose(bone, 0);
    const Segment seg = hasShape[u] ? shape[u] : Segment{{0, 0}, {data.bones[u].length, 0}, defaultThickness * 0.5f};
    // Into the body's frame: the bone's position and direction, without its scale or mirror.
    auto toBody = [&](Vec2 p) { return Rotate(bone.Apply(p) - pose.position, -pose.rotation); };
    RagdollBone rb;
    rb.start = pose.position;
    rb.angle = pose.rotation;
    rb.from = toBody(seg.from);
    rb.to = toBody(seg.to);
    rb.radius = std::max(seg.radius, 0.005f) * bone.UniformScale();
    for (int p = data.bones[u].parent; p >= 0; p = data.bones[static_cast<std::size_t>(p)].parent)
      if (pieceOfBone[static_cast<std::size_t>(p)] >= 0) {
        rb.parent = pieceOfBone[static_cast<std::size_t>(p)];
        break;
      }
    // A second chain hanging from a bare root hinges on the first one, so the body stays whole.
    if (rb.parent < 0) {
      if (firstRoot < 0)
        firstRoot = static_cast<int>(scratch.size());
      else
        rb.parent = firstRoot;
    }
    pieceOfBone[u] = static_cast<int>(scratch.size());
    scratch.push_back(rb);
    pieces_.push_back({i, {}});
  }
  if (scratch.empty()) return false;
  appliedValid_ = false;

  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (const auto* body2d = o->GetComponent<Rigidbody2D>()) {
      def.velocity = body2d->velocity();  // the pieces carry on with the motion of the whole
      break;
    }
  def.layer = layer;
  def.friction = friction;
  def.restitution = restitution;
  def.owner = &gameObject();
  PhysicsWorld& world = PhysicsWorld::Get(engine());
  appliedShowOnly_ = (world.showOnlyLayers() & PhysicsLayers::Bit(layer)) != 0;
  if (hinged)
    rig_.BuildHinged(world, scratch, def);
  else
    rig_.BuildLoose(world, scratch, def);
  return true;
}

void RagdollBase::LateUpdate() {
  if (!rig_.built()) return;
  SkeletonAnimation* anim = skeleton_.get();
  if (!anim || !anim->hasSkeleton()) return;
  const Affine frame = anim->ObjectToWorld();
  const bool flip = anim->flipX();
  const auto same = [](const Affine& x, const Affine& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
  };
  const bool still = appliedValid_ && flip == appliedFlip_ && same(frame, appliedFrame_);
  const PhysicsWorld& world = *rig_.world();
  // Show-only pieces that cannot have moved (not simulated, headless) need not even be read.
  if (still && appliedShowOnly_ && world.showOnlyMoves() == appliedMoves_) return;
  for (int p = 0; p < pieceCount(); ++p) {
    if (!rig_.alive(p)) continue;
    Piece& piece = pieces_[static_cast<std::size_t>(p)];
    const Applied now{rig_.BoneStart(p), rig_.BoneAngle(p)};
    if (still && now.position == piece.applied.position && now.angle == piece.applied.angle &&
        anim->skeleton().hasBoneOverride(piece.bone))
      continue;
    anim->SetBoneWorld(piece.bone, now.position, now.angle);
    piece.applied = now;
  }
  appliedFrame_ = frame;
  appliedFlip_ = flip;
  appliedValid_ = true;
  appliedMoves_ = world.showOnlyMoves();
}

void RagdollBase::Remove() {
  if (!rig_.built()) return;
  rig_.Destroy();
  if (SkeletonAnimation* anim = skeleton_.get())
    for (const Piece& piece : pieces_) anim->ClearBoneOverride(piece.bone);
  pieces_.clear();
}

void RagdollBase::OnDisable() { Remove(); }
void RagdollBase::OnDestroy() { Remove(); }

}  // namespace eng
