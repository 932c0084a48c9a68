#include "game/battle/damage_ledger.h"

#include <array>

namespace game {

namespace {

constexpr std::array<std::string_view, 5> kComboSteps{"combo1", "combo2", "combo3", "combo4", "combo5"};

// By bullet type: the claw's slash, the sword's blades, the cloud's wave and strikes, the
// crossbow's bolts, beam and fire arrows (12..14 never hurt anyone), the pike's spikes, the
// zed's slash and star.
constexpr std::array<std::string_view, 18> kShots{
    "shot_claw",      "shot_katana",  "shot_cloud",      "shot_cloud_strike", "shot_cross", "shot_cross_heavy",
    "shot_cross_beam", "other",       "other",           "other",             "shot_cross_fire", "shot_cross_fire",
    "other",          "other",        "other",           "shot_pike",         "shot_zed_slash", "shot_zed_star"};

}  // namespace

std::string_view DamageLedger::MoveOf(std::string_view clip) {
  if (clip == "skill1" || clip == "skill2") return clip == "skill1" ? "skill1" : "skill2";
  if (clip.size() == 7 && clip.starts_with("attack") && clip[6] >= '1' && clip[6] <= '5')
    return kComboSteps[static_cast<std::size_t>(clip[6] - '1')];
  return kOther;
}

std::string_view DamageLedger::ShotOf(int type) {
  return type >= 0 && type < static_cast<int>(kShots.size()) ? kShots[static_cast<std::size_t>(type)] : kOther;
}

void DamageLedger::Reset() {
  dealt_.clear();
  taken_.clear();
}

void DamageLedger::Book_(Book& book, double damage) {
  if (damage <= 0) return;
  const std::string_view key = current_.empty() ? kOther : current_;
  if (auto it = book.find(key); it != book.end())
    it->second += damage;
  else
    book.emplace(std::string(key), damage);
}

}  // namespace game
