/*
 * Marks bosses and archers standing beyond the left or right edge of the world camera's view. Each
 * Draw first calls Refresh, which rebuilds the list from the living enemies and the current view,
 * so no marker outlasts its reason. Draw then turns the stored world positions into local ones and
 * paints an arrow with a badge.
 */
#include "content/effects/offscreen_markers.h"

#include <algorithm>

#include "content/art/palette.h"
#include "content/sorting_layers.h"
#include "engine/core/engine.h"
#include "engine/core/painter.h"
#include "engine/ui/view.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_tables.h"
#include "game/state/game_manager.h"

namespace content {

namespace {

constexpr eng::Color kBossColour = eng::Color::Hex(0xff4a3a);
constexpr eng::Color kShooterColour = eng::Color::Hex(0xffb13b);
constexpr float kMarkHeight = 2.4f;  // over the enemy's head, clear of the buttons along the edge

// A boss counts whatever its table row says.
bool Shoots(const game::EnemyController& e) {
  return e.IsBoss() || e.Row().isArcher();
}

}  // namespace

void OffscreenMarkers::Awake() {
  space = eng::DrawSpace::World;
  sortingLayer = sorting::kDamageNumbers;
}

void OffscreenMarkers::Refresh() {
  // Cleared before the camera lookup, so having no camera leaves no stale markers.
  markers_.clear();
  const eng::Camera* camera = eng::FindCamera(engine(), eng::DrawSpace::World);
  if (!camera) return;
  const eng::Rect view = camera->viewRect();
  for (const auto& handle : game::GameManager::AllEnemy) {
    eng::GameObject* o = handle.get();
    if (!o || !o->activeInHierarchy()) continue;
    const auto* enemy = o->GetComponent<game::EnemyController>();
    if (!enemy || enemy->isdeath || !Shoots(*enemy)) continue;
    const eng::Vec2 p = o->transform().position();
    // Only the horizontal edges count: an enemy above or below the view, or exactly on an edge,
    // gets no marker.
    const bool right = p.x > view.x + view.w, left = p.x < view.x;
    if (!right && !left) continue;
    // Keeps the mark 0.9 units from top and bottom; the view must be at least 1.8 tall for the
    // clamp's bounds to stay in order.
    const float y = std::clamp(p.y + kMarkHeight, view.y + kInset * 2, view.y + view.h - kInset * 2);
    markers_.push_back({{right ? view.x + view.w - kInset : view.x + kInset, y}, right, enemy->IsBoss()});
  }
}

void OffscreenMarkers::Draw(eng::Painter& painter) {
  Refresh();
  const eng::Vec2 origin = transform().position();
  for (const Marker& m : markers_) {
    const float s = m.boss ? 1.0f : 0.7f;
    // Mirrors every x offset, so one set of points serves both edges.
    const float dir = m.pointsRight ? 1.0f : -1.0f;
    const eng::Vec2 at = m.at - origin;
    const eng::Color fill = m.boss ? kBossColour : kShooterColour;
    const eng::Vec2 arrow[] = {at + eng::Vec2{0.3f * s * dir, 0}, at + eng::Vec2{-0.1f * s * dir, 0.26f * s},
                               at + eng::Vec2{-0.1f * s * dir, -0.26f * s}};
    // The same arrow, enlarged and painted first to leave a dark border. A boss's tip reaches 0.38
    // units, within the 0.45 inset, so it stays in view.
    const eng::Vec2 rim[] = {at + eng::Vec2{0.38f * s * dir, 0}, at + eng::Vec2{-0.15f * s * dir, 0.34f * s},
                             at + eng::Vec2{-0.15f * s * dir, -0.34f * s}};
    painter.FillPolygon(rim, palette::kBattleRim);
    painter.FillPolygon(arrow, fill);
    // A round badge behind the arrow head, so it reads as a sign and not as a shot.
    const eng::Vec2 badge = at + eng::Vec2{-0.32f * s * dir, 0};
    painter.FillCircle(badge, 0.2f * s, palette::kBattleRim);
    painter.FillCircle(badge, 0.14f * s, fill);
  }
}

}  // namespace content
