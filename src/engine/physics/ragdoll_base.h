#pragma once
// RagdollBase: what Ragdoll and ExplosionRagdoll share. Turns the bones of the SkeletonAnimation on
// its object (or below it) into bodies from their current pose, then has the bodies drive the
// bones every frame until removed.
//
// - Which bones get a body: every bone showing a capsule, circle, line, polygon or region, every
//   bone with a length, and every bone between those and the root; a root at the feet with no
//   shape, and bare points ("attack"), just follow.
// - Each body takes the shape of its bone's largest attachment (a capsule along a line or a box),
//   else a capsule along the bone `defaultThickness` wide. Flips and object scale are honoured.
// - The skeleton keeps drawing the bones, so the pieces fade with its alpha and tint.
// - Bodies go when the component is disabled or its object hidden or destroyed (a pooled enemy
//   comes back whole) or on Remove.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/painter.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/ragdoll_rig.h"

namespace eng {

class SkeletonAnimation;

class RagdollBase : public Component {
 public:
  // Designer-set.
  float defaultThickness = 0.1f;  // world units, bones without a shape
  int layer = PhysicsLayers::kRagdoll;
  float friction = 0.6f;
  float restitution = 0.1f;

  /// Bodies are driving the skeleton.
  bool isActive() const { return rig_.built(); }
  /// Back to animation: the bodies are destroyed and the bones let go.
  void Remove();
  const RagdollRig& rig() const { return rig_; }
  /// The skeleton bone that piece `piece` of the rig moves.
  int boneOfPiece(int piece) const { return pieces_[static_cast<std::size_t>(piece)].bone; }
  int pieceCount() const { return static_cast<int>(pieces_.size()); }

  /// A bone's shape in its own space while building: a capsule from `from` to `to` (world units).
  struct Segment {
    Vec2 from{};
    Vec2 to{};
    float radius = 0;
  };

 protected:
  /// Builds the rig from the skeleton's pose now, hinged or loose, with `def`'s masses and
  /// motion (its shapes' layer and surface, owner and starting velocity are filled in here).
  /// False when there is no skeleton.
  bool Build(bool hinged, RagdollDef def);
  RagdollRig& mutableRig() { return rig_; }

  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  SkeletonAnimation* FindSkeleton() const;

  Handle<SkeletonAnimation> skeleton_;
  RagdollRig rig_;
  // The poses last given to the skeleton: a piece at rest (asleep, or not simulated) is not set
  // again, as each set recomputes the whole skeleton.
  struct Applied {
    Vec2 position{};
    float angle = 0;
  };
  struct Piece {
    int bone = 0;  // the skeleton bone it moves
    Applied applied;
  };
  std::vector<Piece> pieces_;  // one list, so a death makes it once
  Affine appliedFrame_{};  // the object-to-world map they were set under
  bool appliedFlip_ = false;
  bool appliedValid_ = false;
  std::uint64_t appliedMoves_ = 0;  // the world's showOnlyMoves() then (show-only pieces)
  bool appliedShowOnly_ = false;    // the pieces are show-only bodies
};

}  // namespace eng
