#include "game/enemies/equipment_enemy_controller.h"

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/ui/sprite_atlas.h"
#include "game/state/game_manager.h"

namespace game {

void EquipmentEnemyController::Start() {
  id = LookForMap(GameManager::map);
  skeleton_ = gameObject().GetComponent<eng::SkeletonAnimation>();
}

void EquipmentEnemyController::LookUpDressing(const DressedFor& key) {
  const float scale = key.scale;
  dressedFor_ = key;
  if (key.count > kInlineDressing) dressingMore_.assign(key.count, Dressing{});
  for (std::size_t i = 0; i < key.count; ++i) {
    const SlotRegionPair& pair = attachments[i];
    dressing(i) = {};
    if (id < 0 || id >= static_cast<int>(pair.region.size())) continue;
    dressing(i) = {skeleton_->FindSlot(pair.slot1), atlas->NativeSize(pair.region[static_cast<std::size_t>(id)]) * scale};
  }
}

void EquipmentEnemyController::Update() {
  atlas = atlasAsset;
  if (!atlas || !skeleton_ || !skeleton_->hasSkeleton()) return;
  const float scale = skeleton_->dataScale();
  const DressedFor key{atlas, &skeleton_->skeleton().data(), attachments.data(), attachments.size(), id, scale};
  if (!(dressedFor_ == key)) LookUpDressing(key);
  eng::Skeleton& skeleton = skeleton_->skeleton();
  for (std::size_t i = 0; i < attachments.size(); ++i) {
    const Dressing& d = dressing(i);
    if (d.slot < 0) continue;
    const SlotRegionPair& pair = attachments[i];
    skeleton.SetRegionAttachment(d.slot, pair.region[static_cast<std::size_t>(id)], d.size, pair.offset * scale,
                                 pair.rotation);
  }
}

}  // namespace game
