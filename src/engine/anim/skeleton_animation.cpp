/*
 * Plays one clip on a skeleton and paints the resulting bones slot by slot. Advance moves the clip
 * time, poses the skeleton and then records ghosts, so a ghost copies the pose of the same step;
 * DispatchCallbacks later raises what that step queued. Draw only reads this state: it layers
 * ghosts, rim and body, each by way of PaintAttachment. Bones are kept in object space, and
 * ObjectToWorld links them to the scene for points, bone overrides and ghosts. Slot calls by name
 * can be made without a rig and report failure, while calls by bone or point index need a loaded
 * rig and a valid index.
 */
#include "engine/anim/skeleton_animation.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/anim/animation_system.h"
#include "engine/anim/skeleton_cache.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/painter.h"

namespace eng {
namespace {

// The function-local static is built on first use and is shared by all skeletons, so installing a
// drawer changes how each of them paints regions.
RegionDrawer& Drawer() {
  static RegionDrawer drawer;
  return drawer;
}

Affine LocalAffine(const Transform& t) { return Affine::TRS(t.localPosition(), t.localRotation(), t.localScale()); }

// How one attachment is painted: its outline (grown by `grow`, in the bone's units) under its body.
struct AttachmentPaint {
  std::optional<Color> edge;  // none: no outline
  float grow = 0;
  bool edgeFillsPolygon = false;
  std::optional<Color> body;  // none: the outline alone
};

// The one place that knows how each kind of attachment is drawn, in its bone's space.
void PaintAttachment(Painter& painter, const Attachment& att, const AttachmentPaint& paint) {
  const std::optional<Color>& edge = paint.edge;
  const std::optional<Color>& body = paint.body;
  const float grow = paint.grow;
  switch (att.kind) {
    case AttachmentKind::Line:
      // For a line, radius is the full width, so the outline counts twice to show on both sides:
      // width 0.1 with outline 0.02 gives 0.14. Capsule and circle hold a true radius and add it
      // once.
      if (edge) painter.Line(att.a, att.b, att.radius + 2 * (att.outline + grow), *edge);
      if (body) painter.Line(att.a, att.b, att.radius, *body);
      break;
    case AttachmentKind::Capsule:
      if (edge) painter.Capsule(att.a, att.b, att.radius + att.outline + grow, *edge);
      if (body) painter.Capsule(att.a, att.b, att.radius, *body);
      break;
    case AttachmentKind::Circle:
      if (edge) painter.FillCircle(att.a, att.radius + att.outline + grow, *edge);
      if (body) painter.FillCircle(att.a, att.radius, *body);
      break;
    case AttachmentKind::Polygon:
      if (edge) {
        if (paint.edgeFillsPolygon) painter.FillPolygon(att.points, *edge);
        // The stroke is centred on the polygon's border, so half its width falls inside; doubling
        // it leaves outline + grow showing outside once the body covers the rest.
        painter.Polyline(att.points, 2 * (att.outline + grow), *edge);
        // The last point is joined to the first by a separate two-point stroke. Reading back() and
        // front() requires a polygon with at least one point.
        const Vec2 closing[2] = {att.points.back(), att.points.front()};
        painter.Polyline(closing, 2 * (att.outline + grow), *edge);
      }
      if (body) painter.FillPolygon(att.points, *body);
      break;
    case AttachmentKind::Region: {
      // A region has no outline here, so edge is ignored and a paint without a body draws nothing.
      if (!body) break;
      painter.Translate(att.a);
      painter.Rotate(att.rotation);
      const Rect box{-att.size.x / 2, -att.size.y / 2, att.size.x, att.size.y};
      if (Drawer())
        Drawer()(painter, att.sprite, box, *body);
      else
        painter.FillRect(box, *body);
      break;
    }
    case AttachmentKind::Point: break;
  }
}

}  // namespace

SkeletonAnimation::SkeletonAnimation(std::string_view path) : SkeletonAnimation(SkeletonCache::Load(path)) {}

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data) { setSkeletonData(std::move(data)); }

SkeletonAnimation::~SkeletonAnimation() {
  // OnDestroy clears registered_, so this removal only happens when the component dies without it.
  // The engine may already be gone by then, hence the check before asking for the current one.
  if (registered_ && Engine::HasCurrent())
    if (AnimationSystem* s = AnimationSystem::Find(Engine::Current())) s->Remove(this);
}

