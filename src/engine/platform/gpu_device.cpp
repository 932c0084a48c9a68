#include "engine/platform/gpu_device.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace eng {

bool HasGpuDevice(const std::string& driDir) {
#if !defined(__linux__)
  (void)driDir;
  return true;  // no such sign elsewhere: let the GL driver probe decide
#endif
  std::error_code error;
  for (std::filesystem::directory_iterator it(driDir, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (std::string_view(name).starts_with("renderD") || std::string_view(name).starts_with("card")) return true;
  }
  return false;
}

}  // namespace eng
