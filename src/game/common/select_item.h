#pragma once
// SelectItem: the number a clickable item stands for (map region, stage, endless button, shop
// row). Handlers read it from the clicked object instead of keeping one handler per item.

#include "engine/core/component.h"

namespace game {

class SelectItem final : public eng::Component {
 public:
  SelectItem() = default;
  explicit SelectItem(int value) : index(value) {}

  int index = 0;
};

}  // namespace game