void SkeletonAnimation::SetRegionDrawer(RegionDrawer drawer) { Drawer() = std::move(drawer); }

// [SECTION] Data and lifecycle ----------------------------------------------------------------------

void SkeletonAnimation::setSkeletonData(std::shared_ptr<const SkeletonData> data) {
  // The state points at a clip inside the old rig's data, so it is emptied before the skeleton
  // that holds that rig is dropped. Ghost bones go too, since they are laid out for the old bone
  // count.
  state_.Clear();
  ghostSize_ = 0;
  ghosts_.clear();
  ghostBones_.clear();
  skeleton_.reset();
  if (data) skeleton_.emplace(std::move(data));
}

void SkeletonAnimation::Awake() {
  AnimationSystem::Get(engine()).Add(this);
  registered_ = true;
  StartSkeleton();
}

void SkeletonAnimation::Start() { StartSkeleton(); }

// Runs from both Awake and Start, so a rig or clip name set between the two still takes effect.
// The test for a current clip keeps the second call from replacing one that is already playing.
void SkeletonAnimation::StartSkeleton() {
  if (skeleton_ && !startingAnimation.empty() && state_.clip() == nullptr) {
    SetAnimation(0, startingAnimation, startingLoop);
    Advance(0);  // posed before the first frame draws
  }
}

void SkeletonAnimation::OnDestroy() {
  if (!registered_) return;
  if (AnimationSystem* s = AnimationSystem::Find(engine())) s->Remove(this);
  registered_ = false;
}

// [SECTION] Playback ----------------------------------------------------------------------------------

bool SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop, bool restart) {
  if (track != 0) {
    log::Error("skeleton: only track 0 exists, asked for track ", track, " (\"", name, "\")");
    return false;
  }
  if (!skeleton_) {
    log::Error("skeleton: no rig loaded, cannot play \"", name, "\"");
    return false;
  }
  // The clip pointer leads into the rig's data, so it is good only as long as that rig is held.
  const AnimationClip* clip = skeleton_->data().FindClip(name);
  if (!clip) {
    log::Error("skeleton \"", skeleton_->data().name, "\": no clip \"", name, "\"");
    return false;
  }
  state_.SetAnimation(clip, loop, restart);
  return true;
}

void SkeletonAnimation::ClearTrack(int track) {
  if (track == 0) state_.Clear();
}

void SkeletonAnimation::Advance(float dt) {
  if (!skeleton_) return;
  state_.Update(dt);
  if (holdLeft_ > 0) holdLeft_ -= dt;
  float poseTime = state_.time();
  // Example: a 1 s loop at 0.9 s with phase 0.3 is posed at 0.2 s. Only the local poseTime shifts,
  // and the duration test keeps fmod from dividing by zero.
  if (loopPhase != 0 && state_.loop() && state_.clip() && state_.clip()->events.empty() && state_.clip()->duration > 0)
    poseTime = std::fmod(poseTime + loopPhase, state_.clip()->duration);
  // Posed when first read: headless, most skeletons are never drawn nor asked for a point.
  skeleton_->PoseAndUpdate(state_.clip(), poseTime);
  RecordGhost(dt);
}

void SkeletonAnimation::DispatchCallbacks() {
  if (!skeleton_ || state_.pendingCount() == 0) return;
  // A null event marks the end of a pass; otherwise the entry comes with the event that was
  // reached.
  state_.Dispatch([this](const TrackEntry& entry, const AnimationEvent* event) {
    if (event)
      EventFired.Raise(entry, *event);
    else
      Complete.Raise(entry);
  });
}

// [SECTION] Look --------------------------------------------------------------------------------------

void SkeletonAnimation::setFlipX(bool flip) {
  // The flip lives in the skeleton, so a call made before a rig is set has no effect.
  if (skeleton_) skeleton_->setFlipX(flip);
}

bool SkeletonAnimation::SetSlotColor(std::string_view slot, Color color) {
  // FindSlot answers -1 without a rig as well, so passing this test also proves that skeleton_ can
  // be dereferenced. The other slot methods rely on the same check.
  const int s = FindSlot(slot);
  if (s < 0) return false;
  skeleton_->setSlotTint(s, color);
  return true;
}

