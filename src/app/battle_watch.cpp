/*
 * Turns the live game state into a verdict on the battle and a one-line report. AfterFrame keeps
 * the first result it sees and a frame to stop at, Fill copies the game's globals, the damage
 * ledger and the fighter into a summary, and SummaryJson prints it. Fill leaves stage, mode,
 * result, times, frames, seed and the bot flag to its caller.
 */
#include "app/battle_watch.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/battle/damage_ledger.h"
#include "game/battle/game_play_controller.h"
#include "game/player/player_controller.h"
#include "game/state/game_manager.h"

namespace app {
namespace {

using GM = game::GameManager;

game::PlayerController* Fighter(eng::Engine& engine) {
  eng::GameObject* player = engine.FindWithTag("Player");
  return player ? player->GetComponent<game::PlayerController>() : nullptr;
}

// A missing controller or panel counts as not showing, so the wait in AfterFrame then runs to its
// frame limit.
bool WinPanelShows(eng::Engine& engine) {
  const eng::GameObject* object = engine.Find("GamePlayController");
  const auto* c = object ? object->GetComponent<game::GamePlayController>() : nullptr;
  const eng::GameObject* panel = c ? c->systemWin.get() : nullptr;
  return panel && panel->activeInHierarchy();
}

}  // namespace

// The result is set once and kept, and a win is tested before a death, so a frame with both counts
// as a win. Seen at frame 1000, a win stops the run by frame 1480 and a loss at 1060.
bool BattleWatch::AfterFrame(std::uint64_t frames) {
  if (result_.empty()) {
    if (GM::isWin) {
      result_ = "win";
      endAt_ = frames + kFramesForWinPanel;
    } else if (const auto* p = Fighter(engine_); p && p->PlayerisDeath) {
      result_ = "loss";
      endAt_ = frames + kFramesAfterLoss;
    }
  }
  if (result_.empty()) return false;
  // Only a win can end early, even on the frame it is first seen.
  if (result_ == "win" && WinPanelShows(engine_)) return true;
  return frames >= endAt_;
}

void BattleWatch::Fill(eng::Engine& engine, BattleSummary& s) {
  s.kills = GM::numberKill;
  s.coins = GM::TotalgoldStage;
  s.weapon = GM::indexVukhi;
  s.levelPlayer = GM::levelPlayer;
  s.expEnemyDie = GM::ExpEnemyDie;
  s.totalCoin = GM::TotalCoin;
  // With a weapon index outside the table, `upgrade` keeps the value it had.
  if (s.weapon >= 0 && static_cast<std::size_t>(s.weapon) < GM::levelUpgrade.size())
    s.upgrade = GM::levelUpgrade[static_cast<std::size_t>(s.weapon)];
  s.scene = engine.scenes().activeSceneName();
  s.damageDealt = game::DamageLedger::dealt();
  s.damageTaken = game::DamageLedger::taken();
  // Cleared first so that a reused summary does not report an earlier fighter; without one, both
  // health figures print as null while fighter_x still prints its stored number.
  s.hasHealth = false;
  if (const auto* p = Fighter(engine)) {
    s.hasHealth = true;
    // The current health, as the fighter names it; the killing blow takes it below zero, but
    // what is left is nothing.
    s.health = std::max(0.0, static_cast<double>(p->HealthMaxPlayer));
    s.healthMax = static_cast<double>(p->healthLocal);
    s.fighterX = p->gameObject().transform().position().x;
  }
}

const char* ModeName(int stage, bool hard) {
  return stage == GM::kEndlessStage ? "endless" : hard ? "hard" : "normal";
}

namespace {

/// {"key":value,...} with whole numbers, keys in order.
std::string Book(const std::map<std::string, double, std::less<>>& book) {
  std::string out = "{";
  for (const auto& [key, value] : book) {
    char number[40];
    std::snprintf(number, sizeof number, "%.0f", value);
    // The opening brace is one character, so the comma is skipped before the first entry only:
    // {"a":3,"b":13}.
    if (out.size() > 1) out += ',';
    out += '"' + key + "\":" + number;
  }
  return out + '}';
}

}  // namespace

std::string SummaryJson(const BattleSummary& s, const std::string& extra) {
  // Held as text so that either a number or a bare null fits the same place in the format.
  char health[32] = "null";
  if (s.hasHealth) std::snprintf(health, sizeof health, "%.1f", s.health);
  char healthMax[32] = "null";
  if (s.hasHealth) std::snprintf(healthMax, sizeof healthMax, "%.1f", s.healthMax);
  char line[768];
  std::snprintf(line, sizeof line,
                "{\"stage\":%d,\"mode\":\"%s\",\"result\":\"%s\",\"game_seconds\":%.3f,\"kills\":%d,\"coins\":%d,"
                "\"health\":%s,\"fighter_x\":%.3f,\"frames\":%llu,\"ms_per_frame\":%.4f,\"seed\":%llu,\"scene\":\"%s\",\"weapon\":%d,\"bot\":%s,"
                "\"health_max\":%s,\"upgrade\":%d,\"levelPlayer\":%d,\"ExpEnemyDie\":%d,\"TotalCoin\":%d",
                s.stage, s.mode.c_str(), s.result.c_str(), s.gameSeconds, s.kills, s.coins, health, s.fighterX,
                static_cast<unsigned long long>(s.frames), s.msPerFrame, static_cast<unsigned long long>(s.seed),
                s.scene.c_str(), s.weapon, s.bot ? "true" : "false", healthMax, s.upgrade, s.levelPlayer, s.expEnemyDie, s.totalCoin);
  std::string out = line;
  // The books vary in length, so they are added outside the fixed buffer, whose object is still
  // open. `extra` must be empty or start with its own comma, as in ,"x":1.
  out += ",\"damage_dealt\":" + Book(s.damageDealt) + ",\"damage_taken\":" + Book(s.damageTaken) + extra + "}";
  return out;
}

}  // namespace app
