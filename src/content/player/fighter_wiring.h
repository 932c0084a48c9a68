#pragma once
// Wires the fighter into the battle scene: every scene reference of its PlayerController (HUD
// labels, bar, buttons and their handlers, tutorial hands, buff icons, shot and effect
// templates, the shadow clone, the fairy, the appearance effect), found by the names the battle
// scene gives its objects.

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace content {

/// Wires the PlayerController on `player`. Call once the battle scene's HUD and controller exist.
void WireFighter(eng::Engine& engine, eng::GameObject& player);

}  // namespace content
