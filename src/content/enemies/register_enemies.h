#pragma once
// The enemies' resources: "Enemy/<id>" for every kind, their shots, bombs, lines and effects, and the
// drops (coin, attack and defence buffs), plus their sprites in the atlas.

#include <string>

namespace eng {
class Engine;
}

namespace content {

inline constexpr const char* kArrowPath = "Enemy/Bow";
inline constexpr const char* kBombPath = "Enemy/Bom";
inline constexpr const char* kLazePath = "Enemy/Laze";
inline constexpr const char* kChildLazePath = "Enemy/childLaze";
inline constexpr const char* kLazeImpactPath = "Enemy/effHitlaze";
inline constexpr const char* kBoss4ShotPath = "Enemy/EffHitOfBoss4";
inline constexpr const char* kBoss4UltiPath = "Enemy/EffSkillUltoBoss4";
inline constexpr const char* kBoomBlastPath = "Enemy/EffOfBoom";
inline constexpr const char* kCrossBlastPath = "Enemy/EffButllet4Cross";
inline constexpr const char* kBloodPath = "Enemy/blood";
inline constexpr const char* kBlood1Path = "Enemy/blood1";
inline constexpr const char* kDropCoinPath = "Drop/Coin";
inline constexpr const char* kDropAttackPath = "Drop/Attack";
inline constexpr const char* kDropDefensePath = "Drop/Defense";

/// "Enemy/<id>".
std::string EnemyPath(int id);

/// Registers the sprites and every template above with `engine`.
void RegisterEnemies(eng::Engine& engine);

/// Starts the enemies' out-of-step walking afresh, so the same battle is drawn the same; called
/// when a battle scene is built.
void ResetCrowdPhases();

}  // namespace content
