#include "content/player/fighter_wiring.h"

#include <array>
#include <string>

#include "content/player/buff_aura.h"
#include "content/player/fighter_templates.h"
#include "content/sorting_layers.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/ui/clickable.h"
#include "engine/ui/pointer_input.h"
#include "game/player/player_controller.h"

namespace content {
namespace {

using Player = eng::Handle<game::PlayerController>;

// A lunge's push of 400 gives 400 x 0.02 / 1.5 = 5.3 units per second, gone in about a second;
// walking loses 3 % of its 3.2 to the drag.
constexpr float kFighterMass = 1.5f;
constexpr float kFighterDrag = 1.5f;

/// A named HUD object, shown or hidden (Find only sees active objects).
eng::GameObject* HudObject(eng::Engine& engine, std::string_view path) {
  eng::GameObject* hud = engine.Find("HUD");
  eng::GameObject* found = hud ? hud->FindChild(path) : nullptr;
  if (!found) eng::log::Error("battle scene: no HUD object \"", path, "\" for the fighter");
  return found;
}

void OnPress(eng::GameObject* button, Player p, void (game::PlayerController::*press)(),
             void (game::PlayerController::*release)() = nullptr) {
  auto* click = button ? button->GetComponent<eng::Clickable>() : nullptr;
  if (!click) return;
  click->onClick = [p, press](eng::GameObject&) {
    if (auto* live = p.get()) (live->*press)();
  };
  if (release)
    click->onRelease = [p, release](eng::GameObject&) {
      if (auto* live = p.get()) (live->*release)();
    };
}

// The two walk buttons, each held by any number of keys, pad inputs and fingers. Letting go of
// one walks on toward whatever walk input is still held (the same button held by another input,
// else the other button) and only stands still when none is: a release never stops a walk that
// another held input asks for.
void WireWalkButtons(eng::Engine& engine, eng::GameObject* left, eng::GameObject* right, Player p) {
  if (!left || !right) return;
  using Walk = void (game::PlayerController::*)();
  struct Side {
    eng::GameObject* button;
    eng::GameObject* other;
    Walk walk, otherWalk;
  };
  const Side sides[2] = {{left, right, &game::PlayerController::Playergoleft, &game::PlayerController::Playergoright},
                         {right, left, &game::PlayerController::Playergoright, &game::PlayerController::Playergoleft}};
  for (const Side& side : sides) {
    auto* click = side.button->GetComponent<eng::Clickable>();
    if (!click) continue;
    click->onClick = [p, walk = side.walk](eng::GameObject&) {
      if (auto* live = p.get()) (live->*walk)();
    };
    const eng::Handle<eng::GameObject> button(side.button), other(side.other);
    click->onRelease = [&engine, p, button, other, side](eng::GameObject&) {
      auto* live = p.get();
      if (!live) return;
      const eng::PointerInput& input = eng::PointerInput::Get(engine);
      if (button && input.IsHeld(*button))
        (live->*side.walk)();
      else if (other && input.IsHeld(*other))
        (live->*side.otherWalk)();
      else
        live->PlayerIdle();
    };
  }
}

}  // namespace

void WireFighter(eng::Engine& engine, eng::GameObject& player) {
  auto* p = player.GetComponent<game::PlayerController>();
  if (!p) return;
  const Player handle(p);

  // The body: stands on the ground, eases out of lunges, walks through enemies (they crowd
  // around the fighter rather than push it), and picks up what it touches.
  if (!player.GetComponent<eng::Rigidbody2D>()) {
    player.setLayer(eng::PhysicsLayers::kPlayer);
    auto& body = player.AddComponent<eng::Rigidbody2D>();
    body.setMass(kFighterMass);
    body.setLinearDrag(kFighterDrag);
    player.AddComponent<eng::CapsuleCollider2D>(eng::Vec2{0.5f, 1.7f}, eng::Vec2{0, 0.85f});
    eng::PhysicsWorld::Get(engine).SetLayerCollision(eng::PhysicsLayers::kPlayer, eng::PhysicsLayers::kEnemy, false);
  }

  p->texhMeshNumberCountdown = {HudObject(engine, "Skill1/CountdownSkill1"), HudObject(engine, "Skill2/CountdownSkill2"),
                                HudObject(engine, "Slide/CountdownSlide")};
  p->bloodPlayer = HudObject(engine, "HealthBar");
  p->target = engine.Find("GamePlayController");
  p->Boxskill1 = HudObject(engine, "Skill1");
  p->Boxskill2 = HudObject(engine, "Skill2");
  p->BoxSlide = HudObject(engine, "Slide");
  p->BoxHealth = HudObject(engine, "HelpHealth");
  p->BoxBigHealth = HudObject(engine, "HelpBigHealth");
  for (std::size_t i = 0; i < p->HandTutorial.size(); ++i)
    p->HandTutorial[i] = HudObject(engine, "HandTutorial" + std::to_string(i));
  p->bieutuongAttack = HudObject(engine, "bieutuongAttack");
  p->bieutuongThu = HudObject(engine, "bieutuongThu");

  // The attack button taps through its own touch input (BtnAttackController).
  OnPress(HudObject(engine, "Skill1"), handle, &game::PlayerController::OnclickSkill1);
  OnPress(HudObject(engine, "Skill2"), handle, &game::PlayerController::OnclickSkill2);
  OnPress(HudObject(engine, "Slide"), handle, &game::PlayerController::OnclickSlide);
  OnPress(HudObject(engine, "HelpHealth"), handle, &game::PlayerController::OnclickHelpHealth);
  OnPress(HudObject(engine, "HelpBigHealth"), handle, &game::PlayerController::OnclickHelpHealth1);
  WireWalkButtons(engine, HudObject(engine, "Left"), HudObject(engine, "Right"), handle);

  auto& r = engine.resources();
  auto load = [&r](std::string_view name) { return r.Load("Fighter/" + std::string(name)); };
  p->Effskill2Cloud = load("Effskill2Cloud");
  p->Effskill1Cloud = load("Effskill1Cloud");
  p->Bullet1Cross = load("Bullet1Cross");
  p->Bullet2Cross = load("Bullet2Cross");
  p->Effskill22Cross = load("Effskill22Cross");
  p->Effskill1Cross = load("Effskill1Cross");
  p->Effskill2Cross = load("Effskill2Cross");
  p->Effskill2Katana = load("Effskill2Katana");
  p->Effskill2Claw = load("Effskill2Claw");
  p->Effskill2Pike = load("Effskill2Pike");
  p->Effatk5Zed = load("Effatk5Zed");
  p->Effskill1Zed = load("Effskill1Zed");
  p->EffOfBuffHealth = load("EffOfBuffHealth");
  p->EffOfLevelUp = load("EffOfLevelUp");
  p->tangAttack = load("tangAttack");
  p->tangDefense = load("tangDefense");

  p->PlayerPhanThan = BuildShadowClone(engine);
  if (const eng::Template* appear = load("EffStart"))
    p->EffStart = engine.Instantiate(*appear, player.transform().position());
  eng::GameObject& aura = engine.CreateObject("BuffAura", &player);
  aura.AddComponent<BuffAura>(*p).sortingLayer = sorting::kPlayer - 1;

  // The fairy is the companions' object (the battle scene may not carry one): hidden until the
  // fighter's start-up shows it, when it is owned.
  p->Tinker = engine.Find("Tinker");
  if (p->Tinker) p->Tinker->SetActive(false);
}

}  // namespace content
