// Playback on track 0: events at their times and in order whatever the frame step and time
// scale, events before completion, one completion per pass, no restart of the playing clip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_cache.h"
#include "engine/anim/skeleton_loader.h"
#include "engine/core/engine.h"

namespace {

// "strike": events 0.05 s apart, one on the very end; "pulse": a short loop with an event on
// its first frame.
const char* const kRig = R"({
  "skeleton": {"name": "timing"},
  "bones": [ {"name": "root"}, {"name": "arm", "parent": "root", "length": 1} ],
  "clips": {
    "strike": { "duration": 1.0,
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 100}]}},
      "events": [ {"time": 0.6, "name": "c"}, {"time": 0.2, "name": "a"}, {"time": 0.25, "name": "b"},
                  {"time": 1.0, "name": "d"} ] },
    "pulse": { "duration": 0.5,
      "events": [ {"time": 0, "name": "tick"}, {"time": 0.25, "name": "mid"} ] }
  }
})";

std::shared_ptr<const eng::SkeletonData> Rig() {
  static auto data = [] {
    auto r = eng::SkeletonLoader::Parse(kRig, "timing.json");
    EXPECT_TRUE(r) << r.error;
    return r.data;
  }();
  return data;
}

struct Fired {
  std::string what;  // event name, or "complete"
  float clipElapsed;  // seconds of the skeleton's own time since the clip was set
};

class Playback : public ::testing::Test {
 protected:
  Playback() {
    anim = &engine.CreateObject("fighter").AddComponent<eng::SkeletonAnimation>(Rig());
    anim->EventFired.Subscribe([this](const eng::TrackEntry& entry, const eng::AnimationEvent& e) {
      EXPECT_EQ(entry.name(), anim->animationName());
      fired.push_back({e.name, Elapsed()});
    });
    anim->Complete.Subscribe([this](const eng::TrackEntry&) { fired.push_back({"complete", Elapsed()}); });
  }
  void Play(const char* clip, bool loop) {
    ASSERT_TRUE(anim->SetAnimation(0, clip, loop));
    start = engine.time().time();
  }
  float Elapsed() const { return static_cast<float>(engine.time().time() - start) * anim->timeScale; }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& f : fired) out.push_back(f.what);
    return out;
  }

  eng::Engine engine;
  eng::SkeletonAnimation* anim = nullptr;
  std::vector<Fired> fired;
  double start = 0;
};

struct Pace {
  const char* label;
  float engineScale;
  float skeletonScale;
  float frame;  // real seconds per frame
};

void PrintTo(const Pace& p, std::ostream* os) { *os << p.label; }

class PlaybackPace : public Playback, public ::testing::WithParamInterface<Pace> {};

TEST_P(PlaybackPace, EventsFireOnceAtTheirTimesInOrderThenCompletion) {
  const Pace pace = GetParam();
  engine.time().setTimeScale(pace.engineScale);
  anim->timeScale = pace.skeletonScale;
  Play("strike", false);
  const float clipStep = pace.frame * pace.engineScale * pace.skeletonScale;
  for (int i = 0; i < 200 && fired.size() < 5; ++i) engine.Step(pace.frame);
  engine.RunFor(1.0f, pace.frame);  // nothing more after the end

  const std::vector<std::string> expected{"a", "b", "c", "d", "complete"};
  ASSERT_EQ(Names(), expected);
  const float times[] = {0.2f, 0.25f, 0.6f, 1.0f, 1.0f};
  for (std::size_t i = 0; i < fired.size(); ++i) {
    // Fired in the frame whose step reached the event, never before it.
    EXPECT_GE(fired[i].clipElapsed, times[i] - 1e-4f) << fired[i].what;
    EXPECT_LT(fired[i].clipElapsed, times[i] + clipStep + 1e-4f) << fired[i].what;
  }
  EXPECT_TRUE(anim->isComplete());
  EXPECT_EQ(anim->animationName(), "strike");  // a finished one-shot stays current
}

