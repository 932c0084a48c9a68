#pragma once
// A headless battle ground for the fighter: a rig with every clip the fighter plays (events at
// known times), the ten "Player/N" bodies on it, HUD labels, buttons and bar, a battle double
// that counts Lose and SinhStage1, and enemy doubles that record every hit.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_loader.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/ui/clickable.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text_label.h"
#include "game/enemies/enemy_controller.h"
#include "game/player/player_controller.h"
#include "game/player/player_zed_controller.h"
#include "game/player/scene_ports.h"
#include "game/player/special.h"
#include "game/state/game_manager.h"

namespace fighter_test {

// Combo clips 0.5 s: "attack" at 0.2, "chuyen" at 0.35. Skills 1 s: "attack" at 0.5 (skill1 of
// the rig has two, for the axe's lunge rule). Slide 0.5 s, die 1 s.
inline const char* const kRig = R"({
  "skeleton": {"name": "fighter_test"},
  "bones": [ {"name": "root"}, {"name": "body", "parent": "root", "length": 1} ],
  "clips": {
    "idle":    { "duration": 1.2 },
    "walk":    { "duration": 0.6 },
    "attack1": { "duration": 0.5, "events": [ {"time": 0.2, "name": "attack"}, {"time": 0.35, "name": "chuyen"} ] },
    "attack2": { "duration": 0.5, "events": [ {"time": 0.2, "name": "attack"}, {"time": 0.35, "name": "chuyen"} ] },
    "attack3": { "duration": 0.5, "events": [ {"time": 0.2, "name": "attack"}, {"time": 0.35, "name": "chuyen"} ] },
    "attack4": { "duration": 0.5, "events": [ {"time": 0.2, "name": "attack"}, {"time": 0.35, "name": "chuyen"} ] },
    "attack5": { "duration": 0.5, "events": [ {"time": 0.2, "name": "attack"}, {"time": 0.35, "name": "chuyen"} ] },
    "skill1":  { "duration": 1.0, "events": [ {"time": 0.4, "name": "attack"}, {"time": 0.6, "name": "attack"} ] },
    "skill2":  { "duration": 1.0, "events": [ {"time": 0.5, "name": "attack"} ] },
    "slide":   { "duration": 0.5 },
    "die":     { "duration": 1.0 }
  }
})";

// The lambda runs on the first call only; later calls share the same constant data, so the many
// skeletons of a scene cost one parse.
inline std::shared_ptr<const eng::SkeletonData> Rig() {
  static auto data = [] {
    auto r = eng::SkeletonLoader::Parse(kRig, "fighter_test.json");
    // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not compile in a
    // lambda that returns one.
    EXPECT_TRUE(r) << r.error;
    return r.data;
  }();
  return data;
}

/// Records every hit it takes.
class EnemyDouble : public game::EnemyController {
 public:
  struct Hit {
    int damage;
    bool a;
    int wayDeath;
  };
  std::vector<Hit> hits;
  // The base method is not called, so a hit is recorded and has no other effect on the enemy.
  void Hit_Player(int damage, bool a, int wayDeath) override { hits.push_back({damage, a, wayDeath}); }
};

// Counts calls instead of setting flags, so a test can tell one call from a repeated one.
class BattleDouble : public game::BattleHooks {
 public:
  int loses = 0, sinhStage1 = 0;
  void Lose() override { ++loses; }
  void SinhStage1() override { ++sinhStage1; }
};

/// A spawned shot or effect with a body, so pushes can be read back.
/// A body that floats: pushes and velocities read back exactly (mass 1, no gravity, no drag).
inline eng::Rigidbody2D& FloatingBody(eng::GameObject& o) {
  auto& body = o.AddComponent<eng::Rigidbody2D>();
  // The scene has no ground, so gravity would carry a body off the height it was placed at.
  body.setGravityScale(0);
  return body;
}

// Each template has the same body and rig, so copies are told apart by object name alone.
inline eng::GameObject& ShotTemplateBuild(eng::Engine& engine, const char* name) {
  eng::GameObject& o = engine.CreateObject(name);
  FloatingBody(o);
  o.AddComponent<eng::SkeletonAnimation>(Rig());
  return o;
}

