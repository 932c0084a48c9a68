#pragma once
// Whether the machine shows a GPU the way Linux does: a DRM device node. Without one every GL
// driver rasterises on the CPU, and merely probing it loads Mesa and LLVM (about 50 MB resident).

#include <string>

namespace eng {

/// True when `driDir` (normally /dev/dri) holds a render node or a card node; always true off Linux.
bool HasGpuDevice(const std::string& driDir = "/dev/dri");

}  // namespace eng
