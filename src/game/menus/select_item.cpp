/*
 * Turns a failed component lookup into the caller's fallback, so handlers need no null check.
 */
#include "game/menus/select_item.h"

#include "engine/core/game_object.h"

namespace game {

int SelectItem::IndexOf(const eng::GameObject& clicked, int fallback) {
  const auto* item = clicked.GetComponent<SelectItem>();
  return item ? item->index : fallback;
}

}  // namespace game
