// libFuzzer's entry for one target, chosen at build time (WB_FUZZ_ENTRY, see CMakeLists.txt).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/core/log.h"
#include "fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Refused inputs are the normal case here; their log lines would drown the fuzzer's own.
  // WB_FUZZ_LOG=1 keeps them, to see why an input failed.
  if (!std::getenv("WB_FUZZ_LOG")) static eng::log::Capture quiet([](eng::log::Level, std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return wbfuzz::WB_FUZZ_ENTRY(data, size);
}
