#pragma once
// EnemySpares: enemies built ahead, hidden, and handed out whole at a spawn, so that the frame in
// which an enemy comes builds nothing (and reads no rig from disk). A spare has never been shown:
// it wakes and is enabled when it is taken, exactly as a new copy would be, so it draws the same
// random numbers at the same moment and carries no state from an earlier life. Spares taken are
// built again on a later frame, one a frame. One per engine; a scene change takes its spares.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {
struct Template;
}

namespace game {

class EnemySpares : public eng::EngineService {
 public:
  static EnemySpares& Get(eng::Engine& engine);
  static EnemySpares* Find(const eng::Engine& engine);
  explicit EnemySpares(eng::Engine& engine) : engine_(&engine) {}

  /// Keeps one spare of `tmpl` from now on (built by the next Refill).
  void Keep(const eng::Template& tmpl);
  /// Keeps none any more (a new battle names its own); spares waiting go.
  void Forget();
  /// A copy of `tmpl` shown at `position` (world units): a spare when one waits, else built now.
  eng::GameObject& Take(const eng::Template& tmpl, eng::Vec2 position);
  /// Builds up to `most` missing spares (taken ones, or ones a scene change took); returns how
  /// many it built.
  int Refill(int most);
  /// Spares of `tmpl` waiting now.
  int waiting(const eng::Template& tmpl) const;
  /// The spare of `tmpl` waiting now, hidden (to read its fields), or null.
  eng::GameObject* SpareOf(const eng::Template& tmpl) const;

  /// Where spares wait, hidden (world units): below the ground, out of sight.
  static constexpr eng::Vec2 kParking{0, -30};

 private:
  struct Slot {
    const eng::Template* tmpl;
    eng::Handle<eng::GameObject> spare;
  };
  eng::GameObject& Build(const eng::Template& tmpl);

  eng::Engine* engine_;
  std::vector<Slot> slots_;
};

}  // namespace game
