/*
 * Steps the engine in fixed frames with no window until a limit is met, after loading the scene
 * and setting a fixed pointer canvas.
 */
#include "engine/platform/headless_app.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/pointer_input.h"

namespace eng {

HeadlessApp::HeadlessApp(Engine& engine, HeadlessOptions options) : engine_(engine), options_(std::move(options)) {}

int HeadlessApp::Run() {
  if (!options_.scene.empty() && !engine_.LoadSceneNow(options_.scene)) return 2;
  PointerInput::Get(engine_).setCanvasSize({1280, 720});
  const double start = engine_.time().unscaledTime();
  // The microsecond of slack absorbs rounding in the summed clock, which could otherwise add one
  // frame.
  const double end = start + options_.seconds - 1e-6;
  for (;;) {
    if (options_.frames > 0 && frames_ >= options_.frames) break;
    if (options_.seconds > 0 && engine_.time().unscaledTime() >= end) break;
    // With neither limit set no frame runs; without this test the loop would never end.
    if (options_.frames == 0 && options_.seconds <= 0) break;
    engine_.Step(kFrameSeconds);
    ++frames_;
  }
  if (options_.notifyQuit) engine_.NotifyApplicationQuit();
  log::Debug("headless run: ", frames_, " frames");
  return 0;
}

}  // namespace eng
