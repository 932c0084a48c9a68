#pragma once
// The battle's sorting layers, back to front. Every drawable in a battle takes its
// `sortingLayer` from here so that backgrounds, weather, units and effects stack the same way
// whoever built them. Gaps of ten leave room for a layer in between without renumbering.

namespace content::sorting {

// World camera, back to front.
inline constexpr int kBackgroundFar = -100;   // sky, sun or moon, distant ranges
inline constexpr int kWeatherFar = -95;       // distant rain, snow or leaves: behind the hills
inline constexpr int kBackgroundMid = -90;    // hills, mesas, temples, ruins
inline constexpr int kBackgroundNear = -80;   // trees, rocks, columns right behind the ground
inline constexpr int kGround = -70;           // the ground strip ("Platform") and its texture
inline constexpr int kOrnaments = -60;        // small things lying on the ground
inline constexpr int kWeather = -50;          // near weather: over the ground, under every unit
inline constexpr int kPickups = -40;          // coins and dropped buffs
inline constexpr int kCompanions = -30;       // the dog and the fairy
inline constexpr int kEnemies = -20;
inline constexpr int kBosses = -10;
inline constexpr int kPlayer = 0;
inline constexpr int kProjectiles = 10;       // arrows, bullets, bombs
inline constexpr int kEffects = 20;           // blood, sparks, skill arcs, explosions
inline constexpr int kLight = 30;             // additive-looking glows over everything in the world
inline constexpr int kDamageNumbers = 40;

// HUD camera (drawn after the whole world), back to front.
inline constexpr int kHud = 0;                // bars, labels, buttons
inline constexpr int kPanels = 10;            // pause, win and loss panels
inline constexpr int kTutorial = 20;          // tutorial hands over everything

}  // namespace content::sorting
