/*
 * Polls the scene's clickables on every fifth frame number and rewrites the JSON file only when
 * the text differs from the last one written.
 */
#include "app/layout_dump.h"

#include <cstdio>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/user_files.h"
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
  // written_ changes only on success, so a failed layout still differs and is tried again, while
  // failed_ limits a run of failures to one message.
  if (std::string error; !eng::WriteFileAtomically(path_, json + '\n', error)) {
    if (!failed_) std::fprintf(stderr, "wavebreaker: cannot write the layout %s (%s)\n", path_.c_str(), error.c_str());
    failed_ = true;
    return false;
  }
  written_ = std::move(json);
  failed_ = false;
  return true;
}

}  // namespace app
