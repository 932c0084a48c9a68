// Every figure stands off every background: the near-black fighter and the blue, orange and
// untinted enemies, on each battle background at several places along the battle line, read off
// the drawn frames (written to test-output/figures/ to be looked at).
//
// The measure: a figure reads where its outline does. Along the outline of its body, each point
// takes the best WCAG contrast ratio, within the reach of a rim (four pixels), between what is
// drawn there and what the background alone shows there. The figure stands off when its outline
// reaches 3 : 1, the WCAG ratio for the parts of a picture a player must make out,
// along three quarters of its outline: the weapons are atlas pictures with an ink edge of their
// own that the rim does not go round, and a thin blade is nearly all outline. Unrimmed, the
// fighter on the volcano and the tinted enemies on the forest fell to 2..50 %.
#include <gtest/gtest.h>

#include "support/battle_window.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "content/enemies/register_enemies.h"
#include "content/game_content.h"
#include "content/scenes/gameplay_scene.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/store/key_value_store.h"
#include "game/battle/game_play_controller.h"
#include "game/battle/spawn_enemy.h"
#include "game/enemies/enemy_controller.h"
#include "game/state/game_manager.h"
#include "app/legibility/frame_probe.h"

namespace {

using GM = game::GameManager;

const std::filesystem::path kDir = std::filesystem::path(WB_TEST_OUTPUT_DIR) / "figures";
constexpr float kMinContrast = 3.0f;
constexpr float kMinShare = 0.75f;
constexpr int kReach = 4;               // pixels: a rim's two bands
constexpr float kPixelsPerUnit = 72;    // a 1280 x 720 frame shows 10 units of height
constexpr int kRedrawn = 40;            // of 255: a washed pixel changed
// The untinted, blue and orange kinds of one group.
constexpr int kEnemies[] = {3, 4, 5};
constexpr const char* kNames[] = {"fighter", "grey", "blue", "orange"};
// Where the fighter stands along the battle line; the enemies stand behind it, on its left, clear
// of the buttons on the right of the view.
constexpr float kPlaces[] = {-0.5f, 4.0f, 9.0f, 14.0f};

bool Changed(std::uint32_t a, std::uint32_t b) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > kRedrawn) return true;
  return false;
}

struct Figure {
  eng::SkeletonAnimation* body;
  float x;  // world
};

/// Share of each figure's outline that stands off the background, for the battle as drawn now.
std::vector<float> StandOff(legibility::FrameProbe& probe, eng::Engine& engine, std::vector<Figure>& figures,
                            const std::string& shot) {
  probe.Look(engine);
  probe.SavePng((kDir / (shot + ".png")).string());
  const std::vector<std::uint32_t> drawn = probe.frame();
  for (Figure& f : figures) f.body->setAlpha(0);
  probe.Look(engine);
  const std::vector<std::uint32_t> behind = probe.frame();
  // The bodies alone, washed in two colours no background holds both of, without their rim.
  std::vector<std::uint8_t> body(drawn.size(), 0);
  for (const eng::Color wash : {eng::Color(1, 0, 1, 1), eng::Color(0, 1, 0, 1)}) {
    for (Figure& f : figures) {
      f.body->setAlpha(1);
      f.body->wash = wash;
      f.body->rim.width = 0;
    }
    probe.Look(engine);
    const std::vector<std::uint32_t>& washed = probe.frame();
    for (std::size_t i = 0; i < body.size(); ++i)
      if (Changed(washed[i], behind[i])) body[i] = 1;
  }
  const int w = static_cast<int>(probe.size().x), h = static_cast<int>(probe.size().y);
  const float cameraX = engine.Find("Main Camera")->transform().position().x;
  std::vector<int> outline(figures.size(), 0), standing(figures.size(), 0);
  for (int y = kReach; y < h - kReach; ++y)
    for (int x = kReach; x < w - kReach; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * w + x);
      if (!body[i] || (body[i - 1] && body[i + 1] && body[i - static_cast<std::size_t>(w)] &&
                       body[i + static_cast<std::size_t>(w)]))
        continue;
      // Whose outline: the nearest figure along x.
      std::size_t who = 0;
      float nearest = 1e9f;
      for (std::size_t k = 0; k < figures.size(); ++k) {
        const float d = std::abs((figures[k].x - cameraX) * kPixelsPerUnit + static_cast<float>(w) / 2 - static_cast<float>(x));
        if (d < nearest) nearest = d, who = k;
      }
      float best = 1;
      for (int dy = -kReach; dy <= kReach; ++dy)
        for (int dx = -kReach; dx <= kReach; ++dx) {
          const std::size_t j = static_cast<std::size_t>((y + dy) * w + x + dx);
          best = std::max(best, legibility::ContrastRatio(legibility::Unpacked(drawn[j]), legibility::Unpacked(behind[j])));
        }
      ++outline[who];
      if (best >= kMinContrast) ++standing[who];
    }
  std::vector<float> shares;
  for (std::size_t k = 0; k < figures.size(); ++k)
    shares.push_back(outline[k] > 0 ? static_cast<float>(standing[k]) / static_cast<float>(outline[k]) : 0.0f);
  return shares;
}

