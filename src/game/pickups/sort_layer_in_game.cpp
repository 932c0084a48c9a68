/*
 * Resolves the layer name once at start and stamps layer and order on the object's drawables.
 */
#include "game/pickups/sort_layer_in_game.h"

#include "engine/core/draw.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace game {

void SortLayerInGame::Start() {
  int layer = 0;
  if (!LayerByName(_name, layer)) {
    eng::log::Error("SortLayerInGame on ", gameObject().name(), ": unknown sorting layer \"", _name, "\"");
    // With an unknown name the drawables keep their own layer and order.
    return;
  }
  for (const auto& c : gameObject().components()) {
    if (auto* d = dynamic_cast<eng::Drawable*>(c.get())) {
      d->sortingLayer = layer;
      d->orderInLayer = index;
    }
  }
}

}  // namespace game
