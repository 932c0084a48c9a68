/*
 * Gathers the rigs and clips from the enemy tables and a few fixed entries into one list.
 * NeededRigs feeds each source through Need, which merges repeats, so enemy ids sharing a rig end
 * up as one entry with their clips combined.
 */
#include "content/rig_needs.h"

#include <algorithm>

#include "content/enemies/enemy_kinds.h"
#include "content/pickups/register_pickups.h"
#include "content/scenes/menu_scenes.h"
#include "game/enemies/enemy_tables.h"
#include "game/menus/stick_loading_controller.h"

namespace content {
namespace {

void Need(std::vector<RigNeed>& needs, std::string_view rig, std::initializer_list<std::string_view> clips) {
  // A linear search keeps the rigs in the order they were first asked for.
  auto it = std::find_if(needs.begin(), needs.end(), [&](const RigNeed& n) { return n.rig == rig; });
  if (it == needs.end()) it = needs.insert(needs.end(), RigNeed{rig, {}});
  for (std::string_view clip : clips)
    if (!clip.empty() && std::find(it->clips.begin(), it->clips.end(), clip) == it->clips.end())
      it->clips.push_back(clip);
}

}  // namespace

std::vector<RigNeed> NeededRigs() {
  namespace t = game::enemy_tables;
  std::vector<RigNeed> needs;
  // Every enemy id plays the clips of its row of AnimationName; ids share their group's rig.
  for (int id = 0; id < t::kKinds; ++id) {
    const t::AnimationRow& row = t::Kind(id).AnimationName;
    // The empty list enters the rig even when its row has no clips, so the file itself is still
    // listed.
    Need(needs, KindOf(id).rig, {});
    for (int column = 0; column < row.count; ++column) Need(needs, KindOf(id).rig, {row[column]});
  }
  Need(needs, kDogRig, {"walk", "walk2", "run"});
  Need(needs, kFairyRig, {"fly"});
  Need(needs, kFrogRig, {"hop"});
  Need(needs, kCairnRig, {});  // its bones are scattered by hand
  Need(needs, kLoadingRunnerRig,
       {game::StickLoadingController::kEntrance, game::StickLoadingController::kLoop});
  return needs;
}

}  // namespace content
