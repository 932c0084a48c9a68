#pragma once
// Special: the marker on the root of every weapon body resource ("Player/0".."Player/9"), naming
// the pieces the fighter takes over at start.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class Special : public eng::Component {
 public:
  /// The weapon's special trail (the cloud sword's drag cloud); may be absent.
  eng::Handle<eng::GameObject> EffSpecial;
  /// Where the weapon's shots leave (crossbow, zed); may be absent.
  eng::Handle<eng::GameObject> pointAtk;
};

}  // namespace game
