/*
 * Runs a bomb that goes off once, by fuse or by touching a boss. Start sets a random fuse; when it
 * runs out, the blast hurts objects tagged "Player" and "Enemy" within reach. Touching an object
 * tagged "Boss" first cancels the fuse and hurts that boss alone. Both paths set gone_, so
 * whichever comes first shuts out the other, and both take the bomb out of GameManager::AllBoom,
 * where boss 3's throw puts it.
 */
#include "game/battle/damage_ledger.h"
#include "game/enemies/boom_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "game/audio/audio_controller.h"
#include "game/battle/effect_pool.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/fighter_link.h"
#include "game/state/game_manager.h"

namespace game {

using GM = GameManager;

void BoomController::Start() {
  Invoke("BoomExploder", eng::Random::Range(4.2f, 5.1f), &BoomController::BoomExploder);
  damageboomInBoss = GM::isHard ? 15000 : 8000;
  damageboomInPlayer = GM::isHard ? 15000 : 5000;
}

void BoomController::Blast() {
  if (AudioController* audio = AudioController::Instance()) audio->At(transform().position()).SoundBoomBoss3();
  if (EffOfBoom) {
    EffectPool& pool = EffectPool::Get(engine());
    pool.Warm(*EffOfBoom, EffectPool::kFewCopies);
    pool.Spawn(*EffOfBoom, transform().position(), kEffectLife);
  }
}

void BoomController::BoomExploder() {
  if (gone_) return;
  gone_ = true;
  Blast();
  const DamageLedger::Source source(DamageLedger::kBombs);
  FindTarget();
  FindEnemy();
  engine().Destroy(gameObject());
  LeaveAllBoom();
}

// Only the horizontal gap counts, so height above the bomb gives no cover. After a win the blast
// still shows but deals no damage.
void BoomController::FindTarget() {
  player.clear();
  engine().FindGameObjectsWithTag("Player", player);
  for (eng::GameObject* p : player) {
    distance = std::fabs(transform().position().x - p->transform().position().x);
    if (distance < kBlastReach && !GM::isWin && FighterLink::Current())
      FighterLink::Current()->Hit_Enemy(*p, damageboomInPlayer);
  }
}

void BoomController::FindEnemy() {
  enemy.clear();
  engine().FindGameObjectsWithTag("Enemy", enemy);
  for (eng::GameObject* e : enemy) {
    distance = std::fabs(transform().position().x - e->transform().position().x);
    if (distance < kBlastReach && !GM::isWin)
      if (auto* c = e->GetComponent<EnemyController>()) c->Hit_Player(damageboomInBoss, true, 2);
  }
}

void BoomController::OnCollisionEnter2D(eng::GameObject& other) {
  if (gone_ || !other.CompareTag("Boss")) return;
  gone_ = true;
  CancelInvoke("BoomExploder");
  const DamageLedger::Source source(DamageLedger::kBombs);
  if (auto* boss = other.GetComponent<EnemyController>()) boss->Hit_Player(kBossDamage, false, 0);
  Blast();
  // The bomb lingers for 0.1 s after contact; gone_ makes further collisions in that time do
  // nothing.
  engine().Destroy(gameObject(), 0.1f);
  LeaveAllBoom();
}

void BoomController::LeaveAllBoom() {
  auto& all = GM::AllBoom;
  const eng::Handle<eng::GameObject> self(gameObject());
  // Drops each entry that refers to this bomb; the list stays as it is when there is none.
  all.erase(std::remove(all.begin(), all.end(), self), all.end());
}

}  // namespace game
