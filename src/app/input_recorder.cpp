/*
 * An observer on the pointer input turns each call worth keeping into a tape event, stamped with
 * the count given to the latest BeginFrame; the replayer issues the same calls once its own count
 * reaches that stamp. BeginFrame must therefore come before the calls that belong to its frame.
 * Both classes only refer to the engine and the tape, which have to outlive them.
 */
#include "app/input_recorder.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/headless_app.h"

namespace app {

using Kind = eng::PointerCall::Kind;

InputRecorder::InputRecorder(eng::Engine& engine, InputTape& tape) : engine_(engine), tape_(tape) {
  auto& input = eng::PointerInput::Get(engine_);
  input.setObserver([this, &input](const eng::PointerCall& call) {
    // A mouse gliding with no button down, or letting go of nothing, changes nothing.
    const bool idle = call.kind == Kind::Move || call.kind == Kind::Release || call.kind == Kind::ReleaseSlot;
    if (idle && !input.IsDown(call.slot)) return;
    TapeEvent e;
    e.frame = frame_;
    e.kind = call.kind;
    e.slot = call.slot;
    e.pixel = call.pixel;
    // The canvas size goes with every event because it can change during a run; the replayer sets
    // it before repeating the call.
    e.canvas = input.canvasSize();
    if (call.object) e.object = call.object->name();
    tape_.events.push_back(std::move(e));
  });
}

// The observer captures this recorder, so it must not stay installed after it.
InputRecorder::~InputRecorder() { eng::PointerInput::Get(engine_).setObserver(nullptr); }

void InputRecorder::BeginFrame(std::uint64_t framesSoFar) {
  frame_ = framesSoFar;
  // Frame n is noted once n frames have run: count 0 stores nothing, count 1 stores the first
  // length. A repeated count no longer matches size + 1, so no length is stored twice.
  if (!tape_.fixedStep && framesSoFar == tape_.frameSeconds.size() + 1)
    tape_.frameSeconds.push_back(engine_.time().unscaledDeltaTime());
}

void InputRecorder::Finish(std::uint64_t frames) {
  if (!tape_.fixedStep && frames == tape_.frameSeconds.size() + 1)
    tape_.frameSeconds.push_back(engine_.time().unscaledDeltaTime());
}

void InputReplayer::BeforeFrame(std::uint64_t framesSoFar) {
  auto& input = eng::PointerInput::Get(engine_);
  // Events are in frame order, so the first later one ends the loop and next_ never goes back.
  while (next_ < tape_.events.size() && tape_.events[next_].frame <= framesSoFar) {
    const TapeEvent& e = tape_.events[next_++];
    input.setCanvasSize(e.canvas);
    switch (e.kind) {
      case Kind::Press: input.Press(e.slot, e.pixel); break;
      case Kind::Move: input.Move(e.slot, e.pixel); break;
      case Kind::Release: input.Release(e.slot); break;
      case Kind::PressObject:
        // The recorded press found its object by this name; a missing one failed then too.
        if (eng::GameObject* object = engine_.Find(e.object)) input.PressObject(e.slot, *object);
        break;
      case Kind::ReleaseSlot: input.ReleaseSlot(e.slot); break;
      case Kind::ReleaseAll: input.ReleaseAll(); break;
    }
  }
}

float InputReplayer::FrameSeconds(std::uint64_t frame) const {
  if (tape_.fixedStep || frame >= tape_.frameSeconds.size()) return eng::HeadlessApp::kFrameSeconds;
  return tape_.frameSeconds[frame];
}

}  // namespace app
