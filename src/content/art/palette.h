#pragma once
// The game's named colours, for every screen: the icons' strokes, the texts of the menus, the map,
// the shop and the battle's HUD and panels, the shades under their windows and the figures' inks.
// A colour lives here once it is shared or says a role; what one drawing alone paints (a
// backdrop's sky bands, a weapon's metals) stays beside that drawing.

#include "engine/core/math.h"

namespace content::palette {

using eng::Color;

// [SECTION] Inks: outlines and dark text

/// Every outline of the drawn pieces, the rim under light captions, dark text on light rows.
inline constexpr Color kInk = Color::Hex(0x1a1d27);
/// Text on the battle panels' light result plates.
inline constexpr Color kPlateInk = Color::Hex(0x2b2f3a);
/// Captions and hints on light rows and panels.
inline constexpr Color kMutedInk = Color::Hex(0x4a5060);
/// The warm rim of what is drawn over the battle itself (the edge markers), so it reads on any
/// background.
inline constexpr Color kBattleRim = Color::Hex(0x1a1420);
/// The figures' bodies, each as its rigs spell it: the fighter (near and far limbs, outline) and
/// the enemies.
inline constexpr Color kFighterInk = Color::Hex(0x1a1c24);
inline constexpr Color kFighterInkBack = Color::Hex(0x2c303b);
inline constexpr Color kFighterRim = Color::Hex(0x07080b);
inline constexpr Color kEnemyInk = Color::Hex(0x1b1d24);

// [SECTION] Lights: text on dark faces

/// The battle HUD's numbers and captions, over the moving world.
inline constexpr Color kWhite = Color::White();

/// Captions, counters and labels on dark faces, navy pills and plates.
inline constexpr Color kCream = Color::Hex(0xf7f0de);
/// Titles, and the game's name.
inline constexpr Color kGold = Color::Hex(0xf6c431);
inline constexpr Color kGoldDark = Color::Hex(0xb07a12);
/// A setting's value beside its label.
inline constexpr Color kValueInk = Color::Hex(0xffd75e);
/// The options' column headings.
inline constexpr Color kHeadingInk = Color::Hex(0x9fb0d8);
/// A weapon's damage on its shop row.
inline constexpr Color kDamageInk = Color::Hex(0x9a4300);
/// A refusal said in words ("NOT ENOUGH COINS").
inline constexpr Color kWarning = Color::Hex(0xff5a4a);

// [SECTION] Metals and states of the icon style

inline constexpr Color kIron = Color::Hex(0x6d7486);
inline constexpr Color kBronze = Color::Hex(0xcf8a3e);
inline constexpr Color kLockedGrey = Color::Hex(0x8b909c);
inline constexpr Color kLockedGreyDark = Color::Hex(0x555a66);
inline constexpr Color kShadow = Color(0, 0, 0, 0.32f);

// [SECTION] Screens: the clear colour behind each backdrop, and the shades under their windows

inline constexpr Color kSplashSky = Color::Hex(0x070a18);
inline constexpr Color kMenuSky = Color::Hex(0x253a80);
inline constexpr Color kLoadingSky = Color::Hex(0x2a1838);
inline constexpr Color kMapSea = Color::Hex(0x0f3566);  // the normal campaign's sea round the island
inline constexpr Color kShopSky = Color::Hex(0x2a2438);
inline constexpr Color kBattleSky = Color::Hex(0x1a1f2b);
/// The shop's preview panel, which a locked stand fades into.
inline constexpr Color kShopPanel = Color::Hex(0xfff8ea);

/// Each dims toward the dark of its own screen.
inline constexpr Color kBattleShade = Color(0, 0, 0, 0.55f);
inline constexpr Color kMapShade = Color(0.03f, 0.04f, 0.08f, 0.6f);
inline constexpr Color kShopShade = Color(0.05f, 0.04f, 0.09f, 0.62f);
/// A locked button with no picture of its own, on the dark the shop's rows and tabs sit on.
inline constexpr Color kLockedShade = kShopShade.WithAlpha(0.55f);

}  // namespace content::palette
