#pragma once
// SystemLose: the loss panel (the resource "systemLose"): shows the battle's kills and coins,
// saves at once, and offers the map or a replay of the same stage.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text_label.h"

namespace game {

class SystemLose : public eng::Component {
 public:
  // Designer-set.
  eng::Handle<eng::TextLabel> texhMeshCoin;  // coins picked up in the battle
  eng::Handle<eng::TextLabel> textMeshKill;  // enemies killed in the battle

  void OnclickMap();
  /// `stage` still holds the lost stage (and `isHard` its campaign): the same stage again.
  void OnclickReplay();

 protected:
  void Start() override;
};

}  // namespace game
