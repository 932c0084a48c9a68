// Game time: the time scale, the fixed tick, timed invocation by name and delayed routines.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"

namespace {

// Runs a fresh engine per test through simulated frames and checks what has fired by then, so no
// test depends on another's clock. Small components record what happens to them: ticks, fixed
// steps, routine marks and frame counters. Tests advance time with Step for a single frame or
// RunFor for a span in seconds, which is real time: game time is that span multiplied by the time
// scale. Invocations and Wait follow game time, WaitRealtime the unscaled clock, and both kinds of
// pending work must end with their owner.
constexpr float kFrame = 1 / 60.f;

class Ticker : public eng::Component {
 public:
  int ticks = 0;
  int fixed = 0;
  std::vector<double> at;
  void Tick() {
    ++ticks;
    at.push_back(engine().time().time());
  }
  // Each run queues only the next one, so the loop lives on a single pending invocation:
  // cancelling or dropping that one ends it for good.
  void Repeat() {
    Tick();
    Invoke("Repeat", 1.0f, &Ticker::Repeat);
  }

 protected:
  void FixedUpdate() override { ++fixed; }
};

TEST(Time, FixedStepFollowsScaledTime) {
  eng::Engine engine;
  auto& t = engine.CreateObject("t").AddComponent<Ticker>();
  engine.Step(kFrame);  // Start
  // Cleared so that fixed steps from the starting frame stay out of the count.
  t.fixed = 0;
  engine.RunFor(1.0f);
  // 50 steps in a second means a fixed tick of 0.02 s. The window need not begin on a tick
  // boundary, hence one step either way.
  EXPECT_NEAR(t.fixed, 50, 1);
  engine.time().setTimeScale(0.5f);
  t.fixed = 0;
  engine.RunFor(1.0f);
  EXPECT_NEAR(t.fixed, 25, 1);
  engine.time().setTimeScale(0);
  t.fixed = 0;
  engine.RunFor(1.0f);
  EXPECT_EQ(t.fixed, 0);
  // Unscaled time ignores the scale: three spans of 1 s plus the first frame, though game time
  // advanced only about 1.5 s.
  EXPECT_NEAR(engine.time().unscaledTime(), 3.0 + kFrame, 1e-3);
}

TEST(Invoke, FiresAfterItsDelayAndCancelsByName) {
  eng::Engine engine;
  auto& t = engine.CreateObject("t").AddComponent<Ticker>();
  t.Invoke("Tick", 0.5f, &Ticker::Tick);
  // Both names call the same method, so a tick count of exactly one later shows that cancelling
  // "Other" left "Tick" alone and took effect itself.
  t.Invoke("Other", 0.5f, &Ticker::Tick);
  EXPECT_TRUE(t.IsInvoking("Tick"));
  t.CancelInvoke("Other");
  EXPECT_FALSE(t.IsInvoking("Other"));
  engine.RunFor(0.45f);
  EXPECT_EQ(t.ticks, 0);
  engine.RunFor(0.1f);
  EXPECT_EQ(t.ticks, 1);
  ASSERT_EQ(t.at.size(), 1u);
  EXPECT_NEAR(t.at[0], 0.5, kFrame);
  // A further second without a new tick: an invocation fires once and does not repeat by itself.
  engine.RunFor(1.0f);
  EXPECT_EQ(t.ticks, 1);
}

TEST(Invoke, SelfSchedulingLoopStopsWhenCancelledOrDestroyed) {
  eng::Engine engine;
  auto& o = engine.CreateObject("t");
  auto& t = o.AddComponent<Ticker>();
  t.Invoke("Repeat", 1.0f, &Ticker::Repeat);
  // Ticks fall near 1, 2 and 3 s; the fourth is still pending when the run ends.
  engine.RunFor(3.5f);
  EXPECT_EQ(t.ticks, 3);
  engine.time().setTimeScale(0);
  engine.RunFor(5.0f);
  EXPECT_EQ(t.ticks, 3);  // frozen at time scale 0
  // Time has to flow again before the destruction check, or a surviving invocation would stay
  // frozen and prove nothing.
  engine.time().setTimeScale(1);
  engine.Destroy(o);
  engine.RunFor(3.0f);
  // A loop that outlived its object would requeue itself on each run and keep this at one.
  EXPECT_EQ(engine.invokeCount(), 0u);
}

class Waiter : public eng::Component {
 public:
  std::vector<std::pair<int, double>> marks;  // step, game time
  std::vector<double> realMarks;
  // Mark 0 is made at the start, mark 1 is due 2.5 game seconds later and mark 2 after another
  // 1.0, at 3.5.
  eng::Routine Steps() {
    marks.push_back({0, engine().time().time()});
    co_await eng::Wait(2.5f);
    marks.push_back({1, engine().time().time()});
    co_await eng::Wait(1.0f);
    marks.push_back({2, engine().time().time()});
  }
  eng::Routine RealSteps() {
    co_await eng::WaitRealtime(1.0f);
    realMarks.push_back(engine().time().unscaledTime());
  }
};

TEST(Routine, WaitsInGameTimeUnderTimeScaleHalf) {
  eng::Engine engine;
  auto& w = engine.CreateObject("w").AddComponent<Waiter>();
  engine.time().setTimeScale(0.5f);
  w.StartRoutine("Steps", w.Steps());
  ASSERT_EQ(w.marks.size(), 1u);  // ran at once up to the first wait
  // At half speed 4.9 s is 2.45 s of game time, just short of the 2.5 s wait; the next 0.2 s
  // brings it to 2.55 s.
  engine.RunFor(4.9f);
  EXPECT_EQ(w.marks.size(), 1u);
  engine.RunFor(0.2f);
  ASSERT_EQ(w.marks.size(), 2u);
  EXPECT_NEAR(engine.time().unscaledTime(), 5.1, 0.05);
  EXPECT_NEAR(w.marks[1].second, 2.5, 0.02);
}

TEST(Routine, GameTimeFreezesAtScaleZeroButRealtimeRuns) {
  eng::Engine engine;
  auto& w = engine.CreateObject("w").AddComponent<Waiter>();
  engine.time().setTimeScale(0);
  w.StartRoutine(w.Steps());
  w.StartRoutine(w.RealSteps());
  // Ten real seconds at scale 0 leave game time at zero, so the first routine never passes its
  // first wait while the realtime one ends after about 1 s.
  engine.RunFor(10.0f);
  EXPECT_EQ(w.marks.size(), 1u);
  ASSERT_EQ(w.realMarks.size(), 1u);
  EXPECT_NEAR(w.realMarks[0], 1.0, 0.02);
}

TEST(Routine, StopsWithItsComponentAndByName) {
  eng::Engine engine;
  auto& o = engine.CreateObject("w");
  auto& w = o.AddComponent<Waiter>();
  w.StartRoutine("Steps", w.Steps());
  w.StopRoutine("Steps");
  // Four seconds would cover both waits (3.5 s), so a routine that was still alive would have
  // added marks 1 and 2.
  engine.RunFor(4.0f);
  EXPECT_EQ(w.marks.size(), 1u);

  w.StartRoutine("Steps", w.Steps());
  w.setEnabled(false);
  engine.RunFor(4.0f);
  EXPECT_EQ(w.marks.size(), 2u);  // only the second start's first step

  w.setEnabled(true);
  w.StartRoutine("Steps", w.Steps());
  o.SetActive(false);
  // Checked with no step in between: deactivating the object stops its routines at once, not at
  // the next frame.
  EXPECT_EQ(engine.routineCount(), 0u);
  o.SetActive(true);
  w.StartRoutine("Steps", w.Steps());
  engine.Destroy(o);
  engine.RunFor(4.0f);
  EXPECT_EQ(engine.routineCount(), 0u);
}

TEST(Routine, AComponentDisablingItselfInsideItsRoutineIsSafe) {
  struct SelfStopper : eng::Component {
    // Ends up true only if the code after setEnabled ran and the second wait never resumed, since
    // resuming would set it back to false.
    bool after = false;
    eng::Routine Run() {
      co_await eng::Wait(0.1f);
      // The coroutine is executing here, so its frame must outlive this call: stopping it may only
      // prevent the next resume, and the body goes on to the next co_await.
      setEnabled(false);  // kills this very routine while it runs
      after = true;
      co_await eng::Wait(0.1f);
      after = false;
    }
  };
  eng::Engine engine;
  auto& s = engine.CreateObject("s").AddComponent<SelfStopper>();
  s.StartRoutine(s.Run());
  engine.RunFor(1.0f);
  EXPECT_TRUE(s.after);
  EXPECT_EQ(engine.routineCount(), 0u);
}

// Disabling skips components without routines, so the count each keeps must stay right through
// routines that end at once, end on their own, are stopped by name or kill themselves.
TEST(Routine, DisablingStillStopsRoutinesAfterOthersEndedEveryWay) {
  struct Mixed : eng::Component {
    // Each routine adds its own amount, so the sum tells which ones finished: 1 each for Instant
    // and Short, 100 for Killer, 1000 for Long.
    int ran = 0;
    eng::Routine Instant() {
      ++ran;
      // The co_return makes this a coroutine although it never waits, so it is finished as soon as
      // it first runs.
      co_return;
    }
    eng::Routine Short() {
      co_await eng::Wait(0.1f);
      ++ran;
    }
    eng::Routine Killer() {
      co_await eng::Wait(0.1f);
      StopRoutine("killer");  // stops itself while running
      co_await eng::Wait(0.1f);
      ran += 100;
    }
    eng::Routine Long() {
      co_await eng::Wait(1.0f);
      ran += 1000;
    }
  };
  eng::Engine engine;
  auto& m = engine.CreateObject("m").AddComponent<Mixed>();
  m.StartRoutine(m.Instant());
  m.StartRoutine(m.Short());
  m.StartRoutine("killer", m.Killer());
  m.StartRoutine("long", m.Long());
  m.StopRoutine("long");
  engine.RunFor(0.5f);
  // Instant and Short add up to 2; neither Killer's 100 nor Long's 1000 may appear.
  EXPECT_EQ(m.ran, 2);
  EXPECT_EQ(engine.routineCount(), 0u);

  m.StartRoutine("long", m.Long());
  EXPECT_EQ(engine.routineCount(), 1u);
  // If the component's routine count had dropped too far above, disabling would skip it here and
  // Long would add its 1000 during the next run.
  m.setEnabled(false);
  EXPECT_EQ(engine.routineCount(), 0u);
  m.setEnabled(true);
  engine.RunFor(2.0f);
  EXPECT_EQ(m.ran, 2);
}

}  // namespace

