#pragma once
// The sorting layers, back to front: the battle world's, then every screen's. Every drawable takes
// its `sortingLayer` from here so that backgrounds, weather, units, effects and the screens' pieces
// stack the same way whoever built them. Gaps of ten leave room for a layer in between without renumbering.

namespace content::sorting {

// The battle's world camera, back to front.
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

// Every screen's own camera, back to front: the battle's HUD camera (drawn after the whole world)
// and the one fixed camera of the splash, menu, map, loading screen and shop.
inline constexpr int kBackdrop = -100;    // a screen's painted backdrop
inline constexpr int kMap = 0;            // the map's regions and trail labels, the menu's cloud
inline constexpr int kUi = 10;            // bars, counters, buttons, the shop's lists and preview
inline constexpr int kPanels = 20;        // the battle's panels, the stage windows, the shop's dialogs
inline constexpr int kPanelContent = 21;  // what a battle panel holds
inline constexpr int kGift = 40;          // the gift window over a stage window
inline constexpr int kTutorial = 60;      // tutorial hands over everything
inline constexpr int kOptions = 90;       // the options panel, over everything a scene draws
inline constexpr int kOptionsRows = 91;

}  // namespace content::sorting
