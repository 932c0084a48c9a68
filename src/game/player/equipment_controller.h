#pragma once
// EquipmentController: dresses a skeleton that shows one weapon in the look of that weapon's
// current upgrade level, slot by slot, every frame (a level bought in the shop shows at once).

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace eng {
class SpriteAtlas;
}

namespace game {

class EquipmentController : public eng::Component {
 public:
  /// One skeleton slot and the atlas region it shows at each upgrade level 0, 1, 2, ...
  struct SlotRegionPair {
    std::string slot1;
    std::vector<std::string> region;
  };

  int typeOfWeapon = 0;  // weapon index 0..9 whose look is shown
  bool inheritProperties = true;
  eng::SpriteAtlas* atlasAsset = nullptr;  // the atlas holding the weapon pieces
  std::vector<SlotRegionPair> attachments;
  int id = 0;  // the level shown
  eng::SpriteAtlas* atlas = nullptr;

  /// Puts each slot's region of the current level on the skeleton of this object.
  void changeWeapon();

 protected:
  void Update() override { changeWeapon(); }

 private:
  bool reported_ = false;  // a missing region is logged once
};

}  // namespace game
