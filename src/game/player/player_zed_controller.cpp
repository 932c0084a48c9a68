#include "game/player/player_zed_controller.h"

#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "game/battle/battle_feel.h"
#include "game/battle/damage_ledger.h"
#include "game/battle/effect_pool.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/projectile.h"
#include "game/player/player_controller.h"
#include "game/player/scene_ports.h"
#include "game/state/game_manager.h"

namespace game {

using GM = GameManager;

void PlayerZedController::Start() {
  skeletonAnimationHead = gameObject().GetComponent<eng::SkeletonAnimation>();
  if (skeletonAnimationHead) {
    skeletonAnimationHead->Complete.Subscribe([this](const eng::TrackEntry& e) { AnimationComplete(e); }, this);
    skeletonAnimationHead->EventFired.Subscribe(
        [this](const eng::TrackEntry& e, const eng::AnimationEvent& ev) { ActiveSkill(e, ev); }, this);
  }
  transform().setLocalScale({isright ? 1.0f : -1.0f, 1});
}

void PlayerZedController::Update() {
  const float x = transform().position().x;
  if (!_target) {
    for (const auto& enemy : GM::AllEnemy) {
      if (!enemy) continue;
      distance = std::fabs(x - enemy->transform().position().x);
      if (distance < PlayerController::kEnemyTrackRange) _target = enemy;
    }
  } else {
    distance = std::fabs(x - _target->transform().position().x);
  }
  if (!_target1) {
    for (const auto& bomb : GM::AllBoom) {
      if (!bomb) continue;
      distance1 = std::fabs(x - bomb->transform().position().x);
      if (distance1 < PlayerController::kBombTrackRange) _target1 = bomb;
    }
  } else {
    distance1 = std::fabs(x - _target1->transform().position().x);
  }

  if (go == 1 && !skill1 && !skill2) {
    transform().setLocalScale({1, 1});
    if (!attack) {
      isright = true;
      SetAnim("idle", true);
    }
  } else if (go == 0 && !skill1 && !skill2) {
    transform().setLocalScale({-1, 1});
    if (!attack) {
      isright = false;
      SetAnim("idle", true);
    }
  }
  if (go == -1 && !attack && !skill1 && !skill2 && isComplete) {
    SetAnim("idle", true);
    chuyen = false;
  }

  static constexpr std::array<std::string_view, 5> kSteps{"attack1", "attack2", "attack3", "attack4", "attack5"};
  if (attack && !skill1 && !skill2) {
    if (a == 0 && !chuyen) {
      SetAnim(kSteps[0], false);
      isComplete = true;
    } else if (a >= 1 && a <= 4 && chuyen && !isComplete) {
      SetAnim(kSteps[a], false);
      isComplete = true;
    } else if (!isComplete) {
      SetAnim(kSteps[0], false);
    }
  }
  if (skill1 && !skill2 && isComplete) {
    SetAnim("skill1", false);
    isComplete = false;
  } else if (skill2 && !skill1 && isComplete) {
    SetAnim("skill2", false);
    isComplete = false;
  }
}

void PlayerZedController::SetAnim(std::string_view nameAnim, bool loop) {
  if (skeletonAnimationHead && skeletonAnimationHead->animationName() != nameAnim)
    skeletonAnimationHead->SetAnimation(0, nameAnim, loop);
}

void PlayerZedController::AnimationComplete(const eng::TrackEntry&) {
  skill2 = attack = skill1 = false;
  isComplete = true;
  a = 0;
}

void PlayerZedController::ActiveSkill(const eng::TrackEntry& entry, const eng::AnimationEvent& e) {
  const BattleFeel::BlowScope weight(BattleFeel::WeightOfClip(entry.name()));
  if (e.name == "attack") {
    const DamageLedger::Source source(DamageLedger::kClone);
    const std::string_view clip = entry.name();
    if (clip.starts_with("skill")) BattleFeel::HeavyBlow.Raise();
    if (clip == "attack1" || clip == "attack2" || clip == "attack4") attack123none();
    else if (clip == "attack3") attack3Zed();
    else if (clip == "attack5") attack5Zed();
    else if (clip == "skill1") skill1Zed();
  } else if (e.name == "chuyen") {
    chuyen = true;
    ++a;
  }
}

void PlayerZedController::Sweep(float reach, bool bothSides, bool knockDown, int wayDeath) {
  const float x = transform().position().x;
  for (const auto& enemy : GM::AllEnemy) {
    if (!enemy) continue;
    const float ex = enemy->transform().position().x;
    distance = std::fabs(x - ex);
    const bool facing = isright ? ex >= x : ex < x;
    if (distance < reach && (bothSides || facing))
      if (auto* c = enemy->GetComponent<EnemyController>()) c->Hit_Player(damagePlayer, knockDown, wayDeath);
  }
}

void PlayerZedController::attack123none() {
  Sweep(kCommonReach, false, false, 1);
  const float x = transform().position().x;
  for (const auto& bomb : GM::AllBoom) {
    if (!bomb) continue;
    const float bx = bomb->transform().position().x;
    distance1 = std::fabs(x - bx);
    if (_target1 && distance1 < kCommonReach && bx >= x && isright)
      eng::TweenManager::Of(engine()).Move(*_target1, PlayerController::kBombBatTarget, 1.0f);
  }
}

void PlayerZedController::attack3Zed() { Sweep(2.4f, true, true, 0); }

void PlayerZedController::Shoot(const eng::Template* tmpl, float lifetime) {
  if (!tmpl) return;
  const eng::Vec2 at = AttackZed ? AttackZed->transform().position() : transform().position();
  eng::GameObject& shot = EffectPool::Get(engine()).SpawnKept(*tmpl, at, 0,
                                                               lifetime > 0 ? lifetime : EffectPool::kHeld);
  ports::AddForce(shot, {500 * Facing(), 0});
  if (auto* projectile = shot.GetComponent<Projectile>()) projectile->byClone = true;
  if (auto* skeleton = shot.GetComponentInChildren<eng::SkeletonAnimation>()) skeleton->setFlipX(!isright);
}

void PlayerZedController::attack5Zed() { Shoot(Effatk5Zed, 0.35f); }
void PlayerZedController::skill1Zed() { Shoot(Effskill1Zed, 0.5f); }

}  // namespace game
