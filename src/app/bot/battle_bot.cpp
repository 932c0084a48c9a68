#include "app/bot/battle_bot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/clickable.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/input_action.h"
#include "game/player/player_tables.h"
#include "game/state/game_manager.h"

namespace app {
namespace {

// After the key and pad slots, so a keyboard in the same window keeps its own.
constexpr int kFirstBotSlot = eng::PointerInput::kFirstButtonSlot + static_cast<int>(eng::kInputActionCount);

// The tutorial's first battle lights its buttons one by one; pressing each as it lights walks
// through it (attack, skill 1, skill 2, slide), and the slide starts the waves.
struct TutorialButton {
  const char* name;
  int slot;  // BattleBot's slot for it
};
constexpr TutorialButton kTutorialOrder[] = {{"Slide", 4}, {"Skill2", 3}, {"Skill1", 2}, {"Attack", 1}};

// A boss's laser shows its aiming thread before it fires, then the beam.
constexpr const char* kLaserLines[] = {"Enemy/Laze", "Enemy/childLaze"};

}  // namespace

BattleBot::BattleBot(eng::Engine& engine) : engine_(engine) {
  static_assert(kTutorialOrder[0].slot == kSlideSlot && kTutorialOrder[1].slot == kSkill2Slot &&
                kTutorialOrder[2].slot == kSkill1Slot && kTutorialOrder[3].slot == kAttackSlot);
  static_assert(kFirstBotSlot + kSlotCount <= eng::PointerInput::kSlotCount);
  scratch_.reserve(64);
  enemies_.reserve(64);
}

bool BattleBot::Lit(const char* button) const {
  const eng::GameObject* object = engine_.Find(button);
  if (!object) return false;
  const auto* click = object->GetComponent<eng::Clickable>();
  return click && click->Pickable();
}

bool BattleBot::Tap(Slot slot, const char* button) {
  eng::GameObject* object = engine_.Find(button);
  if (!object) return false;
  auto& input = eng::PointerInput::Get(engine_);
  if (!input.PressObject(kFirstBotSlot + slot, *object)) return false;
  ++taps_;
  return true;
}

void BattleBot::HoldWalk(Walk walk) {
  if (walk == walk_) return;
  auto& input = eng::PointerInput::Get(engine_);
  input.ReleaseSlot(kFirstBotSlot + kWalkSlot);
  walk_ = Walk::None;
  if (walk == Walk::None) return;
  if (eng::GameObject* button = engine_.Find(walk == Walk::Left ? "Left" : "Right"))
    if (input.PressObject(kFirstBotSlot + kWalkSlot, *button)) walk_ = walk;
}

void BattleBot::ReleaseAll() {
  auto& input = eng::PointerInput::Get(engine_);
  for (int s = 0; s < kSlotCount; ++s) input.ReleaseSlot(kFirstBotSlot + s);
  walk_ = Walk::None;
}

float BattleBot::StrikeReach() {
  const int weapon = game::GameManager::indexVukhi;
  const bool known = weapon >= 0 && weapon < static_cast<int>(game::player_tables::kDistanceAtkAll.size());
  return kStrikeShare * (known ? game::player_tables::kDistanceAtkAll[static_cast<std::size_t>(weapon)]
                               : game::player_tables::kDistanceAtkAll[0]);
}

float BattleBot::HealthFraction() const {
  // The health bar's clip runs from -1 (empty) to 0 (full).
  const eng::GameObject* bar = engine_.Find("HealthBar");
  const auto* sprite = bar ? bar->GetComponent<eng::SpriteRenderer>() : nullptr;
  return sprite ? 1.0f + sprite->clip.x : 1.0f;
}

bool BattleBot::NearestOf(const std::vector<eng::GameObject*>& objects, float x, float& bestX) const {
  bool found = false;
  float best = 0;
  for (const eng::GameObject* o : objects) {
    const float ox = o->transform().position().x;
    if (!found || std::fabs(ox - x) < best) {
      best = std::fabs(ox - x);
      bestX = ox;
      found = true;
    }
  }
  return found;
}

void BattleBot::Think() {
  ++thoughts_;
  auto& input = eng::PointerInput::Get(engine_);
  // Taps last one frame: let go of everything but the walk.
  for (int s = kAttackSlot; s < kSlotCount; ++s) input.ReleaseSlot(kFirstBotSlot + s);

  // Nothing to play while paused, once the loss panel shows or with the health bar empty.
  const eng::GameObject* player = engine_.FindWithTag("Player");
  if (!player || engine_.time().timeScale() <= 0 || engine_.Find("systemLose") || HealthFraction() <= 0) {
    HoldWalk(Walk::None);
    return;
  }
  const float px = player->transform().position().x;
  // The fighter turns for good only when a walk moves it: a walk pressed mid-combo flips the body
  // but not the side its blows land on. So it trusts the last walk it saw move the fighter, and
  // the body's look only when a walk has held it still for a second (against a wall).
  const bool movedRight = px > lastX_ + 0.005f, movedLeft = px < lastX_ - 0.005f;
  if ((walk_ == Walk::Right && movedRight) || (walk_ == Walk::Left && movedLeft)) {
    facingRight_ = walk_ == Walk::Right;
    stillWalking_ = 0;
  } else if (walk_ != Walk::None && ++stillWalking_ > 60) {
    facingRight_ = player->transform().localScale().x >= 0;
  }
  if (walk_ == Walk::None) stillWalking_ = 0;
  lastX_ = px;
  const bool facingRight = facingRight_;

  enemies_.clear();
  engine_.FindGameObjectsWithTag("Enemy", enemies_);
  engine_.FindGameObjectsWithTag("Boss", enemies_);

  // 1. Drink below a third of the bar, the small potion first.
  if (HealthFraction() < kPotionBelow && thoughts_ - lastPotion_ > 60) {
    if ((Lit("HelpHealth") && Tap(kPotionSlot, "HelpHealth")) ||
        (Lit("HelpBigHealth") && Tap(kPotionSlot, "HelpBigHealth")))
      lastPotion_ = thoughts_;
  }

  // 2. A bomb about to land close by, or a laser taking aim: slide away from it (a slide
  // cannot be hit).
  float dangerX = 0;
  bool danger = false;
  for (const auto& bomb : game::GameManager::AllBoom) {
    const eng::GameObject* b = bomb.get();
    if (b && b->activeInHierarchy() && std::fabs(b->transform().position().x - px) < kBombDanger) {
      dangerX = b->transform().position().x;
      danger = true;
      break;
    }
  }
  float ex = 0;
  const bool anyEnemy = NearestOf(enemies_, px, ex);
  if (!danger && anyEnemy) {
    for (const char* line : kLaserLines)
      if (engine_.Find(line)) {
        scratch_.clear();
        engine_.FindGameObjectsWithTag("Boss", scratch_);
        danger = NearestOf(scratch_, px, dangerX);
        break;
      }
  }
  if (danger && Lit("Slide")) {
    // Turn first when the danger lies ahead.
    const bool ahead = (dangerX >= px) == facingRight;
    if (ahead) {
      HoldWalk(dangerX >= px ? Walk::Left : Walk::Right);
      return;
    }
    HoldWalk(Walk::None);
    Tap(kSlideSlot, "Slide");
    return;
  }


  if (anyEnemy) {
    const float dx = ex - px;
    // An enemy beyond the walkable ground is fought from its edge.
    const float walkTo = std::clamp(ex, kWalkMin + 0.1f, kWalkMax - 0.1f);
    if (std::fabs(dx) > StrikeReach() && std::fabs(walkTo - px) > 0.1f) {
      HoldWalk(dx > 0 ? Walk::Right : Walk::Left);
      return;
    }
    // In reach: face it, then skills when lit, else chain the combo.
    if ((dx >= 0) != facingRight) {
      HoldWalk(dx >= 0 ? Walk::Right : Walk::Left);
      return;
    }
    HoldWalk(Walk::None);
    if (std::fabs(dx) < kSkillReach && Lit("Skill2") && Tap(kSkill2Slot, "Skill2")) return;
    if (std::fabs(dx) < kSkillReach && Lit("Skill1") && Tap(kSkill1Slot, "Skill1")) return;
    if (thoughts_ - lastAttack_ >= kAttackEvery && Tap(kAttackSlot, "Attack")) lastAttack_ = thoughts_;
    return;
  }

  // 3. The field is clear: gather the coins on the ground.
  scratch_.clear();
  engine_.FindGameObjectsWithTag("Coin", scratch_);
  float cx = 0;
  // A coin off the walkable ground (or on its way to the counter) is out of reach.
  if (NearestOf(scratch_, px, cx) && cx > kWalkMin && cx < kWalkMax && std::fabs(cx - px) > 0.3f) {
    HoldWalk(cx > px ? Walk::Right : Walk::Left);
    return;
  }
  HoldWalk(Walk::None);

  // 4. Nothing to fight yet: during the first battle's lesson, press what lights up.
  if (game::GameManager::Tutorial == 0 && thoughts_ - lastTutorialTap_ >= 60) {
    for (const TutorialButton& button : kTutorialOrder) {
      if (!Lit(button.name)) continue;
      if (Tap(static_cast<Slot>(button.slot), button.name)) lastTutorialTap_ = thoughts_;
      break;
    }
  }
}

}  // namespace app
