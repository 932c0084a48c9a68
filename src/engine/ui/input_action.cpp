/*
 * Builds the bindings from the constexpr action table, dropping empty entries, so Attack gets one
 * key ("J") while Left gets "A" and "Left".
 */
#include "engine/ui/input_action.h"

namespace eng {

InputBindings InputBindings::Defaults() {
  InputBindings b;
  for (std::size_t i = 0; i < kInputActionCount; ++i) {
    for (std::string_view k : kInputActions[i].defaultKeys)
      if (!k.empty()) b.keys[i].emplace_back(k);
    for (std::string_view p : kInputActions[i].defaultPadButtons)
      if (!p.empty()) b.padButtons[i].emplace_back(p);
  }
  return b;
}

}  // namespace eng
