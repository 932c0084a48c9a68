/*
 * Finds a road by scanning the fixed scene graph in order, comparing both names without case.
 */
#include "game/menus/scene_names.h"

#include <algorithm>
#include <cctype>

namespace game::scenes {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  // Sizes are compared first because std::equal reads as many characters from `b` as `a` has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // std::tolower is undefined for negative values, hence the casts.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

const SceneRoute* FindRoute(std::string_view from, std::string_view to) {
  for (const SceneRoute& r : kSceneGraph)
    if (SameName(r.from, from) && SameName(r.to, to)) return &r;
  return nullptr;
}

}  // namespace game::scenes