bool SkeletonAnimation::SetAttachment(std::string_view slot, std::string_view attachment) {
  const int s = FindSlot(slot);
  if (s < 0) return false;
  if (skeleton_->SetAttachment(s, attachment)) return true;
  log::Error("skeleton \"", skeleton_->data().name, "\": slot \"", slot, "\" has no attachment \"", attachment, "\"");
  return false;
}

bool SkeletonAnimation::SetRegionAttachment(std::string_view slot, std::string_view sprite, float width, float height,
                                            Vec2 offset, float rotation) {
  const int s = FindSlot(slot);
  if (s < 0) return false;
  skeleton_->SetRegionAttachment(s, sprite, {width, height}, offset, rotation);
  return true;
}

bool SkeletonAnimation::ClearAttachment(std::string_view slot) {
  const int s = FindSlot(slot);
  if (s < 0) return false;
  skeleton_->ClearAttachmentOverride(s);
  return true;
}

std::string_view SkeletonAnimation::attachmentName(std::string_view slot) const {
  const int s = FindSlot(slot);
  if (s < 0) return {};
  const Attachment* a = skeleton_->slotAttachment(s);
  // The view points at the attachment's own name and must not outlive it.
  return a ? std::string_view(a->name) : std::string_view();
}

void SkeletonAnimation::setGhosting(bool on) {
  // The clock is filled only on the change from off to on; otherwise calling this every frame
  // would record a ghost every frame.
  if (on && !ghosting_) ghostClock_ = ghostInterval;  // the first copy at the next frame
  ghosting_ = on;
}

void SkeletonAnimation::HoldPose(float seconds) {
  // Written as a negated comparison so that NaN is refused along with zero and negative times.
  if (!skeleton_ || !(seconds > 0)) return;
  // A hold that is still running keeps its first pose; a new call can only lengthen it. With 0.1 s
  // left, asking for 0.05 leaves 0.1 and asking for 0.2 gives 0.2, not 0.3.
  if (holdLeft_ <= 0) heldBones_.assign(skeleton_->boneWorlds().begin(), skeleton_->boneWorlds().end());
  holdLeft_ = std::max(holdLeft_, seconds);
}

void SkeletonAnimation::RecordGhost(float dt) {
  const int count = std::max(0, ghostCount);
  // With 6 ghosts at 0.04 s each one lives 0.24 s, about the time the ring takes to come round to
  // its entry again.
  const float lifetime = static_cast<float>(count) * ghostInterval;
  if (ghostSize_ > 0) {
    const int n = static_cast<int>(ghosts_.size());
    // Step k counts back from the newest ghost, and adding n keeps the index from going negative:
    // head 1, k 3 and n 6 give entry 4.
    for (int k = 0; k < ghostSize_; ++k) ghosts_[static_cast<std::size_t>((ghostHead_ - k + n) % n)].age += dt;
    // The oldest sit at the end of the ring walk; drop those past their time.
    while (ghostSize_ > 0 &&
           ghosts_[static_cast<std::size_t>((ghostHead_ - ghostSize_ + 1 + n) % n)].age >= lifetime)
      --ghostSize_;
  }
  // Comes after the ageing above, so ghosts left when the trail is switched off still grow old and
  // disappear.
  if (!ghosting_ || count == 0 || !(ghostInterval > 0)) return;
  const std::size_t bones = static_cast<std::size_t>(skeleton_->boneCount());
  // A changed ghostCount or bone count no longer fits the buffers, so both are rebuilt and the
  // current trail is lost.
  if (ghosts_.size() != static_cast<std::size_t>(count) || ghostBones_.size() != bones * ghosts_.size()) {
    ghosts_.assign(static_cast<std::size_t>(count), Ghost{});
    ghostBones_.assign(bones * static_cast<std::size_t>(count), Affine{});
    ghostSize_ = 0;
    ghostHead_ = 0;
  }
  ghostClock_ += dt;
  if (ghostClock_ < ghostInterval) return;
  // Keeps the remainder so the spacing does not drift: 0.035 + 0.016 records a ghost and carries
  // 0.011 over. A long frame still records just one.
  ghostClock_ = std::fmod(ghostClock_, ghostInterval);
  ghostHead_ = (ghostHead_ + 1) % count;
  // The object's transform is stored with the pose, so the ghost stays where it was in the scene
  // while the object moves on.
  ghosts_[static_cast<std::size_t>(ghostHead_)] = {0, ObjectToWorld()};
  std::copy(skeleton_->boneWorlds().begin(), skeleton_->boneWorlds().end(),
            ghostBones_.begin() + static_cast<std::ptrdiff_t>(bones * static_cast<std::size_t>(ghostHead_)));
  // Once the ring is full the new ghost has overwritten the oldest, so the size stays at count.
  ghostSize_ = std::min(ghostSize_ + 1, count);
}

