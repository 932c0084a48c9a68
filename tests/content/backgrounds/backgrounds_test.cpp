// The battle backgrounds and weathers as the battle controller uses them: created under a parent
// at local (0, 0), drawn through the world camera anywhere it can go.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/backgrounds/layer_art.h"
#include "content/backgrounds/parallax_layer.h"
#include "content/backgrounds/particle_field.h"
#include "content/backgrounds/raster_canvas.h"
#include "content/backgrounds/register_backgrounds.h"
#include "content/sorting_layers.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"

namespace {

using content_test::RasterCanvas;
using content_test::RenderFrame;
using content_test::ViewRect;

// Camera centres the battle can show: both clamps, the middle, and with a shake offset.
const eng::Vec2 kCameras[] = {{0, 0}, {7, 0}, {14, 0}, {14.3f, 0.35f}, {-0.3f, -0.3f}};

// Gives each test its own engine with the backgrounds and weathers registered, plus the two parent
// objects. The constructor body runs after the members are built, so both parents already exist
// when registration happens.
class Battle : public ::testing::Test {
 protected:
  Battle() { content::RegisterBackgrounds(engine); }

  // Places the template at local (0, 0) without rotation under the given parent. The engine holds
  // the object; tests that loop over ids hand it back through Destroy before making the next.
  eng::GameObject& Create(const std::string& path, eng::GameObject& parent) {
    const eng::Template* tmpl = engine.resources().Load(path);
    EXPECT_NE(tmpl, nullptr) << path;
    return engine.Instantiate(*tmpl, {0, 0}, 0, &parent);
  }
  // The order of the result matters: the tests use index 0 as the far layer and 3 as the ground,
  // an order the first test checks through the sorting layers.
  std::vector<content::ParallaxLayer*> Layers(eng::GameObject& bg) {
    std::vector<content::ParallaxLayer*> layers;
    bg.GetComponentsInChildren(layers);
    return layers;
  }
  // Leaves one layer drawing so that its pixels can be judged alone; otherwise the far layer would
  // hide holes in the ground.
  static void EnableOnly(const std::vector<content::ParallaxLayer*>& layers, std::size_t keep) {
    for (std::size_t i = 0; i < layers.size(); ++i) layers[i]->setEnabled(i == keep);
  }

