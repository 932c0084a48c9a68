#pragma once
// The battle's sorting layers by name, for designer-set names (SortLayerInGame): the names are
// those of content/sorting_layers.h without their k.

#include <string_view>

namespace content::sorting {

/// The sortingLayer value of `name` ("Effects", "Pickups", ...); false when there is none.
bool LayerByName(std::string_view name, int& layer);

}  // namespace content::sorting
