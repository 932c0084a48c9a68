// Draws every enemy group and boss in four poses (walk, strike, flinch, knocked down) with the test
// rasteriser, at phone size, into test-output/enemies/rigs.png, so the rigs can be looked at
// without a display. Also checks that each drawing puts ink on the page.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../art/test_canvas.h"
#include "content/enemies/register_enemies.h"
#include "content/game_content.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "engine/core/painter.h"
#include "game/enemies/enemy_tables.h"
#include "game/state/game_manager.h"

namespace {

namespace t = game::enemy_tables;

// One id per group, then the bosses.
constexpr int kShown[] = {0, 4, 8, 9, 13, 15, 18, 20, 24, 25, 26, 27, 28, 29, 30};
constexpr int kCellW = 150, kCellH = 190;
constexpr float kPixelsPerUnit = 40;

struct Pose {
  int column;  // of the animation row
  float at;    // seconds into the clip
};

TEST(EnemyRigSheet, EveryGroupAndBossInFourPoses) {
  game::GameManager::ResetToInitialValues();
  game::GameManager::map = 3;
  eng::Engine engine;
  content::RegisterContent(engine);
  const Pose poses[] = {{0, 0.15f}, {3, 0.26f}, {1, 0.06f}, {2, 0.7f}};
  const int columns = 4, rows = static_cast<int>(std::size(kShown));
  testart::TestCanvas canvas(columns * kCellW * 2, rows * kCellH * 2, true);
  canvas.Clear(eng::Color::Hex(0x8fa3b8));
  for (int r = 0; r < rows; ++r) {
    const int id = kShown[r];
    const bool boss = t::Kind(id).isBoss();
    for (int c = 0; c < columns; ++c) {
      eng::GameObject& o = engine.Instantiate(*engine.resources().Load(content::EnemyPath(id)));
      engine.Step(1.0f / 60);  // starts it: tint and weapon look
      auto* sk = o.GetComponent<eng::SkeletonAnimation>();
      ASSERT_TRUE(sk && sk->hasSkeleton());
      int column = poses[c].column;
      if (boss) column = c == 0 ? 0 : c == 1 ? 1 : c == 2 ? (t::Kind(id).boss == 4 ? 6 : 0) : 2;  // walk, attack, idle/met, die
      const std::string_view clip = t::Kind(id).AnimationName[column];
      ASSERT_TRUE(sk->SetAnimation(0, clip, false, true)) << clip;
      sk->Advance(boss && c == 1 ? 0.5f : poses[c].at);
      const float scale = boss ? 0.62f : 1.0f;  // bosses drawn smaller to fit their cells
      const float k = kPixelsPerUnit * scale * 2;
      const float cx = (static_cast<float>(c) + 0.5f) * kCellW * 2;
      const float feet = (static_cast<float>(r + 1) * kCellH - 16) * 2.0f;
      const std::size_t before = canvas.triangles();
      {
        eng::Painter painter(canvas, {k, 0, 0, -k, cx, feet});
        sk->Draw(painter);
      }
      EXPECT_GT(canvas.triangles(), before + 20) << "Enemy/" << id << " " << clip;
      canvas.Label(static_cast<int>(c * kCellW + 4) * 2, static_cast<int>(r * kCellH + 4) * 2,
                   "ENEMY " + std::to_string(id), 2, eng::Color::Hex(0x1b1d24));
      engine.Destroy(o);
      engine.Step(1.0f / 60);
    }
  }
  const std::string dir = std::string(WB_TEST_OUTPUT_DIR) + "/enemies";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(canvas.WritePng(dir + "/rigs.png", 2));
}

}  // namespace
