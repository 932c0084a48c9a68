#pragma once
// SkeletonAnimation: the component that animates and draws one skeleton.
//
// [SECTION] index
//   Data          rig from SkeletonCache (path) or shared SkeletonData; starting clip
//   Playback      SetAnimation on track 0, animationName, timeScale, callbacks
//   Look          flipX, colour and alpha, white flash, slot tint, attachments, ghost trail
//   Points/bones  world positions of named points; bone transforms and overrides (ragdolls)
//   Drawing       Draw through the Painter; region attachments through a hook
//
// Each frame the AnimationSystem (after components' Update, invokes and routines) advances every
// active skeleton by the engine's scaled frame time x `timeScale` and poses it; once every
// skeleton is posed it fires their queued callbacks: `EventFired` for each event in time order,
// then `Complete` (see AnimationState for the exact rules). Callbacks may set clips, flip,
// destroy objects and read any skeleton's points, which are already current.
//
// World space below means the space of the object's transform's parent chain, i.e. the scene.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/core/draw.h"
#include "engine/core/event.h"

namespace eng {

/// Draws the atlas sprite `spriteName` filling `box` (local units of the painter's current
/// transform) multiplied by `tint`. Installed by whoever owns the atlas.
using RegionDrawer = std::function<void(Painter&, std::string_view spriteName, Rect box, Color tint)>;

class SkeletonAnimation : public Drawable {
 public:
  SkeletonAnimation() = default;
  /// A skeleton of the rig at `path` (SkeletonCache); empty and logged when refused.
  explicit SkeletonAnimation(std::string_view path);
  explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data);
  ~SkeletonAnimation() override;

  // --- Data --------------------------------------------------------------------------------
  /// Replaces the rig; pose, tints, overrides and the playing clip start afresh.
  void setSkeletonData(std::shared_ptr<const SkeletonData> data);
  bool hasSkeleton() const { return skeleton_.has_value(); }
  const SkeletonData* skeletonData() const { return skeleton_ ? &skeleton_->data() : nullptr; }
  /// The live pose (valid while hasSkeleton()).
  Skeleton& skeleton() { return *skeleton_; }
  const Skeleton& skeleton() const { return *skeleton_; }
  /// The rig's data scale (weapon skins size their regions by it); 1 without a rig.
  float dataScale() const { return skeleton_ ? skeleton_->data().scale : 1.0f; }

  /// Designer-set: the clip started when the component wakes (or starts, if set after waking),
  /// and whether it loops.
  std::string startingAnimation;
  bool startingLoop = true;

  // --- Playback ----------------------------------------------------------------------------
  /// Plays clip `name` on `track` (only track 0 exists) from its start, once or `loop`ed. Asking
  /// for the current clip again (playing or finished) keeps it going unless `restart`. False,
  /// with an error in the log, when there is no such clip.
  bool SetAnimation(int track, std::string_view name, bool loop, bool restart = false);
  /// Empties track 0: the skeleton returns to its setup pose.
  void ClearTrack(int track = 0);
  /// Name of the current clip of track 0, "" when none.
  std::string_view animationName() const { return state_.name(); }
  /// The current clip has played once to its end (one-shots only).
  bool isComplete() const { return state_.isComplete(); }
  /// Seconds into the current pass of the current clip.
  float animationTime() const { return state_.time(); }
  const AnimationState& state() const { return state_; }

  /// Playback speed of this skeleton, times the engine's time scale. 1 is normal.
  float timeScale = 1;
  /// Follow real time instead of the engine's scaled time (menus that animate while paused).
  bool unscaledTime = false;

  /// Raised for each event of the playing clip, with the clip's entry and the event.
  Event<const TrackEntry&, const AnimationEvent&> EventFired;
  /// Raised when a one-shot ends, and at the end of every pass of a looped clip.
  Event<const TrackEntry&> Complete;

  // --- Look --------------------------------------------------------------------------------
  bool flipX() const { return skeleton_ && skeleton_->flipX(); }
  /// Mirrors the skeleton about its root (facing left when the rig faces right).
  void setFlipX(bool flip);
  /// Skeleton colour, multiplying every slot; its alpha is the skeleton's alpha. (Drawable's
  /// `tint` is left to the renderer.)
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  float alpha() const { return color_.a; }
  void setAlpha(float a) { color_.a = a; }
  /// 0..1 blend of every colour towards `flashColor` and every outline towards `flashRim` (a hit
  /// flash), alpha kept; above 1 holds the full flash.
  float flash = 0;
  Color flashColor = Color::White();
  Color flashRim = Color::White();

  /// Draws the pose of this moment for `seconds` of the skeleton's own time (a hit's freeze):
  /// only the drawing holds; the clip, its events, points and bones play on underneath.
  void HoldPose(float seconds);
  bool holdingPose() const { return holdLeft_ > 0; }

  /// Seconds added to the time a looped clip without events (a walk, an idle) is posed at, so
  /// look-alikes do not move in step. Clips with events (attacks, looped or not) pose on their
  /// own time, so a blow is seen when its event lands; no clip's time, events or completions move.
  float loopPhase = 0;
  /// Blends every colour towards `wash`'s colour by `wash`'s alpha, alpha kept: a dark figure
  /// can be recoloured, which a multiplying `color` cannot do to black.
  Color wash = Color::Clear();