// [SECTION] Points and bones --------------------------------------------------------------------------

Affine SkeletonAnimation::ObjectToWorld() const {
  Affine m = LocalAffine(gameObject().transform());
  // Each parent is multiplied on the left, so a point passes through the object's own transform
  // first and the outermost parent's last.
  for (const GameObject* p = gameObject().parent(); p; p = p->parent()) m = LocalAffine(p->transform()) * m;
  return m;
}

Vec2 SkeletonAnimation::PointPosition(int point) const {
  return ObjectToWorld().Apply(skeleton_->pointPosition(point));
}

std::optional<Vec2> SkeletonAnimation::WorldPoint(std::string_view name) const {
  const int p = FindPoint(name);
  if (p < 0) return std::nullopt;
  return PointPosition(p);
}

BonePose SkeletonAnimation::BoneWorld(int bone) const {
  return Skeleton::Decompose(ObjectToWorld() * skeleton_->boneWorld(bone), skeleton_->boneLength(bone));
}

void SkeletonAnimation::SetBoneWorld(int bone, Vec2 position, float rotation) {
  const BonePose now = BoneWorld(bone);
  const float r = rotation * kDegToRad, cs = std::cos(r), sn = std::sin(r);
  // Built from the two axes: 90 degrees with scale (2, 1) gives an x axis of (0, 2) and a y axis
  // of (-1, 0). Taking the bone's present scale means that only position and rotation are forced.
  const Affine world{cs * now.scale.x, sn * now.scale.x, -sn * now.scale.y, cs * now.scale.y, position.x, position.y};
  skeleton_->SetBoneWorld(bone, ObjectToWorld().Inverse() * world);
  skeleton_->UpdateWorldTransform();
}

void SkeletonAnimation::SetBoneLocalPosition(int bone, Vec2 position) {
  skeleton_->SetBoneLocalPosition(bone, position);
  skeleton_->UpdateWorldTransform();
}

void SkeletonAnimation::ClearBoneOverride(int bone) {
  skeleton_->ClearBoneOverride(bone);
  skeleton_->UpdateWorldTransform();
}

void SkeletonAnimation::ClearBoneOverrides() {
  if (!skeleton_) return;
  skeleton_->ClearBoneOverrides();
  skeleton_->UpdateWorldTransform();
}

// [SECTION] Drawing -----------------------------------------------------------------------------------

Color SkeletonAnimation::Shade(Color c, Color towards) const {
  // Wash comes before flash, so a full flash hides it.
  if (wash.a > 0) c = {Lerp(c.r, wash.r, wash.a), Lerp(c.g, wash.g, wash.a), Lerp(c.b, wash.b, wash.a), c.a};
  if (flash <= 0) return c;
  // Example: a flash of 0.25 takes a channel from 0.2 towards 1 to 0.4.
  const float f = std::min(flash, 1.0f);
  return {Lerp(c.r, towards.r, f), Lerp(c.g, towards.g, f), Lerp(c.b, towards.b, f), c.a};
}

