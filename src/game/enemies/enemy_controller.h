#pragma once
// The enemy's controller, reduced to what the wave spawner needs: the kind, the maximum health it
// scales in endless mode, the death event it listens to, and the damage entry. The enemy
// behaviour grows it into the full component.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"

namespace game {

class EnemyController : public eng::Component {
 public:
  /// Enemy type id 0..30 (25..30 the bosses); names the resource "Enemy/<id>".
  int typeOfEnemy = 0;
  /// Maximum health; endless mode multiplies it right after the spawn.
  float HealthMaxEnemy = 0;
  /// Raised once per death, bosses included, with the dying enemy's object.
  eng::Event<eng::GameObject*> EnemyKilled;

  /// The only way anything damages an enemy: `damage` points, `a` knocks down (true) or makes
  /// it flinch, `wayDeath` chooses the kind of death. The enemy behaviour overrides it.
  virtual void Hit_Player(int damage, bool a, int wayDeath) {
    (void)damage;
    (void)a;
    (void)wayDeath;
  }
};

}  // namespace game
