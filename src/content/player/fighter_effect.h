#pragma once
// FighterEffect: the drawn, animated look of the fighter's shots and effects (claw slashes,
// cloud waves, falling blades, crossbow bolts, buff glows, the level-up ring). Each kind is a
// short procedural drawing driven by the effect's age; nothing here touches the game's rules.

#include <cstdint>

#include "engine/core/draw.h"

namespace content {

enum class EffectKind : std::uint8_t {
  ClawSlash,     // Effskill2Claw: three green rending arcs
  CloudWave,     // Effskill1Cloud: a sky-blue crescent with puffs
  CloudStrike,   // Effskill2Cloud: a cloud blade striking down
  KatanaDrop,    // Effskill2Katana: a blue blade falling from the sky
  Bolt,          // Bullet1Cross: an orange bolt
  HeavyBolt,     // Bullet2Cross: a burning bolt
  CrossBeam,     // Effskill1Cross: a piercing fire bolt with a trail
  FireArrow,     // Effskill2Cross / Effskill22Cross: a fire arrow along its flight
  BuffHealth,    // EffOfBuffHealth: green crosses rising in a ring
  LevelUp,       // EffOfLevelUp: a ring of light rising from the feet
  AttackBuff,    // tangAttack: a red blade sign flaring
  DefenseBuff,   // tangDefense: a blue shield flaring
  Appear,        // EffStart: a flash ring and smoke where the fighter appears
  DragCloud,     // the cloud sword's trail at the feet while walking
};

class FighterEffect : public eng::Drawable {
 public:
  explicit FighterEffect(EffectKind effect, float seconds = 1.0f) : kind(effect), lifetime(seconds) {}

  EffectKind kind;
  /// Seconds over which the drawing plays out (the object may outlive it: it then holds).
  float lifetime;
  float age = 0;

  void Draw(eng::Painter& painter) override;

 protected:
  /// A pooled effect shown again plays from its start; the cloud sword's trail runs on.
  void OnEnable() override {
    if (kind != EffectKind::DragCloud) age = 0;
  }
  void Update() override;
};

}  // namespace content
