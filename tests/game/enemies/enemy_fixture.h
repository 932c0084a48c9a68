/*
 * Puts real enemy controllers into a real engine and replaces what they act on with doubles, so a
 * test reads an enemy's effects as recorded calls and counts. The fixture's constructor resets the
 * global game state, seeds the random source and installs both doubles before a test can spawn
 * anything; its destructor undoes this. Spawn builds a rig from the kind's table row, wires the
 * controller and lists it in GM::AllEnemy, and Frame and Run then move time on.
 */
#pragma once
// Shared fixture of the enemy tests: an engine with a fighter tagged "Player", recording doubles
// of the physics and fighter seams, templates that count their copies, and rigs made from the
// animation table so every clip name an enemy asks for exists.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_loader.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_physics.h"
#include "game/enemies/enemy_tables.h"
#include "game/enemies/fighter_link.h"
#include "game/state/game_manager.h"

namespace enemy_test {

using game::GameManager;
using GM = GameManager;

// One recorded call. The second value is a force, a velocity or a direction, according to the list
// it sits in. The object is a plain pointer that does not keep its target alive.
struct ForceCall {
  eng::GameObject* object;
  eng::Vec2 force;
};

// Moves nothing itself: a force or velocity given here is only noted. The lists and counters run
// on through the whole test, so compare with an earlier count or look at the last entry.
class RecordingPhysics final : public game::EnemyPhysics {
 public:
  void AddForce(eng::GameObject& o, eng::Vec2 f) override { forces.push_back({&o, f}); }
  void SetVelocity(eng::GameObject& o, eng::Vec2 v) override { velocities.push_back({&o, v}); }
  // Counts only switches to kinematic; a call with false adds 0.
  void SetKinematic(eng::GameObject&, bool k) override { kinematic += k ? 1 : 0; }
  void SetGravityScale(eng::GameObject&, float s) override { gravity.push_back(s); }
  void SetCollidersEnabled(eng::GameObject&, bool e) override { (e ? collidersOn : collidersOff) += 1; }
  void RemoveBody(eng::GameObject&) override { ++bodiesRemoved; }
  // The ragdoll's gravity joins the same list as SetGravityScale, so the last entry there may come
  // from either call.
  void Ragdoll(eng::GameObject& o, float g, eng::Vec2 f) override {
    ragdolls.push_back({&o, f});
    gravity.push_back(g);
  }
  void Explode(eng::GameObject& o, bool left) override { explosions.push_back({&o, {left ? -1.0f : 1.0f, 0}}); }
  std::optional<game::EnemyRayHit> Raycast(eng::Vec2 origin, eng::Vec2 dir, float length, bool ignoreEnemy) override {
    ++raycasts;
    lastRayOrigin = origin;
    lastRayDir = dir;
    lastRayLength = length;
    lastRayIgnoredEnemy = ignoreEnemy;
    // The ray is noted before this check, so a miss counts as a cast too.
    if (!rayHit) return std::nullopt;
    return game::EnemyRayHit{rayPoint, rayHit.get()};
  }