INSTANTIATE_TEST_SUITE_P(Paces, PlaybackPace,
                         ::testing::Values(Pace{"Normal", 1, 1, 1 / 60.f}, Pace{"EngineHalf", 0.5f, 1, 1 / 60.f},
                                           Pace{"SkeletonHalf", 1, 0.5f, 1 / 60.f},
                                           Pace{"SpeedSwitch", 1.3f, 1, 1 / 60.f},
                                           Pace{"StepOverTwoEvents", 1, 1, 0.1f},
                                           Pace{"StepOverMostOfTheClip", 1, 1, 0.3f}),
                         [](const ::testing::TestParamInfo<Pace>& param) { return std::string(param.param.label); });

TEST_F(Playback, OneStepOverSeveralEventsAndTheEndKeepsTheirOrder) {
  eng::AnimationState state;
  const eng::AnimationClip* strike = Rig()->FindClip("strike");
  state.SetAnimation(strike, false);
  state.Update(0.22f);
  std::vector<std::string> seen;
  auto record = [&](const eng::TrackEntry& entry, const eng::AnimationEvent* e) {
    seen.push_back(e ? e->name + "@" + std::to_string(entry.time).substr(0, 4) : "complete");
  };
  state.Dispatch(record);
  state.Update(5.0f);
  state.Dispatch(record);
  const std::vector<std::string> expected{"a@0.20", "b@0.25", "c@0.60", "d@1.00", "complete"};
  EXPECT_EQ(seen, expected);
}

TEST_F(Playback, LoopedClipCompletesOncePerPass) {
  std::vector<int> loops;
  anim->Complete.Subscribe([&](const eng::TrackEntry& e) { loops.push_back(e.loops); });
  Play("pulse", true);
  engine.RunFor(2.6f);  // passes end at 0.5, 1.0, 1.5, 2.0, 2.5
  EXPECT_EQ(loops, (std::vector<int>{1, 2, 3, 4, 5}));
  int ticks = 0, mids = 0;
  for (const auto& f : fired) ticks += f.what == "tick", mids += f.what == "mid";
  EXPECT_EQ(ticks, 6);  // 0, 0.5, ..., 2.5
  EXPECT_EQ(mids, 5);
  EXPECT_FALSE(anim->isComplete());

  // One step across several passes: each pass's events, then its completion, in order.
  eng::AnimationState state;
  state.SetAnimation(Rig()->FindClip("pulse"), true);
  state.Update(1.3f);
  std::vector<std::string> seen;
  state.Dispatch([&](const eng::TrackEntry&, const eng::AnimationEvent* e) { seen.push_back(e ? e->name : "done"); });
  const std::vector<std::string> expected{"tick", "mid", "done", "tick", "mid", "done", "tick", "mid"};
  EXPECT_EQ(seen, expected);
  EXPECT_NEAR(state.time(), 0.3f, 1e-5f);
  EXPECT_EQ(state.loops(), 2);

  // More than a few at once (the queue keeps its first items in place, the rest apart): all of
  // them, in order, and the next step starts an empty queue.
  seen.clear();
  state.Update(2.0f);  // 0.3 of pass 3 to 0.3 of pass 7
  state.Dispatch([&](const eng::TrackEntry&, const eng::AnimationEvent* e) { seen.push_back(e ? e->name : "done"); });
  std::vector<std::string> many{"done"};
  for (int pass = 0; pass < 3; ++pass) many.insert(many.end(), {"tick", "mid", "done"});
  many.insert(many.end(), {"tick", "mid"});
  EXPECT_EQ(seen, many);
  EXPECT_EQ(state.pendingCount(), 0u);
  seen.clear();
  state.Update(0.25f);
  state.Dispatch([&](const eng::TrackEntry&, const eng::AnimationEvent* e) { seen.push_back(e ? e->name : "done"); });
  EXPECT_EQ(seen, (std::vector<std::string>{"done", "tick"}));
}

