#pragma once
// EquipmentEnemyController: dresses an enemy with the weapon look of the chosen map. Each pair
// names a skeleton slot and one atlas region per look; the look `id` is 0..3 for maps 1..4 and 4
// for any other map.
//
// The pairs are views of lists that outlive the enemy and do not change (every enemy of a group
// dresses alike, so they share one table built once), and the regions shown are shared by every
// enemy wearing the same look: neither building an enemy nor dressing it copies a name.

#include <span>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/inline_list.h"
#include "engine/core/math.h"

namespace eng {
class SpriteAtlas;
class SkeletonAnimation;
struct Attachment;
struct SkeletonData;
}  // namespace eng

namespace game {

struct SlotRegionPair {
  std::string_view slot1;                    // skeleton slot
  std::span<const std::string_view> region;  // atlas region per look (at least five)
  eng::Vec2 offset{};                        // centre of the region in the slot's bone space, world units
  float rotation = 0;                        // degrees
};

class EquipmentEnemyController : public eng::Component {
 public:
  /// Designer-set texture atlas.
  eng::SpriteAtlas* atlasAsset = nullptr;
  /// Designer-set slot and region pairs (a view: the list must outlive the component).
  std::span<const SlotRegionPair> attachments;
  int id = 0;
  eng::SpriteAtlas* atlas = nullptr;

  /// The look for map `map`.
  static constexpr int LookForMap(int map) { return map >= 1 && map <= 4 ? map - 1 : 4; }

 protected:
  void Start() override;
  void Update() override;

 private:
  // The slot and region of each pair for the current look, found by name once: an enemy
  // dresses every frame, and the name searches were most of its cost.
  struct Dressing {
    int slot = -1;
    const eng::Attachment* region = nullptr;
  };
  // What the dressing was looked up for; any change means a new look-up.
  struct DressedFor {
    const eng::SpriteAtlas* atlas = nullptr;
    const eng::SkeletonData* data = nullptr;
    const SlotRegionPair* pairs = nullptr;
    std::size_t count = 0;
    int id = -1;
    float scale = 0;
    bool operator==(const DressedFor&) const = default;
  };
  void LookUpDressing(const DressedFor& key);

  eng::SkeletonAnimation* skeleton_ = nullptr;
  // An enemy wears one or two pairs: those are kept inline, so a new enemy's first frame
  // allocates nothing.
  eng::InlineList<Dressing, 2> dressing_;
  DressedFor dressedFor_;
};

}  // namespace game