  /// A rim drawn round the figure's outlined shapes (not its atlas pictures, nor the glows, blurs
  /// and markings drawn without an outline, which stay soft), under them: `inner` next
  /// to the body, `outer` outside it, each `width` world units wide. A dark and a light band
  /// together stand off any background, light or dark. Off while `width` is 0.
  struct Rim {
    float width = 0;
    Color inner = Color::Black();
    Color outer = Color::White();
  };
  Rim rim;

  /// The slot named `slot`, -1 when absent.
  int FindSlot(std::string_view slot) const { return skeleton_ ? skeleton_->FindSlot(slot) : -1; }
  /// Tints the slot (multiplies its colour) until changed. False when there is no such slot.
  bool SetSlotColor(std::string_view slot, Color color);
  /// Shows the slot's attachment `attachment` ("" empties the slot). False when either is absent.
  bool SetAttachment(std::string_view slot, std::string_view attachment);
  /// Shows atlas sprite `sprite` in the slot, `width` x `height` world units centred at `offset`
  /// in the slot's bone space. Cheap enough to call every frame.
  bool SetRegionAttachment(std::string_view slot, std::string_view sprite, float width, float height,
                           Vec2 offset = {}, float rotation = 0);
  /// Back to the clip's or the slot's own attachment.
  bool ClearAttachment(std::string_view slot);
  /// Name of what shows in the slot, "" when empty or absent.
  std::string_view attachmentName(std::string_view slot) const;

  /// Ghost trail: while on, a copy of the pose is kept every `ghostInterval` seconds and the
  /// last `ghostCount` are drawn behind the skeleton in `ghostColor`, fading with age; switched
  /// off, the copies left fade out.
  void setGhosting(bool on);
  bool ghosting() const { return ghosting_; }
  int ghostCount = 6;
  float ghostInterval = 0.04f;  // seconds
  Color ghostColor = Color(0.55f, 0.75f, 1.0f, 0.55f);
  int ghostsShown() const { return ghostSize_; }

  // --- Points and bones --------------------------------------------------------------------
  /// A named point ("attack", "attack1": a point attachment or a bone), -1 when absent.
  int FindPoint(std::string_view name) const { return skeleton_ ? skeleton_->FindPoint(name) : -1; }
  /// World position of a point found with FindPoint.
  Vec2 PointPosition(int point) const;
  /// World position of the point named `name`, if the rig has it.
  std::optional<Vec2> WorldPoint(std::string_view name) const;

  int boneCount() const { return skeleton_ ? skeleton_->boneCount() : 0; }
  /// World position, rotation (degrees), scale and length of bone `bone`.
  BonePose BoneWorld(int bone) const;
  /// Holds bone `bone` at world `position` and `rotation` (degrees) from now on; its children
  /// follow. Ragdolls call this every frame with their bodies' poses.
  void SetBoneWorld(int bone, Vec2 position, float rotation);
  /// Holds bone `bone` at `position` in its parent's space (scattering bones).
  void SetBoneLocalPosition(int bone, Vec2 position);
  void ClearBoneOverride(int bone);
  void ClearBoneOverrides();

  // --- Frame (called by AnimationSystem; tests may call them directly) -----------------------
  /// Advances the clip by `dt` seconds of its own time, poses the skeleton, keeps ghosts.
  void Advance(float dt);
  /// Raises the callbacks queued by Advance.
  void DispatchCallbacks();
  /// Object-to-world transform (the renderer's painter transform for this object).
  Affine ObjectToWorld() const;

  void Draw(Painter& painter) override;

  /// Installs the drawer of region attachments for every skeleton; empty restores the plain
  /// rectangle used when no atlas is connected.
  static void SetRegionDrawer(RegionDrawer drawer);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  struct Ghost {
    float age = 0;
    Affine object;
  };

  void StartSkeleton();
  void RecordGhost(float dt);
  void DrawPose(Painter& painter, const Affine* bones, const Color* silhouette);
  /// The pose's shapes in `color`, each grown by `grow` world units; slot and skeleton alpha kept.
  void DrawGrownPose(Painter& painter, const Affine* bones, Color color, float grow);
  Color Shade(Color c, Color towards) const;

  std::optional<Skeleton> skeleton_;  // held in place: one allocation less per enemy built
  AnimationState state_;
  Color color_ = Color::White();
  bool registered_ = false;
  friend class AnimationSystem;
  std::size_t systemSlot_ = 0;  // its place in the AnimationSystem's list, so leaving finds it at once

  bool ghosting_ = false;
  float ghostClock_ = 0;
  std::vector<Ghost> ghosts_;        // ring of ghostCount entries
  std::vector<Affine> ghostBones_;   // boneCount transforms per ghost entry
  int ghostHead_ = 0;                // index of the newest ghost
  int ghostSize_ = 0;

  float holdLeft_ = 0;
  std::vector<Affine> heldBones_;  // the pose HoldPose keeps drawing
};

}  // namespace eng