TEST_F(Playback, AskingForThePlayingClipDoesNotRestartIt) {
  Play("strike", false);
  engine.RunFor(0.4f);
  const float t = anim->animationTime();
  EXPECT_NEAR(t, 0.4f, 0.02f);
  EXPECT_TRUE(anim->SetAnimation(0, "strike", false));
  engine.Step(1 / 60.f);
  EXPECT_NEAR(anim->animationTime(), t + 1 / 60.f, 1e-4f);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));

  // A finished one-shot asked for again stays finished: no second completion.
  engine.RunFor(1.0f);
  EXPECT_TRUE(anim->isComplete());
  anim->SetAnimation(0, "strike", false);
  engine.RunFor(0.5f);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c", "d", "complete"}));

  // Unless asked to restart.
  fired.clear();
  anim->SetAnimation(0, "strike", false, /*restart=*/true);
  engine.RunFor(0.3f);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(Playback, ChangingClipInACallbackDropsTheRestOfTheOldClip) {
  anim->EventFired.Subscribe([&](const eng::TrackEntry&, const eng::AnimationEvent& e) {
    if (e.name == "a") anim->SetAnimation(0, "pulse", true);
  });
  Play("strike", false);
  engine.Step(0.3f);  // covers a and b in one step
  EXPECT_EQ(Names(), (std::vector<std::string>{"a"}));
  EXPECT_EQ(anim->animationName(), "pulse");
  engine.Step(0.1f);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "tick"}));
}

TEST_F(Playback, PausedTimeHoldsTheClipAndUnknownClipsAreRefused) {
  Play("strike", false);
  engine.RunFor(0.1f);
  const float t = anim->animationTime();
  engine.time().setTimeScale(0);
  engine.RunFor(1.0f);
  EXPECT_FLOAT_EQ(anim->animationTime(), t);
  EXPECT_TRUE(fired.empty());

  anim->unscaledTime = true;  // menus animate on real time while the game is paused
  engine.RunFor(0.2f);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));

  EXPECT_FALSE(anim->SetAnimation(0, "fly", true));
  EXPECT_EQ(anim->animationName(), "strike");
}

TEST_F(Playback, SkeletonsArePosedBeforeAnyCallbackRuns) {
  // The second skeleton's pose is read from the first one's event: it must already be current.
  auto& other = engine.CreateObject("enemy").AddComponent<eng::SkeletonAnimation>(Rig());
  other.SetAnimation(0, "strike", false);
  float seenRotation = -1;
  anim->EventFired.Subscribe([&](const eng::TrackEntry&, const eng::AnimationEvent& e) {
    if (e.name == "a") seenRotation = other.BoneWorld(1).rotation;
  });
  Play("strike", false);
  engine.Step(0.21f);
  EXPECT_NEAR(seenRotation, 21.0f, 1e-3f);
  ASSERT_NE(eng::AnimationSystem::Find(engine), nullptr);
  EXPECT_EQ(eng::AnimationSystem::Find(engine)->size(), 2u);
}

TEST_F(Playback, ASkeletonDestroyedByItsOwnCompletionLeavesTheSystem) {
  anim->Complete.Subscribe([&](const eng::TrackEntry& e) {
    if (e.name() == "strike") engine.Destroy(anim->gameObject());
  });
  eng::SkeletonAnimation* spawned = nullptr;
  anim->EventFired.Subscribe([&](const eng::TrackEntry&, const eng::AnimationEvent& e) {
    if (e.name != "d") return;
    spawned = &engine.CreateObject("debris").AddComponent<eng::SkeletonAnimation>(Rig());
    spawned->SetAnimation(0, "strike", false);
  });
  Play("strike", false);
  auto& system = *eng::AnimationSystem::Find(engine);
  engine.Step(1.0f / 3.0f);
  engine.Step(1.0f / 3.0f);
  engine.Step(1.0f / 3.0f);  // reaches the end: "d", then the completion destroys the fighter
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c", "d", "complete"}));
  ASSERT_NE(spawned, nullptr);
  EXPECT_FLOAT_EQ(spawned->animationTime(), 0);  // made during the callbacks: starts next frame
  EXPECT_EQ(system.size(), 1u);
  engine.Step(0.1f);
  EXPECT_NEAR(spawned->animationTime(), 0.1f, 1e-5f);
}

