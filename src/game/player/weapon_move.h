#pragma once
// The weapon routines an "attack" event can run, by name: the dispatch table picks one per weapon
// and clip, the sweep table gives the melee ones their shape.

#include <cstdint>

namespace game {

enum class WeaponMove : std::uint8_t {
  None,
  attack123none, attack4none, attack4gay, attack34Dao, attack5Dao, attack3katana, attack5Cloud,
  attack1234Cross, attack5Cross, attack3Zed, attack5Zed,
  skill1none, skill2none, skill1gay, skill2gay, skill1Claw, skill2Claw, skill1Dao, skill2Dao,
  skill1katana, skill2katana, skill1Cloud, skill1Cross, skill1Pike, skill1Axe, skill2Axe,
  skill1Zed, skill2Zed,
  StartAaCloud,      // the cloud sword's rain
  StartAaPike,       // the pike's rain
  LungeAttack4none,  // the axe's fifth hit: a lunge, then the heavy sweep
  Skill2CrossCount,  // the crossbow's volley shot, then the shot counter moves on
  Count
};

}  // namespace game