class Fighter : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  Fighter() {
    // Runs before the test body, so the values a test sets afterwards survive, and none are
    // carried over from the test before.
    game::GameManager::ResetToInitialValues();
    // One body per weapon index, 0 to 9, which is the range Spawn accepts.
    for (int w = 0; w < 10; ++w) {
      engine.resources().Register("Player/" + std::to_string(w), [](eng::Engine& e) -> eng::GameObject& {
        eng::GameObject& body = e.CreateObject("body");
        body.AddComponent<eng::SkeletonAnimation>(Rig());
        auto& special = body.AddComponent<game::Special>();
        eng::GameObject& point = e.CreateObject("pointAtk", &body);
        // Local to the body, so the attack point moves along with it.
        point.transform().setLocalPosition({0.6f, 0.9f});
        special.pointAtk = point;
        special.EffSpecial = e.CreateObject("EffSpecial", &body);
        return body;
      });
    }
    for (const char* name : {"Effskill2Cloud", "Effskill1Cloud", "Bullet1Cross", "Bullet2Cross", "Effskill22Cross",
                             "Effskill1Cross", "Effskill2Cross", "Effskill2Katana", "Effskill2Claw", "Effskill2Pike",
                             "Effatk5Zed", "Effskill1Zed", "EffOfBuffHealth", "EffOfLevelUp", "tangAttack",
                             "tangDefense"}) {
      // The builder is kept and runs after this loop has ended, so it holds its own copy of the
      // name. The object gets that same name, which is what Count and ShownBy search for.
      std::string n = name;
      engine.resources().Register(n, [n](eng::Engine& e) -> eng::GameObject& { return ShotTemplateBuild(e, n.c_str()); });
    }
  }

  /// Builds the fighter with weapon `weapon` and runs its start-up.
  game::PlayerController& Spawn(int weapon, eng::Vec2 at = {5, -1.5f}) {
    game::GameManager::indexVukhi = weapon;
    // A level below zero marks a weapon that is not owned. It is raised to 0, while a level chosen
    // by the test stays: levelUpgrade[4] = 2 is still 2 after Spawn(4).
    if (game::GameManager::levelUpgrade[static_cast<std::size_t>(weapon)] < 0)
      game::GameManager::levelUpgrade[static_cast<std::size_t>(weapon)] = 0;
    player = &engine.CreateObject("Player");
    player->setTag("Player");
    player->transform().setPosition(at);
    FloatingBody(*player);
    auto& p = player->AddComponent<game::PlayerController>();
    for (int i = 0; i < 3; ++i) {
      eng::GameObject& label = engine.CreateObject("countdown" + std::to_string(i));
      label.AddComponent<eng::TextLabel>();
      // Labels start hidden, so a test that finds one active knows that a cooldown showed it.
      label.SetActive(false);
      p.texhMeshNumberCountdown[static_cast<std::size_t>(i)] = label;
    }
    eng::GameObject& bar = engine.CreateObject("bloodPlayer");
    bar.AddComponent<eng::SpriteRenderer>("bar_health");
    p.bloodPlayer = bar;
    p.Boxskill1 = Button("Skill1");
    p.Boxskill2 = Button("Skill2");
    p.BoxSlide = Button("Slide");
    p.BoxHealth = Button("HelpHealth");
    p.BoxBigHealth = Button("HelpBigHealth");
    // Kept in the fixture and not handed to the controller. Its object name matters, since the
    // tutorial tests look it up as "Attack".
    attackButton = Button("Attack");
    eng::GameObject& battleObject = engine.CreateObject("GamePlay");
    // The controller gets the object through target, while the test keeps this pointer to read the
    // counts.
    battle = &battleObject.AddComponent<BattleDouble>();
    p.target = battleObject;
    for (int i = 0; i < 6; ++i) {
      eng::GameObject& hand = engine.CreateObject("hand" + std::to_string(i));
      hand.SetActive(false);
      p.HandTutorial[static_cast<std::size_t>(i)] = hand;
    }
    p.bieutuongAttack = Hidden("bieutuongAttack");
    p.bieutuongThu = Hidden("bieutuongThu");
    p.Tinker = Hidden("Tinker");
    eng::GameObject& clone = engine.CreateObject("PlayerPhanThan");
    clone.AddComponent<eng::SkeletonAnimation>(Rig());
    clone.AddComponent<game::PlayerZedController>();
    // Hidden from the start, but its component is there and can already receive inputs.
    clone.SetActive(false);
    p.PlayerPhanThan = clone;
    auto& r = engine.resources();
    p.Effskill2Cloud = r.Load("Effskill2Cloud");
    p.Effskill1Cloud = r.Load("Effskill1Cloud");
    p.Bullet1Cross = r.Load("Bullet1Cross");
    p.Bullet2Cross = r.Load("Bullet2Cross");
    p.Effskill22Cross = r.Load("Effskill22Cross");
    p.Effskill1Cross = r.Load("Effskill1Cross");
    p.Effskill2Cross = r.Load("Effskill2Cross");
    p.Effskill2Katana = r.Load("Effskill2Katana");
    p.Effskill2Claw = r.Load("Effskill2Claw");
    p.Effskill2Pike = r.Load("Effskill2Pike");
    p.Effatk5Zed = r.Load("Effatk5Zed");
    p.Effskill1Zed = r.Load("Effskill1Zed");
    p.EffOfBuffHealth = r.Load("EffOfBuffHealth");
    p.EffOfLevelUp = r.Load("EffOfLevelUp");
    p.tangAttack = r.Load("tangAttack");
    p.tangDefense = r.Load("tangDefense");
    // Everything above must be wired before this step, because it runs the controller's start-up.
    // The fighter returned is therefore one frame old.
    engine.Step(kFrame);  // Start
    return p;
  }

  /// A zed fighter at x = 0 with `damage` per hit, and its clone summoned (at x = 4, shown).
  game::PlayerZedController& SummonClone(int damage) {
    auto& p = Spawn(9, {0, -1.5f});
    p.damagePlayer = damage;
    p.skill2Zed();
    Frames(1);
    return *p.PlayerPhanThan->GetComponent<game::PlayerZedController>();
  }

  // The sprite carries the alpha and the Clickable the collider, the two things a locked button
  // changes. The name also serves engine.Find.
  eng::Handle<eng::GameObject> Button(const std::string& name) {
    eng::GameObject& b = engine.CreateObject(name);
    b.AddComponent<eng::SpriteRenderer>("BT_" + name);
    b.AddComponent<eng::Clickable>();
    return b;
  }
  eng::Handle<eng::GameObject> Hidden(const std::string& name) {
    eng::GameObject& o = engine.CreateObject(name);
    o.SetActive(false);
    return o;
  }

  EnemyDouble& Enemy(float x) {
    eng::GameObject& o = engine.CreateObject("enemy");
    o.setTag("Enemy");
    // The same height as the fighter's default spawn, so only the distance in x varies between
    // tests.
    o.transform().setPosition({x, -1.5f});
    FloatingBody(o);
    auto& e = o.AddComponent<EnemyDouble>();
    // Entered in the global list by hand, as no spawner runs in this scene.
    game::GameManager::AllEnemy.push_back(o);
    return e;
  }

  // A bare position in AllBoom, with no body, tag or component.
  eng::GameObject& Bomb(float x) {
    eng::GameObject& o = engine.CreateObject("bomb");
    o.transform().setPosition({x, -1.5f});
    game::GameManager::AllBoom.push_back(o);
    return o;
  }

  // Tests ask for a little more than an event's time, such as 0.25 s for an event at 0.2 s, so
  // that frame rounding cannot leave it out. Frames is for exact steps.
  void Run(float seconds) { engine.RunFor(seconds, kFrame); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  std::string_view Clip() const { return controller().skeletonAnimationHead->animationName(); }
  // Needs Spawn first: player is null until then and is not checked here.
  game::PlayerController& controller() const { return *player->GetComponent<game::PlayerController>(); }
  /// Objects named `name` shown now (effects come from a pool: a copy whose time is up is
  /// hidden for the next use, not destroyed).
  int Count(std::string_view name) const {
    // A copy counts only if its parents are active too, and not once its destruction has been
    // asked for.
    int n = 0;
    for (eng::GameObject* o : engine.objects())
      if (o->name() == name && !o->isDestroying() && o->activeInHierarchy()) ++n;
    return n;
  }
  /// The object named `name` that `act` shows (the last, when it shows several): pooled copies
  /// are shown again, so the newest is not the last one made.
  template <class Act>
  eng::GameObject* ShownBy(std::string_view name, Act&& act) {
    const auto shown = [&](const eng::GameObject* o) {
      return o->name() == name && !o->isDestroying() && o->activeInHierarchy();
    };
    // Remembers what was on show before the action. A copy that was already visible is not
    // reported even if the action uses it again, and the result is null when nothing new appears.
    std::vector<const eng::GameObject*> before;
    for (const eng::GameObject* o : engine.objects())
      if (shown(o)) before.push_back(o);
    act();
    eng::GameObject* found = nullptr;
    for (eng::GameObject* o : engine.objects())
      if (shown(o) && std::find(before.begin(), before.end(), o) == before.end()) found = o;
    return found;
  }

  // Declared first and so destroyed last, after the handle below that refers to one of its
  // objects.
  eng::Engine engine;
  eng::GameObject* player = nullptr;
  BattleDouble* battle = nullptr;
  eng::Handle<eng::GameObject> attackButton;
};

}  // namespace fighter_test