namespace {

// Frames begun: one ahead of frameCount while a frame runs, equal between frames, so what is made
// now can tell the first frame that starts after it.
class FrameWatcher : public eng::Component {
 public:
  std::uint64_t begunInUpdate = 0, countInUpdate = 0;

 protected:
  void Update() override {
    begunInUpdate = engine().time().framesBegun();
    countInUpdate = engine().time().frameCount();
  }
};

TEST(Time, FramesBegunLeadsTheFrameCountOnlyWhileAFrameRuns) {
  eng::Engine engine;
  auto& watcher = engine.CreateObject("watcher").AddComponent<FrameWatcher>();
  for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60);
  EXPECT_EQ(engine.time().framesBegun(), 3u);
  EXPECT_EQ(engine.time().frameCount(), 3u);
  // Seen from the third frame's Update: three frames begun, but only two completed.
  EXPECT_EQ(watcher.begunInUpdate, 3u);
  EXPECT_EQ(watcher.countInUpdate, 2u);
}

// Routine frames come in blocks once a size runs dry: hundreds started at once all run, end and
// are reused.
class Crowd : public eng::Component {
 public:
  int done = 0;
  eng::Routine Hurt() {
    co_await eng::Wait{0.3f};
    ++done;
  }
};

TEST(Routine, HundredsStartedAtOnceAllRunAndTheirFramesAreReused) {
  eng::Engine engine;
  auto& crowd = engine.CreateObject("crowd").AddComponent<Crowd>();
  // The second round starts once all 400 of the first have ended, so it can draw on the frames
  // they gave back.
  for (int round = 1; round <= 2; ++round) {
    // All 400 share one name, and starting another under it must not replace those already
    // running.
    for (int i = 0; i < 400; ++i) crowd.StartRoutine("hurt", crowd.Hurt());
    EXPECT_EQ(engine.routineCount(), 400u);
    engine.RunFor(0.4f);
    EXPECT_EQ(crowd.done, 400 * round);
    EXPECT_EQ(engine.routineCount(), 0u);
  }
}

}  // namespace
