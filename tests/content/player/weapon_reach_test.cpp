// Every weapon's combo and both skills in the real battle scene, pressed through the HUD as a
// player presses them: each hurts an enemy inside its reach and leaves one past it untouched.
#include <gtest/gtest.h>

#include <string>

#include "content/real_battle_fixture.h"

#include "engine/core/engine.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/sprite_renderer.h"
#include "game/battle/damage_ledger.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/projectile.h"
#include "game/player/player_controller.h"
#include "game/state/game_manager.h"

namespace {

using GM = game::GameManager;
using Ledger = game::DamageLedger;

enum class Move { Combo, Skill1, Skill2 };

constexpr float kHealth = 1e9f;  // no enemy falls: every blow of the move lands on it

class WeaponReach : public content_test::RealBattleTest {
 protected:
  void Open(int weapon) {
    GM::indexVukhi = weapon;
    GM::levelUpgrade[static_cast<std::size_t>(weapon)] = 0;
    ASSERT_NO_FATAL_FAILURE(OpenBattle(3, 7, true));
    engine.RunFor(2.2f);  // the fighter has appeared and stands on the ground
  }
  /// A harmless enemy that stands still `dx` in front of the fighter.
  game::EnemyController& Dummy(float dx) {
    game::EnemyController& e = Spawn(0, dx);
    e.speed = 0;
    e.damageEnemy = 0;
    e.HealthMaxEnemy = e.localHealthEnemy = kHealth;
    return e;
  }
  void Tap(const char* button) {
    eng::GameObject& b = *engine.Find("HUD")->FindChild(button);
    auto& pointer = eng::PointerInput::Get(engine);
    ASSERT_TRUE(pointer.PressObject(eng::PointerInput::kFirstButtonSlot, b)) << button;
    pointer.ReleaseSlot(eng::PointerInput::kFirstButtonSlot);
  }
  /// Plays `move` as a player would: the combo tapped through, a skill pressed and watched out.
  void Play(Move move) {
    if (move == Move::Combo) {
      for (int i = 0; i < 40; ++i) {
        Tap("Attack");
        engine.RunFor(0.1f);
      }
      engine.RunFor(1.5f);
      return;
    }
    Tap(move == Move::Skill1 ? "Skill1" : "Skill2");
    engine.RunFor(3.5f);
  }
  /// Damage an enemy `dx` ahead takes from `move` of `weapon`.
  double DamageAt(int weapon, Move move, float dx) {
    Open(weapon);
    game::EnemyController& e = Dummy(dx);
    Play(move);
    return kHealth - e.HealthMaxEnemy;
  }
};

// Where each move lands and where it no longer does, world units ahead of the fighter: the
// sweeps' reaches (a lunging axe carries its own further), the rains' outermost drops, and for
// shots how far they fly in their life.
struct Reach {
  int weapon;
  Move move;
  float inside, past;
};
// clang-format off
constexpr Reach kReaches[] = {
  {0, Move::Combo, 1.0f, 2.5f},  {0, Move::Skill1, 2.0f, 3.0f},  {0, Move::Skill2, 2.5f, 3.5f},
  {1, Move::Combo, 2.0f, 3.5f},  {1, Move::Skill1, 4.0f, 5.0f},  {1, Move::Skill2, 4.5f, 5.5f},
  {2, Move::Combo, 1.5f, 3.0f},  {2, Move::Skill1, 7.0f, 8.0f},  {2, Move::Skill2, 8.0f, 12.0f},
  {3, Move::Combo, 2.0f, 4.5f},  {3, Move::Skill1, 3.0f, 4.0f},  {3, Move::Skill2, 6.0f, 7.5f},
  {4, Move::Combo, 2.0f, 5.0f},  {4, Move::Skill1, 6.0f, 7.5f},  {4, Move::Skill2, 2.0f, 8.5f},
  {5, Move::Combo, 2.0f, 12.0f}, {5, Move::Skill1, 10.0f, 14.0f}, {5, Move::Skill2, 4.5f, 6.5f},
  {6, Move::Combo, 3.0f, 10.0f}, {6, Move::Skill1, 10.0f, 14.5f}, {6, Move::Skill2, 2.0f, 5.0f},
  {7, Move::Combo, 2.0f, 3.5f},  {7, Move::Skill1, 3.0f, 4.0f},  {7, Move::Skill2, 4.5f, 6.5f},
  {8, Move::Combo, 1.5f, 4.0f},  {8, Move::Skill1, 2.0f, 4.5f},  {8, Move::Skill2, 6.5f, 8.0f},
  {9, Move::Combo, 1.5f, 5.5f},  {9, Move::Skill1, 5.0f, 18.0f}, {9, Move::Skill2, 5.0f, 10.0f},
};
// clang-format on

class MoveReach : public WeaponReach, public ::testing::WithParamInterface<Reach> {
 protected:
  /// Damage an enemy `dx` ahead takes from the move; the zed's skill 2 is its clone's blows
  /// while the fighter taps through a combo beside it.
  double Taken(float dx) {
    const Reach r = GetParam();
    if (r.weapon == 9 && r.move == Move::Skill2) {
      Open(9);
      Dummy(dx);
      Play(Move::Skill2);
      Play(Move::Combo);
      const auto& dealt = Ledger::dealt();
      const auto it = dealt.find(Ledger::kClone);
      return it == dealt.end() ? 0 : it->second;
    }
    return DamageAt(r.weapon, r.move, dx);
  }
};

TEST_P(MoveReach, HurtsInsideItsReachOnly) { EXPECT_GT(Taken(GetParam().inside), 0); }
TEST_P(MoveReach, LeavesAnEnemyPastItsReachWhole) { EXPECT_EQ(Taken(GetParam().past), 0); }

std::string ReachName(const ::testing::TestParamInfo<Reach>& info) {
  static constexpr const char* kMoves[] = {"combo", "skill1", "skill2"};
  return "weapon" + std::to_string(info.param.weapon) + "_" + kMoves[static_cast<int>(info.param.move)];
}
INSTANTIATE_TEST_SUITE_P(TenWeapons, MoveReach, ::testing::ValuesIn(kReaches), ReachName);

// The books name every step of a combo that lands, each skill, and the shots by kind.
TEST_F(WeaponReach, TheBooksNameEveryComboStepAndSkill) {
  Open(0);
  Dummy(1.0f);
  Play(Move::Combo);
  Play(Move::Skill2);
  Play(Move::Skill1);  // last: its blow knocks the enemy out of the fists' reach
  for (const char* move : {"combo1", "combo2", "combo3", "combo4", "combo5", "skill1", "skill2"}) {
    const auto it = Ledger::dealt().find(move);
    EXPECT_TRUE(it != Ledger::dealt().end() && it->second > 0) << move;
  }
}

// The sword's rain: blades dropped from above fall onto the ground and stick in it, shown as
// the stuck blade, and an enemy two units away takes their blows.
TEST_F(WeaponReach, TheSwordsRainFallsOntoTheGroundAndSticks) {
  Open(4);
  game::EnemyController& e = Dummy(2.0f);
  Tap("Skill2");
  engine.RunFor(0.9f);
  int stuck = 0;
  for (eng::GameObject* o : engine.objects()) {
    if (o->name() != "Effskill2Katana" || !o->activeInHierarchy()) continue;
    auto* shot = o->GetComponent<game::Projectile>();
    if (!shot || !shot->stuck) continue;
    ++stuck;
    EXPECT_LT(o->transform().position().y, -1.5f) << "resting on the ground";
    auto* look = o->GetComponentInChildren<eng::SpriteRenderer>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->sprite, game::Projectile::kStuckSprite);
  }
  EXPECT_GT(stuck, 0);
  engine.RunFor(2.0f);
  EXPECT_GT(kHealth - e.HealthMaxEnemy, 0);
  EXPECT_GT(Ledger::dealt().count("shot_katana"), 0u);
}

}  // namespace
