#include "game/enemies/equipment_enemy_controller.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/ui/sprite_atlas.h"
#include "game/state/game_manager.h"

namespace game {

void EquipmentEnemyController::Start() {
  id = LookForMap(GameManager::map);
  skeleton_ = gameObject().GetComponent<eng::SkeletonAnimation>();
}

void EquipmentEnemyController::Update() {
  atlas = atlasAsset;
  if (!atlas || !skeleton_) return;
  const float scale = skeleton_->dataScale();
  for (const SlotRegionPair& pair : attachments) {
    if (id < 0 || id >= static_cast<int>(pair.region.size())) continue;
    const std::string& name = pair.region[static_cast<std::size_t>(id)];
    const eng::Vec2 size = atlas->NativeSize(name) * scale;
    skeleton_->SetRegionAttachment(pair.slot1, name, size.x, size.y, pair.offset * scale, pair.rotation);
  }
}

}  // namespace game