TEST(FigureContrast, EveryFigureStandsOffEveryBackground) {
  std::filesystem::create_directories(kDir);
  for (int bg = 0; bg < 6; ++bg) {
    for (float place : kPlaces) {
      const std::string shot = "bg" + std::to_string(bg) + "_x" + std::to_string(static_cast<int>(place));
      SCOPED_TRACE(shot);
      eng::MemoryStore store;
      eng::KeyValueStore::SetDefault(&store);
      GM::ResetToInitialValues();
      GM::Tutorial = 5;
      GM::stage = bg * 10 + 2;
      GM::map = bg + 1;
      eng::Random::Seed(7);
      {
        eng::Engine engine;
        content::RegisterContent(engine);
        content::CreatePersistentObjects(engine);
        ASSERT_TRUE(engine.LoadSceneNow("GamePlay"));
        engine.Step(1 / 60.0f);
        test_support::SilenceWaves(engine);  // only the figures placed here
        eng::GameObject* fighter = engine.FindWithTag("Player");
        ASSERT_NE(fighter, nullptr);
        fighter->transform().setPosition({place, content::kGroundTop});
        std::vector<eng::GameObject*> enemies;
        for (std::size_t k = 0; k < std::size(kEnemies); ++k) {
          const float x = place - 1.2f - 1.2f * static_cast<float>(k);
          eng::GameObject& e = engine.Instantiate(*engine.resources().Load(content::EnemyPath(kEnemies[k])), {x, -1.8f});
          GM::AllEnemy.emplace_back(e);
          enemies.push_back(&e);
        }
        engine.Step(1 / 60.0f);  // the enemies take their tints as they start, then stand where put
        for (eng::GameObject* e : enemies) e->GetComponent<game::EnemyController>()->setEnabled(false);
        engine.RunFor(2.4f);  // the fighter's entrance is over, the enemies have landed
        std::vector<Figure> figures;
        figures.push_back({fighter->GetComponentInChildren<eng::SkeletonAnimation>(), fighter->transform().position().x});
        for (eng::GameObject* e : enemies) figures.push_back({e->GetComponent<eng::SkeletonAnimation>(), e->transform().position().x});
        for (const Figure& f : figures) ASSERT_NE(f.body, nullptr);
        legibility::FrameProbe probe;
        ASSERT_EQ(probe.error(), "");
        const std::vector<float> shares = StandOff(probe, engine, figures, shot);
        for (std::size_t k = 0; k < shares.size(); ++k)
          EXPECT_GE(shares[k], kMinShare) << kNames[k] << " at x " << figures[k].x << ": only "
                                          << static_cast<int>(shares[k] * 100) << " % of its outline stands off";
      }
      eng::KeyValueStore::SetDefault(nullptr);
      GM::ResetToInitialValues();
    }
  }
}

}  // namespace
