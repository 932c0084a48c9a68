/*
 * Re-reads the weapon's upgrade level every frame and uses it as an index into each slot's region
 * list, then attaches that region to the skeleton.
 */
#include "game/player/equipment_controller.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/ui/sprite_atlas.h"
#include "game/state/game_manager.h"

namespace game {

void EquipmentController::changeWeapon() {
  atlas = atlasAsset;
  auto* skeleton = gameObject().GetComponent<eng::SkeletonAnimation>();
  if (!atlas || !skeleton) return;
  const float scale = skeleton->dataScale();
  const int level = GameManager::levelUpgrade[static_cast<std::size_t>(typeOfWeapon)];
  id = level < 0 ? 0 : level;  // a weapon not owned shows its first look
  for (const SlotRegionPair& pair : attachments) {
    // Three regions cover levels 0 to 2; at level 3 the slot is skipped, and only the first such
    // miss is logged for the whole component.
    if (id >= static_cast<int>(pair.region.size())) {
      if (!reported_) eng::log::Error("EquipmentController: slot \"", pair.slot1, "\" has no region for level ", id);
      reported_ = true;
      continue;
    }
    const std::string& name = pair.region[static_cast<std::size_t>(id)];
    // The skeleton's data scale brings the atlas size to the rig's size.
    const eng::Vec2 size = atlas->NativeSize(name) * scale;
    skeleton->SetRegionAttachment(pair.slot1, name, size.x, size.y);
  }
}

}  // namespace game
