/*
 * Finds a layer's number by walking a small fixed table of names, whose values are taken from the
 * constants in content/sorting_layers.h, so renumbering there needs no change here.
 */
#include "content/pickups/sorting_layer_names.h"

#include <array>

#include "content/sorting_layers.h"

namespace content::sorting {
namespace {

struct NamedLayer {
  std::string_view name;
  int layer;
};

// clang-format off
constexpr std::array<NamedLayer, 16> kWorldLayers{{
  {"BackgroundFar",  kBackgroundFar},
  {"WeatherFar",     kWeatherFar},
  {"BackgroundMid",  kBackgroundMid},
  {"BackgroundNear", kBackgroundNear},
  {"Ground",         kGround},
  {"Ornaments",      kOrnaments},
  {"Weather",        kWeather},
  {"Pickups",        kPickups},
  {"Companions",     kCompanions},
  {"Enemies",        kEnemies},
  {"Bosses",         kBosses},
  {"Player",         kPlayer},
  {"Projectiles",    kProjectiles},
  {"Effects",        kEffects},
  {"Light",          kLight},
  {"DamageNumbers",  kDamageNumbers},
}};
// clang-format on

}  // namespace

// The match is exact, so "effects" finds nothing. On a miss `layer` is left as it was, so a
// caller's preset value survives.
bool LayerByName(std::string_view name, int& layer) {
  for (const NamedLayer& l : kWorldLayers) {
    if (l.name == name) {
      layer = l.layer;
      return true;
    }
  }
  return false;
}

}  // namespace content::sorting
