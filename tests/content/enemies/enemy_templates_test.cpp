// The enemy resources: every "Enemy/<id>" rig carries the clips its behaviour plays and the events
// it listens for, the tint and weapon slots, its points, tags and layer; the shots, bombs, lines,
// effects and drops are wired as the enemies expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "content/enemies/enemy_kinds.h"
#include "content/enemies/enemy_sprites.h"
#include "content/enemies/register_enemies.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/sprite_renderer.h"
#include "game/enemies/boom_controller.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_tables.h"
#include "game/enemies/equipment_enemy_controller.h"
#include "game/enemies/projectile.h"
#include "game/state/game_manager.h"

namespace {

namespace t = game::enemy_tables;
using Events = std::multimap<std::string, std::string>;  // clip -> event

/// The events each kind's behaviour needs, clip by clip.
Events Needed(int id) {
  // Clip names of ordinary kinds are read from this table row, so a renamed clip is followed here;
  // the boss cases below spell their clips out and must match the rig letter for letter, for
  // example "attack2" against "attack 2".
  const auto& row = t::Kind(id).AnimationName;
  Events e;
  // Adds the pair n times. The multimap keeps duplicates, so an event that must fire several times
  // in one clip is stored as several equal entries and counted later.
  auto add = [&](std::string_view clip, const char* ev, int n = 1) {
    for (int i = 0; i < n; ++i) e.emplace(std::string(clip), ev);
  };
  // An ordinary kind strikes with column 3. A row of exactly six columns also needs "chuyen" in
  // that clip and a further "attack" in column 4.
  if (!t::Kind(id).isBoss()) {
    add(row[3], "attack");
    if (row.count == 6) {
      add(row[3], "chuyen");
      add(row[4], "attack");
    }
    return e;
  }
  switch (t::Kind(id).boss) {
    case 1: add("attack", "attack"); break;
    case 2: add("attack", "attack"); add("attack2", "attack"); break;
    case 3: add("attack", "attack 1"); add("attack", "attack 2"); add("attack2", "attack 1"); add("attack3", "attack 1"); break;
    case 4:
      add("attack1", "attack"); add("attack2", "attack", 3); add("attack3", "attack");
      add("ulti", "attack"); add("ulti", "down"); add("up", "up");
      break;
    case 5: add("attack", "attack"); add("attack 2", "attack"); break;
    default: add("attack 1", "attack"); add("attack 2", "attack"); break;
  }
  return e;
}

// The game state is static and outlives a test, so it is reset both before the enemies are
// registered and after the test ends. The engine member is already built when the constructor body
// runs.
class EnemyTemplates : public ::testing::Test {
 protected:
  EnemyTemplates() {
    game::GameManager::ResetToInitialValues();
    content::RegisterEnemies(engine);
  }
  ~EnemyTemplates() override { game::GameManager::ResetToInitialValues(); }
  // Returns the object as instantiated, with no step run. A test that depends on what components
  // do once running must step the engine itself.
  eng::GameObject& Make(const std::string& path) {
    const eng::Template* tmpl = engine.resources().Load(path);
    EXPECT_NE(tmpl, nullptr) << path;
    return engine.Instantiate(*tmpl, {3, 0});
  }
  eng::Engine engine;
};

TEST_F(EnemyTemplates, EveryKindCarriesItsClipsEventsSlotsAndWiring) {
  for (int id = 0; id < t::kKinds; ++id) {
    SCOPED_TRACE("Enemy/" + std::to_string(id));
    eng::GameObject& o = Make(content::EnemyPath(id));
    const bool boss = t::Kind(id).isBoss();
    EXPECT_EQ(o.tag(), boss ? "Boss" : "Enemy");
    EXPECT_EQ(o.layer(), eng::PhysicsLayers::kEnemy);
    auto* c = o.GetComponent<game::EnemyController>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->typeOfEnemy, id);
    EXPECT_TRUE(c->ClipHealthEnemy);
    EXPECT_TRUE(c->Item[0] && c->Item[1] && c->Item[2] && c->blood && c->blood1);
    EXPECT_NE(o.GetComponent<eng::Rigidbody2D>(), nullptr);
    EXPECT_NE(o.GetComponent<eng::Collider2D>(), nullptr);
    EXPECT_NE(o.FindChild("attack"), nullptr);

    auto* sk = o.GetComponent<eng::SkeletonAnimation>();
    ASSERT_TRUE(sk && sk->hasSkeleton());
    const eng::SkeletonData& data = *sk->skeletonData();
    const auto& row = t::Kind(id).AnimationName;
    for (int col = 0; col < row.count; ++col) EXPECT_NE(data.FindClip(row[col]), nullptr) << row[col];
    const Events need = Needed(id);
    // Jumps from one distinct clip to the next with upper_bound, so a clip with several entries is
    // checked once. Boss 3 has four entries under three clips, which gives three passes.
    for (auto it = need.begin(); it != need.end(); it = need.upper_bound(it->first)) {
      const eng::AnimationClip* clip = data.FindClip(it->first);
      ASSERT_NE(clip, nullptr) << it->first;
      // Multisets keep repeats, so the comparison is by count and events beyond the needed ones
      // are accepted. Boss 4's "attack2" wants "attack" three times: a clip with two fails 2 >= 3,
      // one with four passes.
      std::multiset<std::string> have, want;
      for (const auto& ev : clip->events) have.insert(ev.name);
      for (auto r = need.equal_range(it->first); r.first != r.second; ++r.first) want.insert(r.first->second);
      for (const auto& w : want) EXPECT_GE(have.count(w), want.count(w)) << it->first << ": " << w;
      // An event may sit exactly on the clip's last moment but not after it.
      for (const auto& ev : clip->events) EXPECT_LE(ev.time, clip->duration);
    }
    // Measures how far 5 / duration lies from the nearest whole number. A clip of 1.25 s gives
    // 4.0, a distance of 0, and fails; one of 1.5 s gives 3.33, a distance of 0.33, and passes.
    // The 0.05 margin also rejects near misses.
    if (t::Kind(id).style == t::Style::Boss4) {
      const float met = data.FindClip("met")->duration;
      EXPECT_GT(std::fabs(5.0f / met - std::round(5.0f / met)), 0.05f) << "\"met\" must not divide 5 s";
    }
    // Slots for the head, tint and weapon are required of ordinary kinds alone; a negative index
    // from FindSlot means the slot is absent.
    if (!boss) {
      EXPECT_GE(data.FindSlot(t::Kind(id).headSlot), 0) << t::Kind(id).headSlot;
      for (const std::string_view s : t::kTintSlots) EXPECT_GE(data.FindSlot(s), 0) << s;
      auto* dress = o.GetComponent<game::EquipmentEnemyController>();
      ASSERT_NE(dress, nullptr);
      // Asserted rather than expected, because the lines below index element 0.
      ASSERT_EQ(dress->attachments.size(), 1u);
      EXPECT_GE(data.FindSlot(dress->attachments[0].slot1), 0);
      EXPECT_GE(dress->attachments[0].region.size(), 5u);
      for (const auto& r : dress->attachments[0].region) EXPECT_TRUE(eng::SpriteAtlas::Get(engine).Has(r)) << r;
    } else {
      // The needed events name no death clip, so for bosses it is looked up separately.
      EXPECT_FALSE(data.FindClip("die") == nullptr);
    }
    if (t::Kind(id).isArcher()) {
      EXPECT_NE(c->Bow, nullptr);
    }
    if (t::Kind(id).style == t::Style::Boss3) {
      EXPECT_NE(o.FindChild("attack1"), nullptr);
      EXPECT_TRUE(c->Bom && c->Laze && c->childLaze && c->effHitlaze);
    }
    if (t::Kind(id).style == t::Style::Boss4) {
      EXPECT_TRUE(c->EffHitOfBoss4 && c->EffSkillUltoBoss4);
    }
  }
}