  // Must stay declared before the two references, because members are initialised in declaration
  // order and both are created from this engine.
  eng::Engine engine;
  eng::GameObject& pointBg = engine.CreateObject("pointBg");
  eng::GameObject& pointWeather = engine.CreateObject("pointWeather");
};

// Perceived brightness with the Rec. 709 weights, applied to the channels as stored. The weights
// add up to 1, so white gives 1.
float Luminance(eng::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

TEST_F(Battle, EveryBackgroundHasFarMidNearAndGroundLayersUnderItsParent) {
  for (int id = 0; id < content::kBackgroundCount; ++id) {
    eng::GameObject& bg = Create("BG/" + std::to_string(id), pointBg);
    EXPECT_EQ(bg.parent(), &pointBg);
    EXPECT_EQ(bg.transform().localPosition(), (eng::Vec2{0, 0}));
    const auto layers = Layers(bg);
    // An ASSERT, because the code below indexes all four layers.
    ASSERT_EQ(layers.size(), 4u);
    const int sorting[] = {content::sorting::kBackgroundFar, content::sorting::kBackgroundMid,
                           content::sorting::kBackgroundNear, content::sorting::kGround};
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(layers[i]->sortingLayer, sorting[i]) << "BG/" << id << " layer " << i;
      EXPECT_GT(layers[i]->art().shapeCount(), 3u);
      if (i > 0) {
        EXPECT_GT(layers[i]->factor, layers[i - 1]->factor) << "far layers move least";
      }
    }
    EXPECT_FLOAT_EQ(layers[3]->factor, 1.0f) << "the ground stays fixed in the world";
    // The step gives the engine a frame to finish the removal before the next background goes
    // under the same parent.
    engine.Destroy(bg);
    engine.Step(1 / 60.0f);
  }
}

TEST_F(Battle, FarLayerFillsTheViewAndGroundFillsEverythingBelowItsTopAtEveryCameraPosition) {
  engine.RunFor(1.0f);
  for (int id = 0; id < content::kBackgroundCount; ++id) {
    eng::GameObject& bg = Create("BG/" + std::to_string(id), pointBg);
    engine.Step(1 / 60.0f);
    const auto layers = Layers(bg);
    for (const eng::Vec2 camera : kCameras) {
      const eng::Rect view = ViewRect(camera);
      SCOPED_TRACE("BG/" + std::to_string(id) + " camera " + std::to_string(camera.x) + "," + std::to_string(camera.y));

      EnableOnly(layers, 0);
      RasterCanvas far(192, 108);
      RenderFrame(engine, far, camera);
      // Each pixel below full alpha adds 1. The threshold is 0.999 rather than 1 to allow for
      // float rounding in the blending.
      int holes = 0;
      for (int y = 0; y < far.height(); ++y)
        for (int x = 0; x < far.width(); ++x) holes += far.Pixel(x, y).a < 0.999f;
      EXPECT_EQ(holes, 0);

      EnableOnly(layers, 3);
      RasterCanvas ground(192, 108);
      RenderFrame(engine, ground, camera);
      const float pixelsPerUnit = 108 / view.h;
      // World y points up and rows count down, so a height becomes its distance from the top of
      // the view. With a view 10 units high centred on y 0, the ground must be solid from row 79
      // and the sky clear above row 73. The rows between are left unchecked, so the ground's top
      // edge may be uneven.
      const int groundRow = static_cast<int>(std::ceil((view.y + view.h - (-2.3f)) * pixelsPerUnit));
      const int skyRow = static_cast<int>((view.y + view.h - (-1.8f)) * pixelsPerUnit);
      int gaps = 0, spills = 0;
      for (int x = 0; x < ground.width(); ++x) {
        for (int y = groundRow; y < ground.height(); ++y) gaps += ground.Pixel(x, y).a < 0.999f;
        for (int y = 0; y < skyRow; ++y) spills += ground.Pixel(x, y).a > 0;
      }
      EXPECT_EQ(gaps, 0) << "the ground has holes below y -2.3";
      // Embers may rise from the cracks; a band of ground colour over the sky may not.
      EXPECT_LT(spills, ground.width() * skyRow / 200) << "the ground draws into the sky";

      // The middle layers may have gaps, so they only have to be present at every camera position.
      // Only the triangle list is read here, not pixels.
      for (std::size_t layer : {1u, 2u}) {
        EnableOnly(layers, layer);
        RasterCanvas canvas(64, 36, false);
        RenderFrame(engine, canvas, camera);
        EXPECT_GT(canvas.triangles.size(), 20u) << "layer " << layer << " is missing from the view";
      }
    }
    engine.Destroy(bg);
    engine.Step(1 / 60.0f);
  }
}

// Renders background `id` alone at camera x 7 after `seconds` of game time.
RasterCanvas RenderBackground(int id, float seconds = 2) {
  // A fresh engine for each call, so no state passes from one render to the next. It is gone on
  // return; only the canvas survives.
  eng::Engine engine;
  content::RegisterBackgrounds(engine);
  auto& parent = engine.CreateObject("pointBg");
  engine.Instantiate(*engine.resources().Load("BG/" + std::to_string(id)), {}, 0, &parent);
  engine.RunFor(seconds);
  RasterCanvas canvas(192, 108);
  RenderFrame(engine, canvas, {7, 0});
  return canvas;
}

TEST(Backgrounds, LookTheSameEveryTimeAndLeaveTheGameRandomSequenceAlone) {
  eng::Random::Seed(99);
  // The first number after seeding with 99. If rendering drew from the shared sequence, the next
  // number after it would be a different one.
  const std::uint64_t expected = eng::Random::Next();
  for (int id = 0; id < content::kBackgroundCount; ++id) {
    // Seeded again for each id, because the check below consumes a number itself.
    eng::Random::Seed(99);
    const RasterCanvas a = RenderBackground(id);
    EXPECT_EQ(eng::Random::Next(), expected) << "BG/" << id << " drew from the game's random sequence";
    // The second render starts from another point of the random sequence than the first, so equal
    // pixels also show that the look does not depend on it.
    const RasterCanvas b = RenderBackground(id);
    int differ = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) differ += !(a.Pixel(x, y) == b.Pixel(x, y));
    EXPECT_EQ(differ, 0) << "BG/" << id;
  }
}

