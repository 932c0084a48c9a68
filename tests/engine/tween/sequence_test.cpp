// Sequences: where items land on the timeline, when nested tweens read their start, callbacks,
// loops, time scale, kill, and death with a nested tween's target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"

namespace {

using eng::Ease;
using eng::LoopType;
using eng::Sequence;
using eng::Tweens;

// Steps an engine by fixed frames and compares object positions, scales and a log of callbacks
// with values worked out from the timeline. Tests build a sequence, let Run advance it, and read
// the state at chosen moments. The default frame of 0.125 s is exact in binary, so the sums of
// frame times carry no rounding error and the checks fall exactly on item boundaries.
class SequenceTest : public ::testing::Test {
 protected:
  void Run(float seconds, float frame = 0.125f) {
    // Takes whole frames until the time is covered: 0.375 s gives three steps of 0.125. The small
    // margin keeps rounding from adding an extra frame when another frame length is used.
    for (float t = 0; t < seconds - 1e-6f; t += frame) engine.Step(frame);
  }
  static float X(const eng::GameObject& o) { return o.transform().position().x; }

  // Must stay ahead of a and b, which are created from it; members are initialised in order of
  // declaration.
  eng::Engine engine;
  eng::GameObject& a = engine.CreateObject("a");
  eng::GameObject& b = engine.CreateObject("b");
  std::vector<std::string> log;
};

// The stage window's opening: the table comes up at 0 s, the centre widens at 1.0 s.
TEST_F(SequenceTest, InsertedTweensStartAtTheirTimeFromWhereTheObjectIsThen) {
  a.transform().setPosition({0, 2});
  b.transform().setLocalScale({0.1f, 1});
  Sequence s = Tweens().CreateSequence();
  // With from set, the object jumps to -6 at once and moves to where it stood, 2. Halfway, at
  // 0.125 s, it is at -6 + 8 * 0.5 = -2.
  s.Insert(0, Tweens().MoveY(a, -6, 0.25f, {.ease = Ease::Linear, .from = true}));
  s.Insert(1.0f, Tweens().ScaleX(b, 1, 0.25f, {.ease = Ease::Linear}));
  s.InsertCallback(0.5f, [&] { log.push_back("half"); });
  // s is captured by value, so the callback holds its own handle to the sequence.
  s.OnComplete([&, s] {
    log.push_back("open");
    s.Kill();  // the window's callback kills the sequence that just completed
  });
  // The end of the last item: 1.0 + 0.25.
  EXPECT_FLOAT_EQ(s.duration(), 1.25f);
  EXPECT_FLOAT_EQ(a.transform().position().y, -6);

  Run(0.125f);
  EXPECT_FLOAT_EQ(a.transform().position().y, -2);
  Run(0.375f);
  EXPECT_FLOAT_EQ(a.transform().position().y, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"half"}));
  b.transform().setLocalScale({0.3f, 1});  // changed before the sequence reaches it
  Run(0.5f);
  EXPECT_FLOAT_EQ(b.transform().localScale().x, 0.3f);
  Run(0.125f);
  // The tween read its start, 0.3, when the timeline reached 1.0 s, not the 0.1 that was set when
  // it was inserted. Halfway to 1 this gives 0.65.
  EXPECT_FLOAT_EQ(b.transform().localScale().x, 0.3f + 0.7f * 0.5f);
  EXPECT_TRUE(s.IsActive());
  Run(0.125f);
  EXPECT_FLOAT_EQ(b.transform().localScale().x, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"half", "open"}));
  EXPECT_FALSE(s.IsActive());
  Run(2);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(Tweens().activeCount(), 0u);
}

TEST_F(SequenceTest, AppendJoinIntervalAndCallbacksLayOutTheTimeline) {
  Sequence s = Tweens().CreateSequence({.onComplete = [&] { log.push_back("done"); }});
  s.Append(Tweens().MoveX(a, 10, 0.5f, {.ease = Ease::Linear}))     // 0 .. 0.5
      .Join(Tweens().MoveX(b, 10, 0.25f, {.ease = Ease::Linear}))   // 0 .. 0.25
      .AppendInterval(0.5f)                                         // .. 1.0
      .AppendCallback([&] { log.push_back("at 1.0"); })             // 1.0
      .Append(Tweens().MoveY(a, 4, 0.5f, {.ease = Ease::Linear}));  // 1.0 .. 1.5
  EXPECT_FLOAT_EQ(s.duration(), 1.5f);
  Run(0.25f);
  // a is halfway through its 0.5 s, while b, joined at the same start, has finished its 0.25 s.
  EXPECT_FLOAT_EQ(X(a), 5);
  EXPECT_FLOAT_EQ(X(b), 10);
  Run(0.75f);
  EXPECT_EQ(log, (std::vector<std::string>{"at 1.0"}));
  // At exactly 1.0 s the callback has run and the second move is still at its start.
  EXPECT_FLOAT_EQ(a.transform().position().y, 0);
  Run(0.25f);
  EXPECT_FLOAT_EQ(a.transform().position().y, 2);
  Run(0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"at 1.0", "done"}));
}