void SkeletonAnimation::Draw(Painter& painter) {
  if (!skeleton_) return;
  if (ghostSize_ > 0) {
    // The painter is already in the object's space, so a ghost's stored transform is brought back
    // through the object's present inverse.
    const Affine worldToObject = ObjectToWorld().Inverse();
    const float lifetime = static_cast<float>(ghosts_.size()) * ghostInterval;
    const int n = static_cast<int>(ghosts_.size());
    const std::size_t bones = static_cast<std::size_t>(skeleton_->boneCount());
    for (int k = ghostSize_ - 1; k >= 0; --k) {  // oldest first, so newer ghosts lie on top
      const std::size_t i = static_cast<std::size_t>((ghostHead_ - k + n) % n);
      Color c = ghostColor;
      // Fades linearly with age: at 0.06 s of a 0.24 s lifetime, 0.75 of the alpha is left.
      c.a *= color_.a * std::max(0.0f, 1.0f - ghosts_[i].age / lifetime);
      if (c.a <= 0) continue;
      painter.Push();
      painter.Apply(worldToObject * ghosts_[i].object);
      DrawPose(painter, ghostBones_.data() + bones * i, &c);
      painter.Pop();
    }
  }
  // The size test falls back to the live pose when the held bones came from a rig with another
  // bone count, as the slots index into this array.
  const bool held = holdLeft_ > 0 && heldBones_.size() == skeleton_->boneWorlds().size();
  const Affine* pose = held ? heldBones_.data() : skeleton_->boneWorlds().data();
  if (rim.width > 0 && color_.a > 0) {
    // The wider outer band goes first and the inner one covers its near half: a width of 0.03
    // reaches 0.06, with the inner colour on the first 0.03.
    DrawGrownPose(painter, pose, rim.outer, 2 * rim.width);
    DrawGrownPose(painter, pose, rim.inner, rim.width);
  }
  DrawPose(painter, pose, nullptr);
}

void SkeletonAnimation::DrawGrownPose(Painter& painter, const Affine* bones, Color color, float grow) {
  const SkeletonData& data = skeleton_->data();
  const Vec2 objectScale = transform().lossyScale();
  // The geometric mean turns uneven scales into one factor, so (2, 0.5) counts as 1. A growth of
  // 0.06 under object scale 2 and bone scale 3 becomes 0.01 in bone units. The floor of 1e-4
  // avoids dividing by zero for a collapsed object.
  const float toObject = 1 / std::max(1e-4f, std::sqrt(std::abs(objectScale.x * objectScale.y)));
  for (int s = 0; s < skeleton_->slotCount(); ++s) {
    const Attachment* att = skeleton_->slotAttachment(s);
    if (!att || att->kind == AttachmentKind::Point || att->kind == AttachmentKind::Region) continue;
    if (!(att->outline > 0)) continue;  // a glow or a blow's blur stays soft
    Color c = color;
    // The rim fades with the skeleton, the slot and the attachment, so hiding a slot by its alpha
    // hides its rim as well.
    c.a *= color_.a * skeleton_->slotColor(s).a * att->color.a;
    if (c.a <= 0) continue;
    const Affine& bone = bones[data.slots[static_cast<std::size_t>(s)].bone];
    // In the bone's units: the same width on screen whatever the rig's and the object's scale.
    const float g = grow * toObject / std::max(1e-4f, bone.UniformScale());
    painter.Push();
    painter.Apply(bone);
    // A rim has no body over it: a polygon's inside is part of the rim.
    PaintAttachment(painter, *att, {.edge = c, .grow = g, .edgeFillsPolygon = true, .body = std::nullopt});
    painter.Pop();
  }
}

// With a silhouette, each shape is painted in that one colour without an outline, and slot tints,
// wash and flash are ignored.
void SkeletonAnimation::DrawPose(Painter& painter, const Affine* bones, const Color* silhouette) {
  const SkeletonData& data = skeleton_->data();
  for (int s = 0; s < skeleton_->slotCount(); ++s) {
    const Attachment* att = skeleton_->slotAttachment(s);
    if (!att || att->kind == AttachmentKind::Point) continue;
    Color fill, edge;
    if (silhouette) {
      fill = *silhouette;
      edge = Color::Clear();
    } else {
      const Color slot = skeleton_->slotColor(s);
      fill = Shade(color_ * slot * att->color, flashColor);
      edge = Shade(att->outlineColor * color_, flashRim);
      // The outline takes only the slot's alpha, not its tint, so recolouring a slot leaves its
      // outline colour as it was.
      edge.a *= slot.a;
    }
    // Skipped only when both are invisible: a clear body can still have a visible outline.
    if (fill.a <= 0 && edge.a <= 0) continue;
    const bool outlined = att->outline > 0 && edge.a > 0;
    painter.Push();
    painter.Apply(bones[data.slots[static_cast<std::size_t>(s)].bone]);
    PaintAttachment(painter, *att,
                    {.edge = outlined ? std::optional<Color>(edge) : std::nullopt, .body = fill});
    painter.Pop();
  }
}

}  // namespace eng
