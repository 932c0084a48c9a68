#include "game/enemies/enemy_health_bar.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/painter.h"

namespace game {

namespace {

constexpr float kStackGap = 0.05f;  // world units between raised bars

// What the lifts were last worked out for: a frame of an engine, with the bars then on. Bars
// move and drain only in a frame's step, so one placing serves every bar drawn in the frame.
struct Placing {
  const eng::Engine* engine = nullptr;
  std::uint64_t frame = 0;
  std::uint64_t roster = 0;
  bool operator==(const Placing&) const = default;
};
Placing g_placed;
std::uint64_t g_roster = 1;  // bumped whenever a bar comes on or goes off

// Bars fall into columns at least as wide as any two overlapping bars are apart, so a bar can
// only rest on bars of its own column and the two beside it. Columns share buckets by their
// number; a bar of a far column in the same bucket is told apart by its column.
struct Buckets {
  struct Placed {
    long long column;
    eng::Vec2 at;
    float width, height;
    int next;  // the bar placed before it in its bucket, -1 none
  };
  std::vector<int> head;  // by bucket: the latest bar placed in it, -1 none
  std::vector<Placed> placed;

  void Reset(std::size_t bars) {
    head.assign(std::bit_ceil(std::max<std::size_t>(bars * 2, 4)), -1);
    placed.clear();
  }
  int& Head(long long column) { return head[static_cast<std::size_t>(column) & (head.size() - 1)]; }
};

long long ColumnOf(float x, float columnWidth) {
  constexpr double kFar = 1e12;  // beyond the field: clamped, so the cast stays defined
  const double c = std::floor(static_cast<double>(x) / columnWidth);
  return c == c ? static_cast<long long>(std::clamp(c, -kFar, kFar)) : 0;
}

}  // namespace

std::vector<EnemyHealthBar*>& EnemyHealthBar::Live() {
  static std::vector<EnemyHealthBar*> bars;
  return bars;
}

void EnemyHealthBar::OnEnable() {
  Live().push_back(this);
  ++g_roster;
}

void EnemyHealthBar::OnDisable() {
  std::erase(Live(), this);
  ++g_roster;
}

void EnemyHealthBar::PlaceAll() {
  const std::vector<EnemyHealthBar*>& live = Live();
  float widest = 0;
  for (const EnemyHealthBar* bar : live)
    if (bar->Shown()) widest = std::max(widest, bar->width);
  // A little wider than the widest bar, so rounding never puts an overlapping pair two apart.
  const float columnWidth = std::max(widest, 1e-3f) * 1.01f;

  static Buckets buckets;
  buckets.Reset(live.size());
  for (EnemyHealthBar* bar : live) {
    if (!bar->Shown()) continue;
    const eng::Vec2 at = bar->transform().position();
    const long long column = ColumnOf(at.x, columnWidth);
    // Stacked above every shown bar it overlaps that came on before it.
    int below = 0;
    for (long long c = column - 1; c <= column + 1; ++c) {
      for (int j = buckets.Head(c); j >= 0;) {
        const Buckets::Placed& earlier = buckets.placed[static_cast<std::size_t>(j)];
        const eng::Vec2 d = earlier.at - at;
        if (earlier.column == c && std::abs(d.x) < (bar->width + earlier.width) / 2 &&
            std::abs(d.y) < (bar->height + earlier.height) * 1.5f)
          ++below;
        j = earlier.next;
      }
    }
    bar->lift_ = static_cast<float>(below) * (bar->height + kStackGap);
    int& head = buckets.Head(column);
    buckets.placed.push_back({column, at, bar->width, bar->height, head});
    head = static_cast<int>(buckets.placed.size() - 1);
  }
}

float EnemyHealthBar::Lift() const {
  // Asked outside the drawing (a bar emptied by hand, say): placed afresh.
  PlaceAll();
  return Shown() ? lift_ : 0.0f;
}

void EnemyHealthBar::Draw(eng::Painter& painter) {
  if (!Shown()) return;  // empty: the enemy is down, its bar goes with it
  const Placing now{&engine(), engine().time().frameCount(), g_roster};
  if (!(g_placed == now)) {
    PlaceAll();
    g_placed = now;
  }
  const float left = -width / 2;
  const float y = lift_ - height / 2;
  painter.FillRect({left - 0.02f, y - 0.02f, width + 0.04f, height + 0.04f}, back);
  const float shown = std::clamp(clipX, 0.0f, 1.0f);
  if (shown < 1) painter.FillRect({left + shown * width, y, (1 - shown) * width, height}, fill);
}

}  // namespace game
