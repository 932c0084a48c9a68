#pragma once
// SelectItem: the number a clickable item stands for (a map region 1..6, a stage 1..60, the
// endless stage 61, a shop row). Handlers read it from the item that was clicked.

#include "engine/core/component.h"

namespace game {

class SelectItem : public eng::Component {
 public:
  SelectItem() = default;
  explicit SelectItem(int value) : index(value) {}

  int index = 0;  // designer-set

  /// The index of the SelectItem on `clicked`, or `fallback` when it carries none.
  static int IndexOf(const eng::GameObject& clicked, int fallback = 0);
};

}  // namespace game