TEST_F(EnemyTemplates, SizesFollowTheArtDirection) {
  for (int id = 0; id < t::kKinds; ++id) {
    SCOPED_TRACE(id);
    const content::EnemyKind& k = content::KindOf(id);
    eng::GameObject& o = Make(content::EnemyPath(id));
    auto* sk = o.GetComponent<eng::SkeletonAnimation>();
    ASSERT_TRUE(sk->hasSkeleton());
    const float scale = sk->dataScale();
    // Takes a rig at scale 1 to be 1.7 units tall, so a height of 1.7 needs scale 1 and a boss of
    // 2.6 needs about 1.53.
    EXPECT_NEAR(scale * 1.7f, k.height, 0.01f);
    if (!t::Kind(id).isBoss()) {
      EXPECT_GE(k.height, 1.5f);
      EXPECT_LE(k.height, 1.9f);
    } else {
      EXPECT_GE(k.height, 2.6f);
      EXPECT_LE(k.height, 3.6f);
    }
  }
  // The group rows are indexed by letter from 'A', so 'E' is row 4.
  const float heaviest = content::kGroupRows['E' - 'A'].height;
  for (int id = 0; id < t::kOrdinaryKinds; ++id) {
    const float height = content::KindOf(id).height;
    // Archers must be strictly shorter than kind 0, while the limit below is inclusive so that
    // kinds as tall as row E itself still pass.
    if (t::Kind(id).isArcher()) EXPECT_LT(height, content::KindOf(0).height) << "archers the slightest";
    EXPECT_LE(height, heaviest) << "E the heaviest";
  }
}

