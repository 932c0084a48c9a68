#include "app/layout_dump.h"

#include <cstdio>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/ui/clickable_layout.h"
#include "engine/ui/pointer_input.h"

namespace app {

namespace {
constexpr std::uint64_t kFramesBetweenLooks = 5;
}

void LayoutDump::BeforeFrame(std::uint64_t frame) {
  if (frame % kFramesBetweenLooks == 0) Write();
}

bool LayoutDump::Write() {
  const eng::Vec2 canvas = eng::PointerInput::Get(engine_).canvasSize();
  std::string json =
      eng::LayoutJson(eng::LayoutClickables(engine_, canvas), engine_.scenes().activeSceneName(), canvas);
  if (json == written_) return !failed_;
  const std::string aside = path_ + ".part";
  {
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    out << json << '\n';
    if (!out.flush()) {
      if (!failed_) std::fprintf(stderr, "wavebreaker: cannot write the layout %s\n", path_.c_str());
      failed_ = true;
      return false;
    }
  }
  if (std::rename(aside.c_str(), path_.c_str()) != 0) {
    if (!failed_) std::fprintf(stderr, "wavebreaker: cannot write the layout %s\n", path_.c_str());
    failed_ = true;
    return false;
  }
  written_ = std::move(json);
  failed_ = false;
  return true;
}

}  // namespace app
