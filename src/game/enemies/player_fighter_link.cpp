// The game's FighterLink: the fighter's own controller on the object hit.
#include "game/enemies/fighter_link.h"
#include "game/battle/damage_ledger.h"
#include "game/player/player_controller.h"

namespace game {

namespace {

class PlayerFighterLink final : public FighterLink {
 public:
  void Hit_Enemy(eng::GameObject& fighter, int damage) override {
    auto* player = fighter.GetComponent<PlayerController>();
    if (!player) return;
    const float before = player->HealthMaxPlayer;
    player->Hit_Enemy(damage);
    // What the fighter lost (a skill or a slide takes no harm), under the blow's own name.
    DamageLedger::Taken(static_cast<double>(before - player->HealthMaxPlayer));
  }
  void SetBanra(eng::GameObject& fighter, bool banra) override {
    if (auto* player = fighter.GetComponent<PlayerController>()) player->isBanra = banra;
  }
};

}  // namespace

FighterLink* FighterLink::Current() {
  static PlayerFighterLink player;
  return current_ ? current_ : &player;
}

}  // namespace game