// Skeletons leave by their place in the list, which moves as others leave before them: every
// one must still be found, in any order of leaving, and the rest keep playing.
TEST(PlaybackSystem, SkeletonsLeavingInAnyOrderAreAllFoundAndTheRestPlayOn) {
  eng::Engine engine;
  std::vector<eng::SkeletonAnimation*> all;
  for (int i = 0; i < 12; ++i) {
    all.push_back(&engine.CreateObject("s").AddComponent<eng::SkeletonAnimation>(Rig()));
    all.back()->SetAnimation(0, "pulse", true);
  }
  engine.Step(0.1f);
  auto& system = *eng::AnimationSystem::Find(engine);
  for (std::size_t i = 0; i < all.size(); i += 2) engine.Destroy(all[i]->gameObject());
  engine.Step(0.1f);
  EXPECT_EQ(system.size(), 6u);
  for (std::size_t i = 1; i < all.size(); i += 2) EXPECT_NEAR(all[i]->animationTime(), 0.2f, 1e-5f);
  // Now from the back, with a newcomer between the leavers.
  engine.Destroy(all[11]->gameObject());
  engine.Destroy(all[3]->gameObject());
  auto& late = engine.CreateObject("late").AddComponent<eng::SkeletonAnimation>(Rig());
  late.SetAnimation(0, "pulse", true);
  engine.Destroy(all[7]->gameObject());
  engine.Step(0.1f);
  EXPECT_EQ(system.size(), 4u);
  engine.Step(0.1f);
  for (std::size_t i : {1u, 5u, 9u}) EXPECT_NEAR(all[i]->animationTime(), 0.4f, 1e-5f);
  EXPECT_NEAR(late.animationTime(), 0.2f, 1e-5f);
  for (std::size_t i : {9u, 1u, 5u}) engine.Destroy(all[i]->gameObject());
  engine.Destroy(late.gameObject());
  engine.Step(0.1f);
  EXPECT_EQ(system.size(), 0u);
}

TEST(PlaybackEvents, StartingClipIsPlayedFromTheBuilder) {
  eng::Engine engine;
  eng::SkeletonAnimation* anim = nullptr;
  {
    eng::Engine::BuildScope scope(engine);
    anim = &engine.CreateObject("loading").AddComponent<eng::SkeletonAnimation>(Rig());
    anim->startingAnimation = "pulse";
  }
  EXPECT_EQ(anim->animationName(), "pulse");
  engine.RunFor(0.2f);
  EXPECT_NEAR(anim->animationTime(), 0.2f, 1e-4f);
}

TEST(PlaybackEvents, CarryTheirValuesFromTheRig) {
  eng::Engine engine;
  auto& anim = engine.CreateObject("f").AddComponent<eng::SkeletonAnimation>("skeletons/test_rig.json");
  ASSERT_TRUE(anim.hasSkeleton());
  std::vector<eng::AnimationEvent> seen;
  anim.EventFired.Subscribe([&](const eng::TrackEntry&, const eng::AnimationEvent& e) { seen.push_back(e); });
  anim.SetAnimation(0, "die", false);
  engine.RunFor(1.1f);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].name, "ground");
  EXPECT_EQ(seen[0].intValue, 1);
  EXPECT_FLOAT_EQ(seen[0].floatValue, 0.5f);
  EXPECT_EQ(seen[0].stringValue, "thump");
}

}  // namespace
