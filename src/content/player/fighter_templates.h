#pragma once
// The fighter's resource templates: the ten weapon bodies "Player/0".."Player/9" (rig, weapon
// skin, Special marker with its shot point and trail), the shots and effects its moves spawn
// ("Fighter/Effskill2Claw", ...), and the shadow clone of the zed.

#include <array>
#include <string_view>

#include "engine/core/math.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace content {

/// Names of the fighter's shot and effect templates; each is registered as "Fighter/" + name.
inline constexpr std::array<std::string_view, 17> kFighterEffectNames{
    "Effskill2Claw", "Effskill1Cloud", "Effskill2Cloud", "Effskill2Katana", "Effskill2Pike", "Bullet1Cross",
    "Bullet2Cross",  "Effskill1Cross", "Effskill2Cross", "Effskill22Cross", "Effatk5Zed",   "Effskill1Zed",
    "EffOfBuffHealth", "EffOfLevelUp", "tangAttack",    "tangDefense",     "EffStart"};

/// Registers "Player/0".."Player/9" and every "Fighter/<name>" template.
void RegisterFighterTemplates(eng::Engine& engine);

/// The shadow clone's look: its skeleton's alpha, and the violet every colour is washed towards.
inline constexpr float kShadowCloneAlpha = 0.6f;
inline constexpr eng::Color kShadowCloneWash{0.42f, 0.3f, 0.78f, 0.6f};

/// Builds the zed's shadow clone (hidden): the zed rig in shadow colours with its controller
/// and shot point, wired to the zed shot templates.
eng::GameObject& BuildShadowClone(eng::Engine& engine);

}  // namespace content
