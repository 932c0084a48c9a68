/*
 * Turns tables of backgrounds and weathers into builders registered under numbered resource names.
 * Registering builds no objects; each builder runs with the engine it is handed and returns the
 * root of a small object tree. A background gets four parallax layers that a paint function fills
 * from a fixed seed, and a weather gets two particle fields, with a colour wash when its veil is
 * visible. The id in a resource name is the index into the matching table, so reordering a table
 * changes what each name builds.
 */
#include "content/backgrounds/register_backgrounds.h"

#include <cstdint>
#include <string>

#include "content/backgrounds/background_art.h"
#include "content/backgrounds/parallax_layer.h"
#include "content/backgrounds/particle_field.h"
#include "content/backgrounds/weather_veil.h"
#include "content/sorting_layers.h"
#include "engine/core/engine.h"

namespace content {
namespace {

// Every layer repeats after this many units: wider than any stretch a layer shows between the
// camera's extremes (x 0..14), so the repeat is never seen in play.
constexpr float kLayerPeriod = 40;

// Settings of one depth plane, shared by all the backgrounds.
struct LayerDef {
  const char* name;
  float factor;  // screen motion per unit of camera motion
  int sortingLayer;
};
// The order matters: BuildBackground hands entries 0 to 3 to BackgroundArt as far, mid, near and
// ground.
constexpr LayerDef kLayers[] = {
    {"Far", 0.08f, sorting::kBackgroundFar},
    {"Mid", 0.3f, sorting::kBackgroundMid},
    {"Near", 0.6f, sorting::kBackgroundNear},
    {"Ground", 1.0f, sorting::kGround},
};

// The seed fixes the random details of the painting, so a background comes out the same each time
// it is built.
struct BackgroundDef {
  const char* name;
  void (*paint)(BackgroundArt&, ArtRandom&);
  std::uint64_t seed;
};
constexpr BackgroundDef kBackgrounds[kBackgroundCount] = {
    {"Forest", PaintForest, 0x0f0e57},   {"Canyon", PaintCanyon, 0xca4e0a},
    {"Peaks", PaintPeaks, 0x5e0a2b},     {"Volcano", PaintVolcano, 0x7a1ca0},
    {"Temple", PaintTemple, 0x7e3b1e4},  {"Storm", PaintStorm, 0x57041},
};

struct WeatherDef {
  const char* name;
  WeatherKind kind;
  std::uint64_t seed;
  eng::Color veil;  // washed over the far layers: rain clouds the sky over, snow pales it
};
constexpr WeatherDef kWeathers[kWeatherCount] = {
    {"Rain", WeatherKind::Rain, 0x4a17, eng::Color::Hex(0x34465a, 0.3f)},
    {"Snow", WeatherKind::Snow, 0x5a0e, eng::Color::Hex(0xe4ecf6, 0.16f)},
    {"Leaves", WeatherKind::Leaves, 0x1eaf, eng::Color::Clear()},
};

// The id indexes the table unchecked; the loop in RegisterBackgrounds keeps it in range.
eng::GameObject& BuildBackground(eng::Engine& engine, int id) {
  const BackgroundDef& def = kBackgrounds[id];
  eng::GameObject& root = engine.CreateObject(std::string("BG_") + def.name);
  ParallaxLayer* layers[4] = {};
  for (int i = 0; i < 4; ++i) {
    eng::GameObject& child = engine.CreateObject(kLayers[i].name, &root);
    ParallaxLayer& layer = child.AddComponent<ParallaxLayer>();
    layer.factor = kLayers[i].factor;
    layer.sortingLayer = kLayers[i].sortingLayer;
    // The period has to be set before the paint call below, because painters read it to spread
    // their shapes.
    layer.art().setPeriod(kLayerPeriod);
    layers[i] = &layer;
  }
  BackgroundArt art{layers[0]->art(), layers[1]->art(), layers[2]->art(), layers[3]->art()};
  ArtRandom rng(def.seed);
  def.paint(art, rng);
  return root;
}

eng::GameObject& BuildWeather(eng::Engine& engine, int id) {
  const WeatherDef& def = kWeathers[id];
  eng::GameObject& root = engine.CreateObject(std::string("Weather_") + def.name);
  // A veil with zero alpha would show nothing, so leaves get no veil object.
  if (def.veil.a > 0) {
    eng::GameObject& veil = engine.CreateObject("Veil", &root);
    WeatherVeil& wash = veil.AddComponent<WeatherVeil>();
    wash.color = def.veil;
    wash.sortingLayer = sorting::kWeatherFar;
    wash.orderInLayer = -1;  // under the far particles
  }
  for (const bool near : {false, true}) {
    eng::GameObject& child = engine.CreateObject(near ? "Near" : "Far", &root);
    ParticleField& field = child.AddComponent<ParticleField>();
    field.sortingLayer = near ? sorting::kWeather : sorting::kWeatherFar;
    // Doubling the seed and adding one for the near slice gives the two fields different random
    // streams, so they do not repeat each other's pattern.
    field.Setup(def.kind, near, def.seed * 2 + (near ? 1 : 0));
  }
  return root;
}

}  // namespace

void RegisterBackgrounds(eng::Engine& engine) {
  // The lambdas capture id by value because they run after this loop has ended; a reference would
  // dangle.
  for (int id = 0; id < kBackgroundCount; ++id)
    engine.resources().Register("BG/" + std::to_string(id),
                                [id](eng::Engine& e) -> eng::GameObject& { return BuildBackground(e, id); });
  for (int id = 0; id < kWeatherCount; ++id)
    engine.resources().Register("Weather/" + std::to_string(id),
                                [id](eng::Engine& e) -> eng::GameObject& { return BuildWeather(e, id); });
}

}  // namespace content