TEST_F(SequenceTest, NestedCallbacksAndCompletionsRunInTimeOrderWithinOneLongFrame) {
  Sequence s = Tweens().CreateSequence({.onComplete = [&] { log.push_back("sequence"); }});
  s.Insert(0.1f, Tweens().MoveX(a, 1, 0.1f, {.onComplete = [&] { log.push_back("tween"); }}));
  s.InsertCallback(0.05f, [&] { log.push_back("0.05"); });
  s.InsertCallback(0.25f, [&] { log.push_back("0.25"); });
  s.InsertCallback(0, [&] { log.push_back("0"); });
  // One frame covers the whole timeline. The move ends at 0.1 + 0.1 = 0.2 s, so its completion
  // belongs between the callbacks at 0.05 and 0.25, whatever the order of insertion.
  engine.Step(0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"0", "0.05", "tween", "0.25", "sequence"}));
}

// Two tweens move the same x; restarting must rewind to the first one's start, not the last's.
TEST_F(SequenceTest, RestartLoopsRewindAndReplayFromTheFirstStart) {
  int halfway = 0, completions = 0;
  Sequence s = Tweens().CreateSequence(
      {.loops = 2, .loopType = LoopType::Restart, .onComplete = [&] { ++completions; }});
  s.Append(Tweens().MoveX(a, 10, 0.5f, {.ease = Ease::Linear}));
  s.AppendInterval(0.5f);
  s.Append(Tweens().MoveX(a, 20, 0.5f, {.ease = Ease::Linear}));
  s.InsertCallback(0.5f, [&] { ++halfway; });
  Run(1.25f);
  // One pass lasts 1.5 s. At 1.25 s the last move is halfway from 10 to 20.
  EXPECT_FLOAT_EQ(X(a), 15);
  Run(0.5f);  // 0.25 s into the second pass
  EXPECT_FLOAT_EQ(X(a), 5);
  Run(0.25f);
  // At 2.0 s the second pass has reached its own 0.5 s mark, so the callback has run once per
  // pass.
  EXPECT_EQ(halfway, 2);
  Run(1);
  EXPECT_FLOAT_EQ(X(a), 20);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(halfway, 2);
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwardsCallbacksIncluded) {
  int completions = 0;
  Sequence s = Tweens().CreateSequence({.loops = 2, .loopType = LoopType::Yoyo, .onComplete = [&] { ++completions; }});
  s.Append(Tweens().MoveX(a, 10, 1, {.ease = Ease::Linear}));
  s.InsertCallback(0.5f, [&] { log.push_back("mid"); });
  Run(0.25f);
  EXPECT_FLOAT_EQ(X(a), 2.5f);
  Run(1);
  // The turn comes at 1 s, so 1.25 s in total is 0.75 s on the timeline.
  EXPECT_FLOAT_EQ(X(a), 7.5f);  // on the way back
  EXPECT_EQ(log.size(), 1u);
  Run(0.5f);
  EXPECT_FLOAT_EQ(X(a), 2.5f);
  // The callback at 0.5 s runs a second time when the way back crosses it, at 1.5 s in total.
  EXPECT_EQ(log.size(), 2u);
  Run(0.25f);
  // An even number of yoyo passes completes at the start value.
  EXPECT_FLOAT_EQ(X(a), 0);
  EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, ForeverLoopsNeverComplete) {
  int completions = 0, ticks = 0;
  Sequence s = Tweens().CreateSequence({.loops = -1, .onComplete = [&] { ++completions; }});
  s.Append(Tweens().MoveX(a, 1, 0.25f, {.loops = -1}));  // nested forever plays once per pass
  s.AppendCallback([&] { ++ticks; });
  Run(2.5f);
  // Each pass lasts 0.25 s, so 2.5 s holds ten of them.
  EXPECT_EQ(ticks, 10);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(s.IsActive());
}