TEST(Backgrounds, SixPalettesAreDistinctAndTheFightersZoneStaysReadable) {
  std::vector<eng::Color> means;
  for (int id = 0; id < content::kBackgroundCount; ++id) {
    const RasterCanvas canvas = RenderBackground(id);
    means.push_back(canvas.Mean());
    // Fighters are near-black ink: the band they stand in (y -2.2..-0.6) must not be near-black.
    const eng::Rect view = ViewRect({7, 0});
    const float ppu = static_cast<float>(canvas.height()) / view.h;
    float sum = 0;
    int n = 0;
    // Rows covering y -0.6 down to -2.2. For a view 10 units high centred on y 0, at 10.8 pixels
    // per unit, that is rows 60 to 76. The check is on their average, so dark details are fine as
    // long as the band as a whole is bright enough.
    for (int y = static_cast<int>((view.y + view.h + 0.6f) * ppu); y < static_cast<int>((view.y + view.h + 2.2f) * ppu); ++y)
      for (int x = 0; x < canvas.width(); ++x, ++n) sum += Luminance(canvas.Pixel(x, y));
    EXPECT_GT(sum / static_cast<float>(n), 0.22f) << "BG/" << id;
  }
  for (std::size_t i = 0; i < means.size(); ++i)
    for (std::size_t j = i + 1; j < means.size(); ++j) {
      // Straight-line distance between the mean colours. Means that differ by 0.05 in red and in
      // green only are about 0.07 apart and fail.
      const float d = std::hypot(means[i].r - means[j].r, means[i].g - means[j].g, means[i].b - means[j].b);
      EXPECT_GT(d, 0.08f) << "BG/" << i << " and BG/" << j << " share a dominant colour";
    }
}

TEST(Backgrounds, LightningFlashesNowAndThenAndBriefly) {
  int flashing = 0, flashes = 0;
  bool was = false;
  // Ten minutes sampled 60 times a second, 36000 samples. Lightning takes the time as an argument,
  // so no engine has to run.
  constexpr int kSteps = 600 * 60;
  for (int i = 0; i < kSteps; ++i) {
    const content::LightningState s = content::Lightning(i / 60.0, 3);
    ASSERT_GE(s.brightness, 0.0f);
    ASSERT_LE(s.brightness, 1.0f);
    const bool on = s.brightness > 0.01f;
    if (on) {
      ++flashing;
      // The bolt index has to be valid only while there is light; in the dark it may hold
      // anything. The upper limit is the 3 passed to Lightning.
      ASSERT_GE(s.bolt, 0);
      ASSERT_LT(s.bolt, 3);
    }
    // Counts only the change from dark to lit, so a flash lasting many samples counts once.
    flashes += on && !was;
    was = on;
  }
  // More than 20 and fewer than 200 flashes, which is one every 3 to 30 seconds on average. All
  // together they may light less than 12% of the time, or 72 of the 600 seconds.
  EXPECT_GT(flashes, 600 / 30) << "ten minutes of storm with hardly any lightning";
  EXPECT_LT(flashes, 600 / 3);
  EXPECT_LT(static_cast<double>(flashing) / kSteps, 0.12) << "the sky flashes too much to stay subtle";
}

TEST_F(Battle, WeatherParticlesFillTheViewAndStayInItWhileTheCameraMoves) {
  for (int id = 0; id < content::kWeatherCount; ++id) {
    eng::GameObject& weather = Create("Weather/" + std::to_string(id), pointWeather);
    std::vector<content::ParticleField*> fields;
    weather.GetComponentsInChildren(fields);
    ASSERT_EQ(fields.size(), 2u);
    // The first field lies between the far and middle layers, the second in front of the ground
    // but behind the enemies, so particles never cover a fighter drawn on the enemies' layer.
    EXPECT_LT(fields[0]->sortingLayer, content::sorting::kBackgroundMid);
    EXPECT_GT(fields[0]->sortingLayer, content::sorting::kBackgroundFar);
    EXPECT_GT(fields[1]->sortingLayer, content::sorting::kGround);
    EXPECT_LT(fields[1]->sortingLayer, content::sorting::kEnemies);
    // Taken once at the start and compared on each drawn frame, so a field that loses or gains
    // particles over the two minutes is noticed.
    const int counts[2] = {fields[0]->particleCount(), fields[1]->particleCount()};
    ASSERT_GT(counts[0], 0);
    ASSERT_GT(counts[1], 0);

    // Two minutes: the camera sweeps 0 -> 14 -> 0 every 20 s.
    for (int frame = 0; frame < 120 * 60; ++frame) {
      engine.Step(1 / 60.0f);
      // Every frame is simulated but only two per second are drawn and checked, which keeps the
      // test quick.
      if (frame % 30 != 0) continue;
      const float phase = std::fmod(static_cast<float>(frame) / 60 / 20, 1.0f);
      // A triangle wave over the 20 s phase: 0 gives x 0, 0.25 gives 7, 0.5 gives 14, and then it
      // goes back down.
      const eng::Vec2 camera{14 * (1 - std::fabs(2 * phase - 1)), 0};
      RasterCanvas canvas(320, 180, false);
      RenderFrame(engine, canvas, camera);
      // Particles may leave the view by up to twice kMargin, converted from world units to pixels,
      // since they wrap around outside the visible area.
      const float margin = 2 * content::ParticleField::kMargin * 18;  // 18 pixels per unit
      for (const auto& t : canvas.triangles)
        for (const eng::Vertex& v : t.v) {
          ASSERT_GE(v.position.x, -margin);
          ASSERT_LE(v.position.x, 320 + margin);
          ASSERT_GE(v.position.y, -margin);
          ASSERT_LE(v.position.y, 180 + margin);
        }
      for (int f = 0; f < 2; ++f) {
        ASSERT_EQ(fields[f]->particleCount(), counts[f]) << "Weather/" << id;
        // At least 60% of the particles must be drawn. Multiplying before dividing keeps the
        // integer result exact enough: 25 particles need 15.
        EXPECT_GE(fields[f]->drawnCount(), counts[f] * 6 / 10) << "Weather/" << id << " field " << f;
        EXPECT_LE(fields[f]->drawnCount(), counts[f]);
      }
    }
    engine.Destroy(weather);
    engine.Step(1 / 60.0f);
  }
}

