#pragma once
// FighterLink: how enemies, shots and bombs reach the fighter they hit: its damage entry
// `Hit_Enemy` and its knock-back flag `isBanra`. By default its PlayerController; tests install a
// recording double.

#include "engine/core/game_object.h"

namespace game {

class FighterLink {
 public:
  virtual ~FighterLink() = default;
  /// The fighter's `Hit_Enemy(damage)` on `fighter` (an object tagged "Player"); nothing when it
  /// has no fighter controller.
  virtual void Hit_Enemy(eng::GameObject& fighter, int damage) = 0;
  /// Sets the fighter's `isBanra` (being knocked back).
  virtual void SetBanra(eng::GameObject& fighter, bool banra) = 0;

  /// The installed link, else the one that calls the fighter's PlayerController.
  static FighterLink* Current();
  /// Installs `link` (null: back to the PlayerController). The caller keeps ownership.
  static void SetCurrent(FighterLink* link) { current_ = link; }

 private:
  static inline FighterLink* current_ = nullptr;
};

}  // namespace game
