#pragma once
// The shop's constant tables: prices, damage texts, pictures, descriptions, marker positions and
// the objects the tutorial locks. One row per weapon (index 0..9) or item row.

#include <array>
#include <string_view>

#include "engine/core/math.h"

namespace game::shop {

inline constexpr int kWeapons = 10;
inline constexpr int kMaxLevel = 5;  // upgrade levels run 0..5; the player sees 1..6
inline constexpr int kItemRows = 3;
inline constexpr int kItemLimit = 99;  // the shop sells no potion past this count
inline constexpr int kTutorialCoins = 9000;  // coins the buy lesson waits for

/// Coins per step: entry 0 buys the weapon, entry k upgrades from level k-1 to k, entry 6 is the
/// missing step after level 5. The next step of a weapon at level L is entry L + 1.
inline constexpr std::array<std::array<int, 7>, kWeapons> numberUpgradeWeapon{{
    {0,      5000,   12000,  30000,  50000,  120000, 0},  // fists
    {9000,   2000,   3000,   4000,   6000,   8000,   0},  // staff
    {20000,  5000,   7000,   10000,  12000,  15000,  0},  // claw
    {40000,  10000,  14000,  19000,  24000,  25000,  0},  // guan dao
    {85000,  15000,  28000,  32000,  38000,  45000,  0},  // sword
    {170000, 30000,  40000,  55000,  75000,  90000,  0},  // cloud sword
    {300000, 50000,  70000,  95000,  110000, 140000, 0},  // crossbow
    {350000, 70000,  90000,  110000, 140000, 180000, 0},  // pike
    {420000, 100000, 120000, 140000, 180000, 250000, 0},  // axe
    {550000, 120000, 160000, 200000, 250000, 350000, 0},  // zed
}};

/// The damage the list shows, by level 0..5.
inline constexpr std::array<std::array<std::string_view, 6>, kWeapons> damageVukhi{{
    {"0%",    "10%",   "25%",   "45%",   "70%",    "100%"},
    {"150",   "300",   "450",   "600",   "850",    "1050"},
    {"650",   "800",   "1100",  "1400",  "1700",   "2100"},
    {"1500",  "1900",  "2500",  "3300",  "4300",   "5500"},
    {"4000",  "5000",  "6500",  "8000",  "9500",   "11500"},
    {"7500",  "9000",  "12500", "14000", "17000",  "20000"},
    {"16000", "20000", "25000", "32000", "40000",  "50000"},
    {"24000", "32000", "42000", "52000", "62000",  "75000"},
    {"33000", "45000", "58000", "72000", "85000",  "100000"},
    {"45000", "60000", "75000", "95000", "115000", "140000"},
}};

/// List and dialog pictures by level 0..5: levels 0 and 1 share the first picture.
inline constexpr std::array<std::array<std::string_view, 6>, kWeapons> SpriteWeapon{{
    {"icon_nam dam a", "icon_nam dam a", "icon_nam dam b", "icon_nam dam c", "icon_nam dam d", "icon_nam dam e"},
    {"items_stick1",   "items_stick1",   "items_stick2",   "items_stick3",   "items_stick4",   "items_stick5"},
    {"items_claw1",    "items_claw1",    "items_claw2",    "items_claw3",    "items_claw4",    "items_claw5"},
    {"items_dai dao1", "items_dai dao1", "items_dai dao2", "items_dai dao3", "items_dai dao4", "items_dai dao5"},
    {"icon_kiem a",    "icon_kiem a",    "icon_kiem b",    "icon_kiem c",    "icon_kiem d",    "icon_kiem e"},
    {"icon_dao a",     "icon_dao a",     "icon_dao b",     "icon_dao c",     "icon_dao d",     "icon_dao e"},
    {"icon_cung a",    "icon_cung a",    "icon_cung b",    "icon_cung c",    "icon_cung d",    "icon_cung e"},
    {"items_kich1",    "items_kich1",    "items_kich2",    "items_kich3",    "items_kich4",    "items_kich5"},
    {"items_axe1",     "items_axe1",     "items_axe2",     "items_axe3",     "items_axe4",     "items_axe5"},
    {"items_zed1",     "items_zed1",     "items_zed2",     "items_zed3",     "items_zed4",     "items_zed5"},
}};

/// The fists' upgrade text by current level 0..4 (they raise the fighter's own damage).
inline constexpr std::array<std::string_view, 5> DesUpgrade{
    "INCREASE 10% DAMAGE OF PLAYER", "INCREASE 25% DAMAGE OF PLAYER", "INCREASE 45% DAMAGE OF PLAYER",
    "INCREASE 70% DAMAGE OF PLAYER", "INCREASE 100% DAMAGE OF PLAYER"};

/// Weapons 1..9: entry w - 1.
inline constexpr std::array<std::string_view, 9> DesUpgrade1{
    "INCREASE DAMAGE OF THE STAFF",       "INCREASE DAMAGE OF THE CLAW",     "INCREASE DAMAGE OF THE GUAN DAO",
    "INCREASE DAMAGE OF THE SWORD",       "INCREASE DAMAGE OF THE CLOUD SWORD", "INCREASE DAMAGE OF THE CROSSBOW",
    "INCREASE DAMAGE OF THE PIKE",        "INCREASE DAMAGE OF THE AXE",      "INCREASE DAMAGE OF THE ZED"};

/// Preview clips: the idle loop and the two skills a tap on the stand shows.
inline constexpr std::array<std::string_view, 3> AnimationName{"idle", "skill1", "skill2"};

/// The equipped marker's place on each weapon row, local to the list.
inline constexpr std::array<eng::Vec2, kWeapons> posWeapon{{
    {0.4f, -1.05f}, {0.4f, -2.13f}, {0.4f, -3.16f}, {0.4f, -4.22f}, {0.4f, -5.3f},
    {0.4f, -6.35f}, {0.4f, -7.41f}, {0.4f, -8.48f}, {0.4f, -9.55f}, {0.4f, -10.64f},
}};

/// Where the preview figure stands relative to the stand.
inline constexpr eng::Vec2 kPreviewOffset{0.65f, -1.5f};

/// Scene objects whose colliders the shop's tutorial switches off and on. The last one stays
/// clickable in the upgrade lesson.
inline constexpr std::array<std::string_view, 9> GameobjectName{
    "btn-back", "upweapon", "downitem", "scroll", "content-item1", "content-item2", "content-item3", "btnClose",
    "content-item4"};

/// Item rows: small potion, big potion, the dog.
struct ItemRow {
  std::string_view numberPriceItem;  // the price as the list and dialog show it
  std::string_view DesPriceItem;
  std::string_view imageItem;
  int price;  // coins paid
};
inline constexpr std::array<ItemRow, kItemRows> kItems{{
    {"1000",   "INCREASE 4000 HEALTH",  "items_blood a", 1000},
    {"5000",   "INCREASE 20000 HEALTH", "items_blood b", 5000},
    {"100000", "DOG - AUTOMATIC PICK COINS AND INCREASE 20% COINS DROP ", "item_dog", 100000},
}};

}  // namespace game::shop
