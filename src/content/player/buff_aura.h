#pragma once
// BuffAura: the glow around the fighter while an attack (red) or defence (blue) buff lasts,
// pulsing softly; both show together as two rings.

#include "engine/core/draw.h"
#include "engine/core/handle.h"

namespace game {
class PlayerController;
}

namespace content {

class BuffAura : public eng::Drawable {
 public:
  explicit BuffAura(game::PlayerController& player);

  eng::Handle<game::PlayerController> player;

  void Draw(eng::Painter& painter) override;

 protected:
  void Update() override;

 private:
  float clock_ = 0;
};

}  // namespace content
