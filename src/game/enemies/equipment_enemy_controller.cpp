/*
 * Start picks the look from the current map and fetches the skeleton component. Update then
 * compares what the enemy was last dressed for with the present atlas, skeleton data, pairs, look
 * and scale, has the names looked up again on a difference, and puts the found regions on their
 * slots. The regions sit in one static map shared by all controllers and are not removed from it.
 */
#include "game/enemies/equipment_enemy_controller.h"

#include <map>
#include <string>
#include <tuple>

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/ui/sprite_atlas.h"
#include "game/state/game_manager.h"

namespace game {
namespace {

// The regions enemies wear, one per sprite, size and placing: a few dozen in a whole game,
// made on first use and kept, so that a new enemy's first frame shows one without copying its
// names.
struct RegionKey {
  std::string_view sprite;
  float width, height, x, y, rotation;
};
struct OwnedRegionKey {
  std::string sprite;
  float width, height, x, y, rotation;
};
template <class K>
auto Tie(const K& k) {
  // Both key types reduce to the same tuple, so the map can be searched with a string_view key and
  // a hit builds no std::string.
  return std::tuple(std::string_view(k.sprite), k.width, k.height, k.x, k.y, k.rotation);
}
struct RegionLess {
  using is_transparent = void;
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    return Tie(a) < Tie(b);
  }
};

const eng::Attachment& SharedRegion(std::string_view sprite, eng::Vec2 size, eng::Vec2 offset, float rotation) {
  // Map nodes stay put when others are added, so the region pointers kept in dressing_ stay valid
  // as the map grows.
  static std::map<OwnedRegionKey, eng::Attachment, RegionLess> regions;
  const RegionKey key{sprite, size.x, size.y, offset.x, offset.y, rotation};
  if (auto it = regions.find(key); it != regions.end()) return it->second;
  // As Skeleton::SetRegionAttachment makes a slot's own region.
  eng::Attachment& region =
      regions.try_emplace(OwnedRegionKey{std::string(sprite), size.x, size.y, offset.x, offset.y, rotation}).first->second;
  region.kind = eng::AttachmentKind::Region;
  region.name.assign(sprite);
  region.sprite.assign(sprite);
  region.size = size;
  region.a = offset;
  region.rotation = rotation;
  region.color = eng::Color::White();
  return region;
}

}  // namespace

void EquipmentEnemyController::Start() {
  id = LookForMap(GameManager::map);
  skeleton_ = gameObject().GetComponent<eng::SkeletonAnimation>();
}

void EquipmentEnemyController::LookUpDressing(const DressedFor& key) {
  const float scale = key.scale;
  dressedFor_ = key;
  dressing_.clear();
  for (std::size_t i = 0; i < key.count; ++i) {
    const SlotRegionPair& pair = attachments[i];
    if (id < 0 || id >= static_cast<int>(pair.region.size())) {
      // An empty entry, slot -1, keeps dressing_ in step with attachments, since Update reads both
      // by the same index.
      dressing_.push_back({});
      continue;
    }
    const std::string_view sprite = pair.region[static_cast<std::size_t>(id)];
    const eng::Vec2 size = atlas->NativeSize(sprite) * scale;
    dressing_.push_back({skeleton_->FindSlot(pair.slot1), &SharedRegion(sprite, size, pair.offset * scale, pair.rotation)});
  }
}

void EquipmentEnemyController::Update() {
  atlas = atlasAsset;
  if (!atlas || !skeleton_ || !skeleton_->hasSkeleton()) return;
  const float scale = skeleton_->dataScale();
  const DressedFor key{atlas, &skeleton_->skeleton().data(), attachments.data(), attachments.size(), id, scale};
  // A fresh dressedFor_ has a null atlas and key does not, so the first pass to get here looks
  // everything up.
  if (!(dressedFor_ == key)) LookUpDressing(key);
  eng::Skeleton& skeleton = skeleton_->skeleton();
  for (std::size_t i = 0; i < attachments.size(); ++i) {
    const Dressing& d = dressing_[i];
    if (d.slot < 0) continue;
    skeleton.SetSharedAttachment(d.slot, *d.region);
  }
}

}  // namespace game
