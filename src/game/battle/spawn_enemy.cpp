/*
 * Feeds a battle its enemies and decides when it is won. Timed calls that arm themselves again
 * drive three paths: campaign waves, boss escorts and endless turns. Each path sends one enemy per
 * call and passes it to Register, which lists it in GM::AllEnemy and subscribes OnDeath for kills
 * and experience. That list tells the ticks when the field is empty, and Update when the last wave
 * is beaten. Start reads the stage first, because the prewarming and the spares depend on it.
 */
#include "game/battle/spawn_enemy.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "game/battle/game_play_controller.h"
#include "game/audio/audio_controller.h"
#include "game/enemies/boom_controller.h"
#include "game/battle/effect_pool.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_spares.h"
#include "game/player/player_controller.h"
#include "game/state/game_manager.h"

namespace game {
namespace {

using GM = GameManager;
namespace t = enemy_tables;

constexpr float kWinTimeScale = 0.5f;

// Stage N reads row N - 1. A stage outside 1..kStageCount gets the empty list, so callers loop
// over nothing and count zero waves; it is static because a reference to it is returned.
const std::vector<std::vector<int>>& StageWaves(int stage) {
  static const std::vector<std::vector<int>> kNone;
  if (stage < 1 || stage > GM::kStageCount) return kNone;
  return GM::Sinh[static_cast<std::size_t>(stage - 1)];
}

}  // namespace

// [SECTION] Start and the win check -------------------------------------------------------------

void SpawnEnemy::Start() {
  pool = gameObject().GetComponent<eng::ObjectPool>();
  crrStage = GM::stage;
  // Experience carried over from earlier battles is put back on the bar: 50 of a threshold of 200
  // moves the clip by 0.25. At the top level there is no next threshold to divide by.
  if (ExpOfPlayer && GM::levelPlayer < GM::kMaxLevel)
    ExpOfPlayer->clip.x += static_cast<float>(GM::ExpEnemyDie) / ExpThreshold();

  if (crrStage <= GM::kStageCount) {
    checkIndexEnemy();
    // Below Tutorial 2 no wave starts here; GamePlayController::SinhStage1 makes the first call
    // instead.
    if (GM::Tutorial >= 2) Invoke("InstanceEnemy", kFirstTick, &SpawnEnemy::InstanceEnemy);
    // Ten stages share a block: stage 10 gives 9 / 10 = 0, stage 11 gives 1 and stage 60 gives 5.
    const StageBlock& block = kStageBlocks[static_cast<std::size_t>(std::clamp((crrStage - 1) / 10, 0, 5))];
    randomEnemy = block.randomEnemy;
    increaseExp = block.increaseExp;
  }
  if (crrStage == GM::kEndlessStage) Invoke("InstanceEnemyEndless", kFirstTick, &SpawnEnemy::InstanceEnemyEndless);
  // Comes after the block is read, since randomEnemy sets the size of an escort group. While waves
  // are still to come this call only arms the tick.
  if (crrStage % 10 == 0) SinhConBoss();
  PrepareSpares();
}

void SpawnEnemy::PrepareSpares() {
  // Every kind this battle can bring gets a spare now, at the load, with what its enemies take
  // from the battle's pools on a hit (splashes, arrows) and the cues' voices: no spawn, hit or
  // shot of the battle then builds an object or reads a rig.
  EnemySpares& spares = EnemySpares::Get(engine());
  spares.Forget();
  const auto keep = [&spares](int id) {
    if (const eng::Template* tmpl = EnemyTemplate(id)) spares.Keep(*tmpl);
  };
  // Escorts and endless turns draw from all ordinary kinds at random, so none of them can be left
  // out.
  if (crrStage == GM::kEndlessStage || crrStage % 10 == 0)
    for (int id = 0; id < t::kOrdinaryKinds; ++id) keep(id);
  if (crrStage == GM::kEndlessStage)
    for (const EndlessPace& row : kEndlessPacing) keep(row.bossId);
  for (const std::vector<int>& wave : StageWaves(crrStage))
    for (int id : wave) keep(id);
  spares.Refill(t::kKinds);
  EffectPool& effects = EffectPool::Get(engine());
  for (int id = 0; id < t::kKinds; ++id) {
    const eng::Template* tmpl = EnemyTemplate(id);
    eng::GameObject* spare = tmpl ? spares.SpareOf(*tmpl) : nullptr;
    // The spare's designer-set fields name the templates; it stays hidden.
    if (const auto* c = spare ? spare->GetComponent<EnemyController>() : nullptr) {
      // Kinds may share a template; Warm only tops up to the count asked for, so a repeat builds
      // nothing more.
      for (const eng::Template* splash : {c->blood, c->blood1})
        if (splash) effects.Warm(*splash);
      if (c->Bow) effects.Warm(*c->Bow, EffectPool::kShotCopies);
      for (const eng::Template* few : {c->Laze, c->childLaze, c->effHitlaze})
        if (few) effects.Warm(*few, EffectPool::kFewCopies);
      if (c->Bom) WarmBlast(*c->Bom);
    }
  }
  if (AudioController* audio = AudioController::Instance()) audio->WarmVoices();
}

void SpawnEnemy::WarmBlast(const eng::Template& bomb) {
  // The blast is named on the bomb: a copy built hidden, read and dropped, never shown.
  eng::Engine::BuildScope scope(engine());
  eng::GameObject& copy = bomb.build(engine());
  // Hidden before the build scope closes, so that the bomb does not wake.
  copy.SetActive(false);
  if (const auto* b = copy.GetComponent<BoomController>(); b && b->EffOfBoom)
    EffectPool::Get(engine()).Warm(*b->EffOfBoom, EffectPool::kFewCopies);
  engine().Destroy(copy);
}

void SpawnEnemy::Update() {
  // Spares taken by the last spawns are built again, one a frame, between spawns (0.2 s apart).
  if (EnemySpares* spares = EnemySpares::Find(engine())) spares->Refill(1);
  if (GM::stage > GM::kStageCount) return;
  // A dead boss counts as a cleared field, so escorts still alive do not hold up the win.
  if (!checkListEnemyDie() && !GM::isBossDeath) return;
  // StopGame moves GM::stage on after a win, so without this flag the next stage's wave count
  // would be compared below.
  if (checkWin) return;
  // countWave reaches the total only when the last enemy of the last wave has been sent, so an
  // empty field between two spawns is not a win.
  if (countWave == WaveCount(GM::stage)) CheckWinStage();
}

void SpawnEnemy::CheckWinStage() {
  checkWin = true;
  // PauseIfFighting reads this: from here on a lost focus or an unplugged pad opens no pause
  // panel.
  GM::isWin = true;
  engine().time().setTimeScale(kWinTimeScale);
  if (_GamePlay) _GamePlay->Win();
}

bool SpawnEnemy::checkListEnemyDie() const {
  // An enemy leaves the list itself once dead; one destroyed without leaving counts as gone.
  return std::none_of(GM::AllEnemy.begin(), GM::AllEnemy.end(),
                      [](const eng::Handle<eng::GameObject>& e) { return static_cast<bool>(e); });
}

int SpawnEnemy::WaveCount(int stage) { return static_cast<int>(StageWaves(stage).size()); }

const eng::Template* SpawnEnemy::EnemyTemplate(int id) {
  // The paths are built once, on the first call, so later spawns put no string together.
  static const std::array<std::string, t::kKinds> kPaths = [] {
    std::array<std::string, t::kKinds> paths;
    for (int i = 0; i < t::kKinds; ++i) paths[static_cast<std::size_t>(i)] = "Enemy/" + std::to_string(i);
    return paths;
  }();
  if (id < 0 || id >= t::kKinds) {
    eng::log::Error("spawn: no enemy id ", id);
    return nullptr;
  }
  return eng::Engine::Current().resources().Load(kPaths[static_cast<std::size_t>(id)]);
}

// [SECTION] Campaign waves ----------------------------------------------------------------------

void SpawnEnemy::checkIndexEnemy() {
  listTam.clear();
  if (!pool) {
    eng::log::Error("spawn: no object pool on \"", gameObject().name(), "\"");
    return;
  }
  for (const std::vector<int>& wave : StageWaves(crrStage)) {
    for (int id : wave) {
      // One copy per kind is enough: waves {3, 3, 5} leave one free copy of 3 and one of 5 in the
      // pool, and SinhCon takes further ones from the spares.
      if (std::find(listTam.begin(), listTam.end(), id) != listTam.end()) continue;
      IndexEnemy = id;
      if (const eng::Template* tmpl = EnemyTemplate(IndexEnemy)) {
        eng::GameObject& copy = pool->Spawn(*tmpl, kPrewarmPosition);
        pool->Despawn(copy);
      }
      // Noted even when the template is missing, so a failed load is not tried again for each
      // repeat of the id.
      listTam.push_back(IndexEnemy);
    }
  }
}

void SpawnEnemy::InstanceEnemy() {
  // The chain ends here once every wave is sent. checkWin is needed too, as GM::stage may already
  // name the next stage, whose waves must not start.
  if (countWave >= WaveCount(GM::stage) || checkWin) return;
  Invoke("InstanceEnemy", kWaveTick, &SpawnEnemy::InstanceEnemy);
  if (checkListEnemyDie()) SinhCon();
}

void SpawnEnemy::SinhCon() {
  const auto& waves = StageWaves(GM::stage);
  if (countWave >= static_cast<int>(waves.size())) return;
  const std::vector<int>& wave = waves[static_cast<std::size_t>(countWave)];
  // Every wave must hold at least one id, because the entry is read before the size is compared.
  Enemy = wave[static_cast<std::size_t>(countEnemyofTurn)];
  PosInstance = SpawnPosition(Enemy, false);
  if (const eng::Template* tmpl = EnemyTemplate(Enemy); tmpl && pool) {
    // The pool is used only while it has a free copy, so it never has to build an enemy in
    // mid-battle.
    if (pool->freeCount(*tmpl) > 0)
      Register(pool->Spawn(*tmpl, PosInstance), true);
    else
      Register(EnemySpares::Get(engine()).Take(*tmpl, PosInstance), false);
  }

  // Counted even when nothing was spawned, so a missing template cannot stall the wave. A wave of
  // 3 runs with indexes 0, 1 and 2, then the index returns to 0 and countWave goes up.
  countEnemyofTurn += 1;
  if (countEnemyofTurn < static_cast<int>(wave.size())) {
    Invoke("SinhCon", kSpawnGap, &SpawnEnemy::SinhCon);
  } else {
    countEnemyofTurn = 0;
    countWave += 1;
  }
}

eng::Vec2 SpawnEnemy::SpawnPosition(int id, bool endless) {
  const t::Entry& entry = t::Kind(id).entry;
  const float y = endless ? entry.endlessY : entry.y;
  return {entry.x ? *entry.x : RandomX(), y};
}

// The upper bound is exclusive: whole positions from -5 to 18.
float SpawnEnemy::RandomX() { return static_cast<float>(eng::Random::Range(-5, 19)); }

int SpawnEnemy::RandomOrdinary() { return eng::Random::Range(0, t::kOrdinaryKinds); }

namespace {
// The enemy's controller: its exact type first (a test cast across the whole hierarchy, per
// component before it, is most of a spawn's register), then anything derived from it.
EnemyController* ControllerOf(eng::GameObject& enemy) {
  for (const auto& c : enemy.components())
    if (typeid(*c) == typeid(EnemyController)) return static_cast<EnemyController*>(c.get());
  return enemy.GetComponent<EnemyController>();
}
}  // namespace

EnemyController* SpawnEnemy::Register(eng::GameObject& enemy, bool pooled) {
  auto* controller = ControllerOf(enemy);
  if (!controller) {
    eng::log::Error("spawn: \"", enemy.name(), "\" has no EnemyController");
  } else if (!pooled || std::find(subscribed_.begin(), subscribed_.end(), controller->objectId()) == subscribed_.end()) {
    // A pooled copy comes back with its event intact: listen to it once, or a kill counts twice.
    controller->EnemyKilled.Subscribe([this](eng::GameObject* sender) { OnDeath(sender); }, this);
    if (pooled) subscribed_.push_back(controller->objectId());
  }
  // Listed even without a controller, so the field does not count as empty while the object
  // exists.
  GM::AllEnemy.emplace_back(enemy);
  return controller;
}

// [SECTION] Boss escorts ------------------------------------------------------------------------

void SpawnEnemy::SinhConBoss() {
  // Returning before the Invoke ends the escorts for good once the player is dead.
  if (Player && Player->PlayerisDeath) return;
  // Escorts come only after the stage's last wave is fully sent.
  if (!checkWin && countWave == WaveCount(crrStage)) SinhconBoss1();
  Invoke("SinhConBoss", kEscortTick, &SpawnEnemy::SinhConBoss);
}

void SpawnEnemy::SinhconBoss1() {
  countTurnEndless += 1;
  Enemy = RandomOrdinary();
  PosInstance = SpawnPosition(Enemy, false);
  if (const eng::Template* tmpl = EnemyTemplate(Enemy)) Register(EnemySpares::Get(engine()).Take(*tmpl, PosInstance), false);
  // With randomEnemy at 3, the first two calls arm another and the third resets the counter for
  // the next group.
  if (countTurnEndless < randomEnemy)
    Invoke("SinhconBoss1", kSpawnGap, &SpawnEnemy::SinhconBoss1);
  else
    countTurnEndless = 0;
}

// [SECTION] Endless -----------------------------------------------------------------------------

void SpawnEnemy::InstanceEnemyEndless() {
  Invoke("InstanceEnemyEndless", kWaveTick, &SpawnEnemy::InstanceEnemyEndless);
  if (checkListEnemyDie()) SinhConEndless();
}

void SpawnEnemy::SinhConEndless() {
  countTurnEndless += 1;
  Enemy = RandomOrdinary();
  PosInstance = SpawnPosition(Enemy, true);
  if (const eng::Template* tmpl = EnemyTemplate(Enemy)) {
    // tangMau was set at the end of an earlier call, so a new pace is felt from the next enemy on.
    if (EnemyController* enemy = Register(EnemySpares::Get(engine()).Take(*tmpl, PosInstance), false))
      enemy->HealthMaxEnemy *= tangMau;
  }

  if (countTurnEndless < EnemyEndless) {
    Invoke("SinhConEndless", kSpawnGap, &SpawnEnemy::SinhConEndless);
  } else {
    // The test keeps the turn within the cap: with a cap of 31, 29 grows to 31 and then stays.
    if (EnemyEndless <= kMaxEndlessTurn - 2) EnemyEndless += 2;
    countTurnEndless = 0;
  }

  const EndlessPace* pace = nullptr;
  // The last row reached wins, so the rows must stand in rising order of minKill. They are taken
  // by reference because the address is compared with the table's last row below.
  for (const EndlessPace& row : kEndlessPacing)
    if (GM::numberKill >= row.minKill) pace = &row;
  if (!pace) return;
  // Stepping a on after the boss keeps later spawns on the same row from sending it again.
  if (a == pace->bossWhenA) {
    InstanceBossEndless(pace->bossId, pace->bossHealth);
    if (pace == &kEndlessPacing.back()) {
      // After the last row's boss the pacing starts over from zero kills, though this row's health
      // factor and experience are still applied below.
      GM::numberKill = 0;
      a = 0;
    } else {
      a += 1;
    }
  }
  tangMau = pace->tangMau;
  increaseExp = pace->increaseExp;
}

void SpawnEnemy::InstanceBossEndless(int idBoss, float hs) {
  PosInstance = SpawnPosition(idBoss, true);
  if (const eng::Template* tmpl = EnemyTemplate(idBoss)) {
    if (EnemyController* boss = Register(EnemySpares::Get(engine()).Take(*tmpl, PosInstance), false)) boss->HealthMaxEnemy *= hs;
  }
}

// [SECTION] Deaths and experience ---------------------------------------------------------------

float SpawnEnemy::ExpThreshold() const {
  // Level 1 reads entry 0. Callers check that the level is below kMaxLevel first.
  return static_cast<float>(GM::ExpMaxlevelPlayer[static_cast<std::size_t>(GM::levelPlayer - 1)]);
}

void SpawnEnemy::OnDeath(eng::GameObject* /*sender*/) {
  GM::numberKill = SaturatingAdd(GM::numberKill, 1);
  GM::Key_numberkill = SaturatingAdd(GM::Key_numberkill, 1);
  // At the top level kills still count, but experience and the bar stand still.
  if (GM::levelPlayer >= GM::kMaxLevel) return;
  const float threshold = ExpThreshold();
  GM::ExpEnemyDie = SaturatingAdd(GM::ExpEnemyDie, increaseExp);
  // The bar runs from -1 (empty) to 0 (full), so each kill adds its share of the threshold.
  if (ExpOfPlayer) ExpOfPlayer->clip.x += static_cast<float>(increaseExp) / threshold;
  if (static_cast<float>(GM::ExpEnemyDie) < threshold) return;

  GM::ExpEnemyDie = 0;  // what went past the threshold is lost
  if (ExpOfPlayer) ExpOfPlayer->clip = {-1, 0, 1, 1};
  // One kill raises the level by one at most: at 190 of 200, a gain of 30 gives one level and
  // leaves 0.
  GM::levelPlayer += 1;
  if (Player) Player->countDownBlood();
}

}  // namespace game