// The weather moves only when drawn, taking the owed steps then: a game drawn every frame and
// one drawn after minutes unseen (a headless stretch, a screenshot) must show the same sky.
TEST(Weather, DrawnAfterAnUnseenStretchItMatchesAWeatherDrawnEveryFrame) {
  // Flattens a frame into x, y and alpha for each vertex in draw order, so two skies can be
  // compared as plain vectors.
  auto sky = [](eng::Engine& engine) {
    RasterCanvas canvas(160, 90, false);
    RenderFrame(engine, canvas, {7, 0});
    std::vector<float> out;
    for (const auto& t : canvas.triangles)
      for (const eng::Vertex& v : t.v) out.insert(out.end(), {v.position.x, v.position.y, v.color.a});
    return out;
  };
  // One engine at a time: the weather's builders work in the current one.
  auto lastSky = [&](int id, bool watched) {
    // Local to the call, so the watched run's engine is destroyed before the unwatched run creates
    // its own.
    eng::Engine engine;
    content::RegisterBackgrounds(engine);
    engine.Instantiate(*engine.resources().Load("Weather/" + std::to_string(id)), {0, 0}, 0,
                       &engine.CreateObject("pointWeather"));
    // Both runs draw once before the first step, so they start from the same state and differ only
    // in the draws in between.
    sky(engine);
    // Frames of two lengths, slow motion and a pause, as a battle has.
    for (int frame = 0; frame < 900; ++frame) {
      // Frames 0 to 299 run at normal speed, 300 to 399 at half, 400 to 499 are paused, and the
      // rest are normal again.
      engine.time().setTimeScale(frame < 300 ? 1.0f : frame < 400 ? 0.5f : frame < 500 ? 0.0f : 1.0f);
      engine.Step(frame % 7 == 0 ? 1 / 30.0f : 1 / 60.0f);
      // Drawing must not change the outcome. The watched run catches up every third frame, while
      // the other owes all 900 frames to the final draw.
      if (watched && frame % 3 == 0) sky(engine);
    }
    return sky(engine);
  };
  for (int id = 0; id < content::kWeatherCount; ++id) {
    const std::vector<float> seen = lastSky(id, true);
    // Each triangle adds 9 numbers, so this asks for more than 20 triangles. Without it two nearly
    // empty skies would match and prove nothing.
    EXPECT_GT(seen.size(), 18u * 10) << "the weather is drawn, not only the sky";
    EXPECT_EQ(lastSky(id, false), seen) << "Weather/" << id;
  }
}

TEST_F(Battle, WeatherStopsWhileTheGameIsPaused) {
  Create("Weather/1", pointWeather);
  engine.RunFor(1.0f);
  // One number per triangle, the x plus y of its first corner, is enough to notice movement.
  auto frame = [&] {
    RasterCanvas canvas(160, 90, false);
    RenderFrame(engine, canvas, {7, 0});
    std::vector<float> xs;
    for (const auto& t : canvas.triangles) xs.push_back(t.v[0].position.x + t.v[0].position.y);
    return xs;
  };
  engine.time().setTimeScale(0);
  // Taken after time has stopped. This draw also takes the steps still owed from the second
  // before, so the later frame has nothing left to catch up on and must match exactly.
  const auto paused = frame();
  engine.RunFor(0.5f);
  EXPECT_EQ(frame(), paused);
  engine.time().setTimeScale(1);
  engine.RunFor(0.5f);
  // Shows that the equality above came from the pause, and that the weather moves again once time
  // does.
  EXPECT_NE(frame(), paused);
}

}  // namespace
