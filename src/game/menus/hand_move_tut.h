#pragma once
// HandMoveTut: a decorative hand that slides across to `posMove` and starts again, forever.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class HandMoveTut : public eng::Component {
 public:
  static constexpr float kSeconds = 0.8f;

  eng::Handle<eng::GameObject> posMove;  // designer-set: its position is the target

 protected:
  void Start() override;
};

}  // namespace game
