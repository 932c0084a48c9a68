// A crowd's health bars: each is lifted over every shown bar it overlaps that came on before it,
// whatever the mix of widths and wherever the crowd stands, and the drawing follows the crowd
// from one frame to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/draw.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/ui/recording_canvas.h"
#include "engine/ui/renderer.h"
#include "game/enemies/enemy_health_bar.h"

namespace {

using game::EnemyHealthBar;

class HealthBarCrowd : public ::testing::Test {
 protected:
  EnemyHealthBar& Bar(eng::Vec2 at, float width = 0.8f, float height = 0.09f) {
    eng::GameObject& o = engine.CreateObject("HealthBar");
    o.transform().setPosition(at);
    auto& bar = o.AddComponent<EnemyHealthBar>();
    bar.width = width;
    bar.height = height;
    bars.push_back(&bar);
    return bar;
  }
  /// Every bar measured against every earlier one.
  float Expected(std::size_t i) const {
    const EnemyHealthBar& bar = *bars[i];
    int below = 0;
    for (std::size_t j = 0; j < i; ++j) {
      const EnemyHealthBar& other = *bars[j];
      if (other.clipX >= 1) continue;
      const eng::Vec2 d = other.transform().position() - bar.transform().position();
      if (std::abs(d.x) < (bar.width + other.width) / 2 && std::abs(d.y) < (bar.height + other.height) * 1.5f) ++below;
    }
    return static_cast<float>(below) * (bar.height + 0.05f);
  }
  eng::Engine engine;
  std::vector<EnemyHealthBar*> bars;
};

TEST_F(HealthBarCrowd, LiftsMatchEveryPairMeasuredForAMixedCrowd) {
  // Bosses' wide bars among the rank and file's, in clumps and strays, some emptied; a stray far
  // off and one at no place at all must neither be lifted wrongly nor hold anyone up.
  eng::Random::Seed(11);
  for (int i = 0; i < 160; ++i) {
    const bool boss = i % 9 == 0;
    const float clump = static_cast<float>(eng::Random::Range(-3, 4)) * 2.9f;
    const eng::Vec2 at{clump + eng::Random::Range(-1.2f, 1.2f), eng::Random::Range(-0.2f, 0.4f)};
    EnemyHealthBar& bar = Bar(at, boss ? 1.8f : 0.8f, boss ? 0.14f : 0.09f);
    if (i % 7 == 3) bar.clipX = 1.2f;
  }
  Bar({1e30f, 0});
  Bar({std::numeric_limits<float>::quiet_NaN(), 0});
  Bar({0.1f, 0.05f}, 1.8f, 0.14f);  // a wide bar across the columns of the narrow ones
  int lifted = 0;
  for (std::size_t i = 0; i < bars.size(); ++i) {
    if (bars[i]->clipX >= 1) continue;
    EXPECT_FLOAT_EQ(bars[i]->Lift(), Expected(i)) << "bar " << i;
    lifted += bars[i]->Lift() > 0;
  }
  EXPECT_GT(lifted, 40) << "the crowd is dense enough to stack";
}

TEST_F(HealthBarCrowd, TheDrawnBarsFollowTheCrowdFromFrameToFrame) {
  auto& camera = engine.CreateObject("Camera").AddComponent<eng::Camera>();
  camera.transform().setPosition({0, 0});
  for (int k = 0; k < 3; ++k) Bar({0.05f * static_cast<float>(k), 0});
  eng::Renderer renderer;
  eng::RecordingCanvas canvas;
  // The top edge of each bar's backing, in pixels, in drawing order.
  const auto tops = [&] {
    canvas.Clear();
    renderer.Render(engine, canvas);
    std::vector<float> out;
    const auto& v = canvas.vertices();
    for (std::size_t i = 0; i + 6 <= v.size(); i += 6) {
      if (!eng::ColorNear(v[i].color, bars[0]->back)) continue;
      float top = v[i].position.y;
      for (std::size_t k = i; k < i + 6; ++k) top = std::min(top, v[k].position.y);
      out.push_back(std::round(top));
    }
    return out;
  };
  engine.Step(1 / 60.0f);
  std::vector<float> stacked = tops();
  ASSERT_EQ(stacked.size(), 3u);
  std::sort(stacked.begin(), stacked.end());
  EXPECT_LT(stacked[0], stacked[1]);
  EXPECT_LT(stacked[1], stacked[2]);

  for (std::size_t k = 0; k < 3; ++k) bars[k]->transform().setPosition({3.0f * static_cast<float>(k) - 3, 0});
  engine.Step(1 / 60.0f);
  const std::vector<float> apart = tops();
  ASSERT_EQ(apart.size(), 3u);
  EXPECT_EQ(apart[0], apart[1]);
  EXPECT_EQ(apart[1], apart[2]);

  bars[0]->clipX = 1;  // emptied: it is not drawn and holds nobody up
  for (EnemyHealthBar* bar : bars) bar->transform().setPosition({0, 0});
  engine.Step(1 / 60.0f);
  std::vector<float> two = tops();
  ASSERT_EQ(two.size(), 2u);
  EXPECT_NE(two[0], two[1]);
  EXPECT_EQ(*std::max_element(two.begin(), two.end()), stacked[2]) << "the lower bar sits where a lone bar does";
}

}  // namespace