TEST_F(SequenceTest, UnscaledSequencesRunAtTimeScaleZeroWhileScaledOnesFreeze) {
  engine.time().setTimeScale(0);
  Sequence paused = Tweens().CreateSequence({.unscaled = true});
  paused.Append(Tweens().MoveX(a, 10, 1, {.ease = Ease::Linear}));
  Sequence frozen = Tweens().CreateSequence();
  frozen.Append(Tweens().MoveX(b, 10, 1, {.ease = Ease::Linear}));
  Run(0.5f);
  EXPECT_FLOAT_EQ(X(a), 5);
  EXPECT_FLOAT_EQ(X(b), 0);
}

TEST_F(SequenceTest, DelayHoldsTheWholeTimeline) {
  Sequence s = Tweens().CreateSequence({.delay = 0.5f});
  s.InsertCallback(0, [&] { log.push_back("start"); });
  s.Append(Tweens().MoveX(a, 10, 0.5f, {.ease = Ease::Linear}));
  Run(0.375f);
  EXPECT_TRUE(log.empty());
  Run(0.125f);
  EXPECT_EQ(log.size(), 1u);
  // At 0.5 s the delay has just run out: the callback at 0 fires, but the move has had no time
  // yet.
  EXPECT_FLOAT_EQ(X(a), 0);
  Run(0.25f);
  EXPECT_FLOAT_EQ(X(a), 5);
}

TEST_F(SequenceTest, KillCompleteSetsEveryTweenToItsEnd) {
  int completions = 0;
  a.transform().setPosition({0, 1});
  Sequence s = Tweens().CreateSequence({.onComplete = [&] { ++completions; }});
  s.Append(Tweens().ScaleX(b, 0.1f, 0.25f)).Append(Tweens().MoveY(a, 6, 0.25f, {.ease = Ease::InBack}));
  // Stops inside the first tween, so the move of a, due at 0.25 s, has not started when the
  // sequence is killed.
  Run(0.125f);
  s.Kill(true);
  EXPECT_FLOAT_EQ(b.transform().localScale().x, 0.1f);
  EXPECT_FLOAT_EQ(a.transform().position().y, 6);  // never reached, still started and finished
  // Kill(true) counts as a completion and raises the callback once; running on does not raise it
  // again.
  EXPECT_EQ(completions, 1);
  Run(1);
  EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, SequenceDiesWithANestedTweensTarget) {
  int calls = 0;
  Sequence s = Tweens().CreateSequence({.onComplete = [&] { ++calls; }});
  s.Append(Tweens().MoveX(a, 10, 0.5f)).Append(Tweens().MoveX(b, 10, 0.5f, {.onUpdate = [&] { ++calls; }}));
  s.AppendCallback([&] { ++calls; });
  Run(0.25f);
  // b is destroyed while the tween of a is still playing and before its own tween starts at 0.5 s.
  // The sequence ends anyway.
  engine.Destroy(b);
  engine.Step(0.125f);
  EXPECT_FALSE(s.IsActive());
  Run(2);
  // Neither the completion, the nested update nor the appended callback may run after such an end.
  EXPECT_EQ(calls, 0);
  EXPECT_LT(X(a), 10);
  EXPECT_EQ(Tweens().activeCount(), 0u);
}

TEST_F(SequenceTest, KillingANestedTweenKillsItsSequence) {
  eng::Tween inner = Tweens().MoveX(a, 10, 1);
  Sequence s = Tweens().CreateSequence();
  s.Append(inner);
  // The handle stays valid after the tween is added, which is what lets the next line kill the
  // sequence through it.
  EXPECT_TRUE(inner.IsActive());
  inner.Kill();
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, AStartedSequenceOrARunningTweenCannotBeAdded) {
  eng::log::Capture capture;
  Sequence s = Tweens().CreateSequence();
  s.Append(Tweens().MoveX(a, 10, 1));
  eng::Tween running = Tweens().MoveX(b, 10, 1);
  // One frame is enough to make s a started sequence and the tween of b a running one, the two
  // states refused below.
  Run(0.125f);
  s.Append(Tweens().MoveY(a, 10, 1));
  // The refused move adds nothing, so the length stays at the first tween's 1 s.
  EXPECT_FLOAT_EQ(s.duration(), 1);
  Sequence fresh = Tweens().CreateSequence();
  fresh.Append(running);
  EXPECT_FLOAT_EQ(fresh.duration(), 0);
  EXPECT_TRUE(capture.Contains("sequence"));
  Run(0.125f);
  EXPECT_GT(X(b), 0);  // the refused tween keeps running on its own
}

}  // namespace