  std::vector<ForceCall> forces, velocities, ragdolls, explosions;
  std::vector<float> gravity;
  int kinematic = 0, collidersOff = 0, collidersOn = 0, bodiesRemoved = 0, raycasts = 0;
  eng::Handle<eng::GameObject> rayHit;  // what the ray reports, none when empty
  eng::Vec2 rayPoint{};
  eng::Vec2 lastRayOrigin{}, lastRayDir{};
  float lastRayLength = 0;
  bool lastRayIgnoredEnemy = false;
};

class RecordingFighter final : public game::FighterLink {
 public:
  // Clearing hits between the cases of a test leaves total as it was; the two then no longer
  // agree.
  void Hit_Enemy(eng::GameObject& f, int damage) override {
    hits.push_back(damage);
    total += damage;
    lastHit = &f;
  }
  void SetBanra(eng::GameObject&, bool b) override { banra.push_back(b); }
  std::vector<int> hits;
  long long total = 0;
  eng::GameObject* lastHit = nullptr;
  std::vector<bool> banra;
};

/// A rig JSON for enemy `id`: one clip per name of its row, with the events its behaviour needs.
/// Without `chuyen` the first combo attack carries no switch event.
inline std::string RigFor(int id, bool chuyen = true) {
  namespace t = game::enemy_tables;
  const auto& row = t::Kind(id).AnimationName;
  std::map<std::string, std::string> events;  // clip -> events JSON
  auto attack = [](float at) { return "{\"time\": " + std::to_string(at) + ", \"name\": \"attack\"}"; };
  if (!t::Kind(id).isBoss()) {
    // The switch event at 0.35 s falls after the blow at 0.2 s and inside the 0.5 s clip.
    events[std::string(row[3])] = attack(0.2f) + (chuyen ? ", {\"time\": 0.35, \"name\": \"chuyen\"}" : "");
    if (row.count == 6) events[std::string(row[4])] = attack(0.2f);
  } else if (t::Kind(id).style == t::Style::Boss3) {
    events["attack"] = "{\"time\": 0.2, \"name\": \"attack 1\"}, {\"time\": 0.4, \"name\": \"attack 2\"}";
    events["attack2"] = "{\"time\": 0.3, \"name\": \"attack 1\"}";
    events["attack3"] = "{\"time\": 0.3, \"name\": \"attack 1\"}";
  } else if (t::Kind(id).style == t::Style::Boss4) {
    events["attack1"] = attack(0.2f);
    events["attack2"] = attack(0.1f) + ", " + attack(0.2f) + ", " + attack(0.3f);
    events["attack3"] = attack(0.2f);
    events["ulti"] = attack(0.1f) + ", {\"time\": 0.2, \"name\": \"down\"}";
    events["up"] = "{\"time\": 0.1, \"name\": \"up\"}";
  } else {
    // Starts at 1 and skips repeats of row[0], so the row's first clip never carries a blow.
    for (int c = 1; c < row.count; ++c)
      if (row[c] != "die" && row[c] != "dung im" && row[c] != row[0]) events[std::string(row[c])] = attack(0.2f);
  }
  std::string clips;
  for (int c = 0; c < row.count; ++c) {
    const std::string name(row[c]);
    if (!clips.empty()) clips += ",";
    // "met" must not divide the 5 s of "len": a pass ending on the frame "len" runs would
    // schedule a second "len" into the next cycle.
    const char* duration = name == "met" ? "1.2" : "0.5";
    // A clip without an entry gets an empty string from the map's operator[], which makes an empty
    // events array.
    clips += "\"" + name + "\": {\"duration\": " + duration + ", \"events\": [" + events[name] + "]}";
  }
  std::string slots;
  for (auto s : t::kTintSlots) slots += ",{\"name\": \"" + std::string(s) + "\", \"bone\": \"root\"}";
  for (auto s : {t::kHead, t::kHeadSetE}) slots += ",{\"name\": \"" + std::string(s) + "\", \"bone\": \"root\"}";
  // Each slot was written with a leading comma; substr(1) drops the first. The two head slots keep
  // the string from being empty.
  return "{\"skeleton\": {\"name\": \"enemy" + std::to_string(id) + "\"}, \"bones\": [{\"name\": \"root\"}],"
         " \"slots\": [" + slots.substr(1) + "], \"clips\": {" + clips + "}}";
}

// Uses EXPECT because ASSERT cannot stand in a function that returns a value; after a failed parse
// the caller still gets r.data.
inline std::shared_ptr<const eng::SkeletonData> RigData(int id, bool chuyen = true) {
  auto r = eng::SkeletonLoader::Parse(RigFor(id, chuyen), "enemy_test.json");
  EXPECT_TRUE(r) << r.error;
  return r.data;
}

class EnemyTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  EnemyTest() {
    GM::ResetToInitialValues();
    eng::Random::Seed(7);
    game::EnemyPhysics::SetCurrent(&physics);
    game::FighterLink::SetCurrent(&fighterLink);
    fighter = &engine.CreateObject("fighter");
    fighter->setTag("Player");
    for (std::size_t i = 0; i < templates.size(); ++i) {
      const std::string path = "test/item" + std::to_string(i);
      templates[i] = &engine.resources().Register(path, [this, i, path](eng::Engine& e) -> eng::GameObject& {
        ++spawned[i];
        return e.CreateObject(path);
      });
    }
  }
  // Members die in reverse order, so both doubles go before the engine. Clearing the links here
  // keeps them from pointing at dead doubles while the engine is torn down.
  ~EnemyTest() override {
    game::EnemyPhysics::SetCurrent(nullptr);
    game::FighterLink::SetCurrent(nullptr);
    GM::ResetToInitialValues();
  }

  /// An enabled enemy of kind `id` at x, wired with the counting templates; started by one frame.
  game::EnemyController& Spawn(int id, float x, bool chuyen = true, bool step = true) {
    eng::GameObject* o = nullptr;
    game::EnemyController* c = nullptr;
    {
      // The inner block closes this scope before the enemy is listed and stepped, so its tag, rig,
      // child points and templates are all set by then.
      eng::Engine::BuildScope scope(engine);
      o = &engine.CreateObject("enemy" + std::to_string(id));
      o->setTag(game::enemy_tables::Kind(id).isBoss() ? "Boss" : "Enemy");
      o->transform().setPosition({x, 0});
      o->AddComponent<eng::SkeletonAnimation>(RigData(id, chuyen));
      engine.CreateObject("attack", o).transform().setLocalPosition({0.5f, 1});
      engine.CreateObject("attack1", o).transform().setLocalPosition({0, 2});
      c = &o->AddComponent<game::EnemyController>();
      // Must be the id the rig was made from, or the clip names would come from another row.
      c->typeOfEnemy = id;
      c->distanceAttack = 1;
      c->Item = {templates[0], templates[1], templates[2]};
      c->Bow = templates[3];
      c->Bom = templates[4];
      c->EffHitOfBoss4 = templates[5];
      // Both blood fields share one template, so spawned[6] counts them together.
      c->blood = c->blood1 = templates[6];
      c->effHitlaze = templates[7];
    }
    GM::AllEnemy.emplace_back(*o);
    // With step false the caller can still change fields before the first frame.
    if (step) Frame();
    return *c;
  }
  void Frame(float dt = kFrame) { engine.Step(dt); }
  void Run(float seconds, float dt = kFrame) {
    // The slack absorbs rounding in the summed t: Run(0.1f) takes six frames of 1/60 s, with no
    // seventh when the sum ends a hair under 0.1.
    for (float t = 0; t < seconds - 1e-4f; t += dt) Frame(dt);
  }
  static std::string_view Clip(game::EnemyController& e) {
    return e.skeletonAnimationHead ? e.skeletonAnimationHead->animationName() : std::string_view{};
  }

  eng::Engine engine;
  RecordingPhysics physics;
  RecordingFighter fighterLink;
  eng::GameObject* fighter = nullptr;
  // 0 coin, 1 attack buff, 2 defence buff, 3 arrow, 4 bomb, 5 boss 4 shot, 6 blood, 7 laser impact
  std::array<const eng::Template*, 8> templates{};
  // Counts builds by template index: a copy built ahead for a pool adds one, a reused copy adds
  // none.
  std::array<int, 8> spawned{};
};

}  // namespace enemy_test
