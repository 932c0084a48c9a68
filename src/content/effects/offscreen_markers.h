#pragma once
// OffscreenMarkers: a marker at the edge of the view for each boss, and each enemy that shoots,
// standing beyond it, pointing at where it stands, so a blow from off-screen always shows its
// source. Drawn in world space on the damage-numbers layer, inside the main camera's view.

#include <vector>

#include "engine/core/draw.h"

namespace content {

class OffscreenMarkers : public eng::Drawable {
 public:
  static constexpr float kInset = 0.45f;  // world units from the view's edge to the marker

  struct Marker {
    eng::Vec2 at{};        // where it is drawn, world units
    bool pointsRight = false;
    bool boss = false;
  };

  /// The markers for the enemies standing now, against the main camera's view.
  void Refresh();
  const std::vector<Marker>& markers() const { return markers_; }

  void Draw(eng::Painter& painter) override;

 protected:
  void Awake() override;

 private:
  std::vector<Marker> markers_;
};

}  // namespace content
