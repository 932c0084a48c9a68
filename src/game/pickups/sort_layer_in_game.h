#pragma once
// SortLayerInGame: puts the drawables of its object (the line and trail effects a designer
// builds) into a named sorting layer at a given order, when it starts.
//
// Layer names are the content's (content/sorting_layers.h); the game cannot see that table, so
// the content installs the look-up with SetLayerNames at start-up.

#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace game {

class SortLayerInGame : public eng::Component {
 public:
  /// Maps a layer name to its sortingLayer value; false when the name is unknown.
  using LayerLookup = bool (*)(std::string_view name, int& layer);
  /// Installed once by the content; without it no name is known.
  static void SetLayerNames(LayerLookup lookup) { lookup_ = lookup; }
  /// The sortingLayer value of `name`, if the installed table has it.
  static bool LayerByName(std::string_view name, int& layer) { return lookup_ && lookup_(name, layer); }

  // Designer-set.
  std::string _name;  // sorting layer name
  int index = 0;      // order in that layer

 protected:
  void Start() override;

 private:
  static inline LayerLookup lookup_ = nullptr;
};

}  // namespace game