TEST_F(EnemyTemplates, ShotsBombsAndDrops) {
  struct ShotCase {
    const char* path;
    int type;
  };
  for (ShotCase s : {ShotCase{content::kArrowPath, 7}, ShotCase{content::kBoss4ShotPath, 8}}) {
    eng::GameObject& o = Make(s.path);
    auto* p = o.GetComponent<game::Projectile>();
    ASSERT_NE(p, nullptr) << s.path;
    EXPECT_EQ(p->TypeOfBullet, s.type);
    ASSERT_NE(o.GetComponent<eng::Collider2D>(), nullptr);
    // A shot's collider is a trigger, which reports overlaps without blocking movement; the bomb
    // further down must be solid instead.
    EXPECT_TRUE(o.GetComponent<eng::Collider2D>()->isTrigger());
    EXPECT_NE(o.GetComponent<eng::Rigidbody2D>(), nullptr);
  }
  eng::GameObject& bomb = Make(content::kBombPath);
  ASSERT_NE(bomb.GetComponent<game::BoomController>(), nullptr);
  EXPECT_NE(bomb.GetComponent<game::BoomController>()->EffOfBoom, nullptr);
  EXPECT_FALSE(bomb.GetComponent<eng::Collider2D>()->isTrigger()) << "a bomb collides with the boss";

  struct DropCase {
    const char* path;
    const char* tag;
    const char* sprite;
  };
  for (DropCase d : {DropCase{content::kDropCoinPath, "Coin", "coin"}, DropCase{content::kDropAttackPath, "Attack", "pickup_attack"},
                     DropCase{content::kDropDefensePath, "Defense", "pickup_defense"}}) {
    eng::GameObject& o = Make(d.path);
    EXPECT_EQ(o.tag(), d.tag);
    EXPECT_NE(o.GetComponent<eng::Collider2D>(), nullptr);
    ASSERT_NE(o.GetComponent<eng::SpriteRenderer>(), nullptr);
    EXPECT_EQ(o.GetComponent<eng::SpriteRenderer>()->sprite, d.sprite);
  }
  // For these paths the test goes no further than Make, which expects the template to exist and
  // instantiates it.
  for (const char* path : {content::kBloodPath, content::kBlood1Path, content::kBoomBlastPath, content::kCrossBlastPath,
                           content::kLazeImpactPath, content::kBoss4UltiPath, content::kLazePath, content::kChildLazePath})
    Make(path);
  for (const auto& s : content::EnemySprites()) EXPECT_TRUE(eng::SpriteAtlas::Get(engine).Has(s.name)) << s.name;
}

TEST_F(EnemyTemplates, EquipmentLookFollowsTheMap) {
  // The map is set before the enemy is made, and a step runs before the slot is read. The expected
  // sprite comes from LookForMap itself, so this checks that the weapon slot agrees with that
  // function, not which look a given map should have.
  for (int map : {1, 2, 3, 4, 5, 6, 0}) {
    game::GameManager::map = map;
    eng::GameObject& o = Make(content::EnemyPath(9));
    engine.Step(1.0f / 60);
    auto* sk = o.GetComponent<eng::SkeletonAnimation>();
    EXPECT_EQ(sk->attachmentName("weapon"),
              content::EnemyWeaponSprite('D', game::EquipmentEnemyController::LookForMap(map)));
  }
  // The look can change on a live enemy, and a weapon taken off by other code comes back.
  eng::GameObject& o = Make(content::EnemyPath(9));
  engine.Step(1.0f / 60);
  auto* sk = o.GetComponent<eng::SkeletonAnimation>();
  // Writing the id changes nothing by itself here; the new sprite is expected after the next step.
  o.GetComponent<game::EquipmentEnemyController>()->id = 2;
  engine.Step(1.0f / 60);
  EXPECT_EQ(sk->attachmentName("weapon"), content::EnemyWeaponSprite('D', 2));
  // Asserting the result proves a weapon was really removed. The id is still 2 at this point, so
  // the component has to restore the sprite without any change of id to prompt it; refreshing only
  // on a new id would leave the slot empty and fail the last check.
  ASSERT_TRUE(sk->ClearAttachment("weapon"));
  engine.Step(1.0f / 60);
  EXPECT_EQ(sk->attachmentName("weapon"), content::EnemyWeaponSprite('D', 2));
}

}  // namespace
