// Object and component lifecycle: the order of hooks, build scopes, activation and destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace {

// Drives a real engine frame by frame and checks which hooks run, in what order, and when object
// changes take effect. Recorder components append "label.Hook" to the shared g_events, so
// comparing the whole list proves order as well as presence; the fixture empties it before each
// test. Tests that need other hooks define local components that write to their own vectors or
// fields. Destruction and queued scene loads wait for the end of a frame, so those tests check
// once before and once after Step.
std::vector<std::string> g_events;

class Recorder : public eng::Component {
 public:
  explicit Recorder(std::string label) : label_(std::move(label)) {}
  int updates = 0;

 protected:
  void Awake() override { g_events.push_back(label_ + ".Awake"); }
  void OnEnable() override { g_events.push_back(label_ + ".OnEnable"); }
  void Start() override { g_events.push_back(label_ + ".Start"); }
  // Counted rather than logged, so the event list does not depend on how many frames a test runs.
  void Update() override { ++updates; }
  void OnDisable() override { g_events.push_back(label_ + ".OnDisable"); }
  void OnDestroy() override { g_events.push_back(label_ + ".OnDestroy"); }

 private:
  std::string label_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  // g_events outlives each fixture's engine; without this, entries from an earlier test would
  // appear in the next one's comparisons.
  void SetUp() override { g_events.clear(); }
  eng::Engine engine;
};

TEST_F(LifecycleTest, SceneObjectsAreAllEnabledBeforeAnyStarts) {
  engine.scenes().Register("Battle", [](eng::Engine& e) {
    e.CreateObject("a").AddComponent<Recorder>("a");
    e.CreateObject("b").AddComponent<Recorder>("b");
  });
  ASSERT_TRUE(engine.LoadSceneNow("battle"));  // names match in any case
  // The name comes back in its registered spelling, not the one passed to LoadSceneNow.
  EXPECT_EQ(engine.scenes().activeSceneName(), "Battle");
  engine.Step(1 / 60.f);
  // Awake and OnEnable come as a pair per object, but both Starts follow b.OnEnable, so a Start
  // can rely on the whole scene being enabled.
  const std::vector<std::string> expected{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start"};
  EXPECT_EQ(g_events, expected);
}

TEST_F(LifecycleTest, BuilderWiresFieldsBeforeAwake) {
  struct Wired : eng::Component {
    int value = 0;
    // Starts at -1 to tell the failures apart: -1 means Awake never ran, 0 means it ran before the
    // builder set value.
    int seenInAwake = -1;
    void Awake() override { seenInAwake = value; }
  };
  Wired* w = nullptr;
  {
    // Awake is held back until this scope closes, which is why the assignment after AddComponent
    // still reaches it.
    eng::Engine::BuildScope scope(engine);
    w = &engine.CreateObject("w").AddComponent<Wired>();
    w->value = 7;
  }
  EXPECT_EQ(w->seenInAwake, 7);
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdateAndNotForDisabledComponents) {
  auto& o = engine.CreateObject("o");
  auto& r = o.AddComponent<Recorder>("r");
  r.setEnabled(false);
  // Drops the hooks caused by the set-up, so the final list shows only what enabling brings:
  // OnEnable and Start, with no second Awake.
  g_events.clear();
  engine.Step(1 / 60.f);
  EXPECT_TRUE(g_events.empty());
  EXPECT_EQ(r.updates, 0);
  r.setEnabled(true);
  engine.Step(1 / 60.f);
  engine.Step(1 / 60.f);
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.OnEnable", "r.Start"}));
  // Two frames give two updates, so Start and the first Update share a frame.
  EXPECT_EQ(r.updates, 2);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndAwakeWaitsForFirstShow) {
  auto& parent = engine.CreateObject("p");
  parent.SetActive(false);
  auto& child = engine.CreateObject("c", &parent);
  child.AddComponent<Recorder>("c");
  EXPECT_TRUE(g_events.empty());  // never shown yet: no Awake
  parent.SetActive(true);
  // Both hooks run inside SetActive itself; no Step is needed.
  EXPECT_EQ(g_events, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  parent.SetActive(false);
  EXPECT_EQ(g_events.back(), "c.OnDisable");
  EXPECT_FALSE(child.activeInHierarchy());
  // Hiding the parent leaves the child's own flag alone, so showing the parent again would bring
  // the child back.
  EXPECT_TRUE(child.activeSelf());
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndHandlesTestFalse) {
  auto& o = engine.CreateObject("o");
  auto& child = engine.CreateObject("child", &o);
  auto& r = child.AddComponent<Recorder>("r");
  // Handles are used because the plain references dangle once the objects are gone, while a handle
  // can still be tested.
  eng::GameObjectHandle h(o), hc(child);
  eng::Handle<Recorder> hr(r);
  engine.Step(1 / 60.f);
  engine.Destroy(o);
  EXPECT_TRUE(h);  // still there until the frame ends
  engine.Step(1 / 60.f);
  EXPECT_FALSE(h);
  // Destroying the parent alone takes the child and its component too.
  EXPECT_FALSE(hc);
  EXPECT_FALSE(hr);
  EXPECT_EQ(hr.get(), nullptr);
  EXPECT_EQ(g_events.back(), "r.OnDestroy");
  EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyFollowsGameTime) {
  auto& o = engine.CreateObject("o");
  eng::GameObjectHandle h(o);
  engine.Destroy(o, 1.0f);
  // The scale changes after the delay was set, so the delay must be counted off in game time as it
  // passes, not fixed in real seconds at the call.
  engine.time().setTimeScale(0.5f);
  engine.RunFor(1.9f);
  EXPECT_TRUE(h);  // 0.95 s of game time
  // 2.1 s of real time is now 1.05 s of game time, past the delay of 1.
  engine.RunFor(0.2f);
  EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, SceneLoadKeepsSurvivorsAndHappensAtEndOfFrame) {
  engine.scenes().Register("A", [](eng::Engine& e) { e.CreateObject("fromA"); });
  engine.scenes().Register("B", [](eng::Engine& e) { e.CreateObject("fromB"); });
  engine.LoadSceneNow("A");
  auto& keeper = engine.CreateObject("keeper");
  engine.DontDestroyOnLoad(keeper);
  EXPECT_TRUE(engine.scenes().LoadScene("b"));
  EXPECT_NE(engine.Find("fromA"), nullptr);  // not yet
  engine.Step(1 / 60.f);
  EXPECT_EQ(engine.Find("fromA"), nullptr);
  EXPECT_NE(engine.Find("fromB"), nullptr);
  EXPECT_NE(engine.Find("keeper"), nullptr);
  // An unknown name is refused with false, and the active scene stays as it was.
  EXPECT_FALSE(engine.scenes().LoadScene("Nowhere"));
  EXPECT_EQ(engine.scenes().activeSceneName(), "B");
}

TEST_F(LifecycleTest, FindByTagSeesOnlyActiveObjectsAndTagChanges) {
  auto& a = engine.CreateObject("a");
  a.setTag("Enemy");
  auto& b = engine.CreateObject("b");
  b.setTag("Enemy");
  std::vector<eng::GameObject*> found;
  engine.FindGameObjectsWithTag("Enemy", found);
  EXPECT_EQ(found.size(), 2u);
  a.SetActive(false);
  EXPECT_EQ(engine.FindWithTag("Enemy"), &b);
  b.setTag("Boss");
  // The hidden object a still bears the tag, yet the answer is null rather than a.
  EXPECT_EQ(engine.FindWithTag("Enemy"), nullptr);
  EXPECT_EQ(engine.FindWithTag("Boss"), &b);
}

TEST_F(LifecycleTest, ChildTransformsComposeWithTheirParent) {
  auto& p = engine.CreateObject("p");
  p.transform().setLocalPosition({2, 1});
  p.transform().setLocalRotation(90);
  p.transform().setLocalScale({2, 2});
  auto& c = engine.CreateObject("c", &p);
  c.transform().setLocalPosition({1, 0});
  // Scale applies first, then rotation, then translation: (1, 0) becomes (2, 0), turns to (0, 2)
  // and lands at (2, 3).
  EXPECT_NEAR(c.transform().position().x, 2, 1e-5);
  EXPECT_NEAR(c.transform().position().y, 3, 1e-5);
  // Sets a world position, so it must be taken back through the parent: the local position becomes
  // (-0.5, 1).
  c.transform().setPosition({0, 0});
  const eng::Vec2 back = c.transform().position();
  EXPECT_NEAR(back.x, 0, 1e-5);
  EXPECT_NEAR(back.y, 0, 1e-5);
  EXPECT_EQ(p.FindChild("c"), &c);
  EXPECT_EQ(p.FindChild("missing"), nullptr);
}

TEST_F(LifecycleTest, ApplicationPauseAndQuitReachEveryComponent) {
  struct Listener : eng::Component {
    std::vector<std::string> got;
    void OnApplicationPause(bool p) override { got.push_back(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { got.push_back("quit"); }
  };
  auto& l = engine.CreateObject("l").AddComponent<Listener>();
  // No Step runs in this test, so the notices arrive within the calls, even before the component's
  // first frame.
  engine.NotifyApplicationPause(true);
  engine.NotifyApplicationPause(false);
  engine.NotifyApplicationQuit();
  EXPECT_EQ(l.got, (std::vector<std::string>{"pause", "resume", "quit"}));
}

// The engine stops stepping a component in a phase it has no step for; everything that has one
// still steps every frame, in the order of creation, whatever comes and goes around it.
TEST_F(LifecycleTest, EveryPhaseStepsItsComponentsInCreationOrderWhileOthersComeAndGo) {
  std::vector<std::string> steps;
  struct Stepper : eng::Component {
    Stepper(std::vector<std::string>& out, std::string label, bool fixed, bool late)
        : out_(out), label_(std::move(label)), fixed_(fixed), late_(late) {}
    void FixedUpdate() override {
      if (fixed_) out_.push_back(label_ + ".fixed");
    }
    void Update() override { out_.push_back(label_ + ".update"); }
    void LateUpdate() override {
      if (late_) out_.push_back(label_ + ".late");
    }
    // Refers to a local of the test, while the engine lives on in the fixture; a hook that may run
    // at teardown must not write here.
    std::vector<std::string>& out_;
    std::string label_;
    bool fixed_, late_;
  };
  struct Quiet : eng::Component {};
  struct LateOnly : eng::Component {
    explicit LateOnly(std::vector<std::string>& out) : out_(out) {}
    void LateUpdate() override { out_.push_back("late-only"); }
    std::vector<std::string>& out_;
  };
  engine.CreateObject("a").AddComponent<Stepper>(steps, "a", true, false);
  // These sit between a and b in creation order, so passing over them must not disturb the others.
  for (int i = 0; i < 3; ++i) engine.CreateObject("quiet").AddComponent<Quiet>();
  engine.CreateObject("b").AddComponent<LateOnly>(steps);
  eng::GameObject& c = engine.CreateObject("c");
  c.AddComponent<Stepper>(steps, "c", false, true);
  // A frame of exactly one fixed step gives one "a.fixed" per frame.
  const float fixed = eng::Time::kFixedDeltaTime;
  for (int frame = 0; frame < 3; ++frame) {
    steps.clear();
    engine.Step(fixed);
    // Phase comes first, creation order second: "late-only" precedes "c.late" because b was
    // created before c.
    EXPECT_EQ(steps, (std::vector<std::string>{"a.fixed", "a.update", "c.update", "late-only", "c.late"}))
        << "frame " << frame;
  }
  // A newcomer joins at the end of every list, and one going leaves the others in order.
  engine.CreateObject("d").AddComponent<Stepper>(steps, "d", true, true);
  engine.Destroy(c);
  // This frame is not compared, since c leaves only at its end.
  engine.Step(fixed);
  for (int frame = 0; frame < 2; ++frame) {
    steps.clear();
    engine.Step(fixed);
    EXPECT_EQ(steps, (std::vector<std::string>{"a.fixed", "d.fixed", "a.update", "d.update", "late-only", "d.late"}))
        << "frame " << frame;
  }
}

// A battle's step lists are mostly hidden pooled copies, passed over in blocks: those shown are
// stepped in order wherever they sit (block edges included), a step that shows or hides a later one
// is seen in the same frame, and closing up the list after many leave keeps all of that.
TEST_F(LifecycleTest, HiddenCopiesArePassedOverAndAStepSeesChangesToTheOnesAfterIt) {
  std::vector<int> stepped;
  struct Numbered : eng::Component {
    Numbered(std::vector<int>& out, int n) : out_(out), n_(n) {}
    void Update() override {
      out_.push_back(n_);
      // Flips the target on every step, so toggle must be cleared before frames that expect a
      // steady set.
      if (toggle) toggle->SetActive(!toggle->activeSelf());
    }
    std::vector<int>& out_;
    int n_;
    eng::GameObject* toggle = nullptr;
  };
  constexpr int kCount = 200;
  std::vector<eng::GameObject*> objects;
  std::vector<Numbered*> numbered;
  for (int i = 0; i < kCount; ++i) {
    eng::GameObject& o = engine.CreateObject("copy");
    numbered.push_back(&o.AddComponent<Numbered>(stepped, i));
    objects.push_back(&o);
  }
  const float frame = eng::Time::kFixedDeltaTime;
  engine.Step(frame);  // every copy starts
  // The pairs 63/64 and 127/128 lie on either side of multiples of 64, and 199 is the last copy.
  auto shown = [](int i) { return i % 37 == 0 || i == 63 || i == 64 || i == 127 || i == 128 || i == 199; };
  std::vector<int> expected;
  for (int i = 0; i < kCount; ++i) {
    objects[static_cast<std::size_t>(i)]->SetActive(shown(i));
    if (shown(i)) expected.push_back(i);
  }
  stepped.clear();
  engine.Step(frame);
  EXPECT_EQ(stepped, expected);

  // 37 hides 63 (later: not stepped this frame) and 128 shows 150 (later: stepped this frame).
  numbered[37]->toggle = objects[63];
  numbered[128]->toggle = objects[150];
  stepped.clear();
  engine.Step(frame);
  // 150 appears between 148 and 185: its place comes from creation, not from when it was shown.
  EXPECT_EQ(stepped, (std::vector<int>{0, 37, 64, 74, 111, 127, 128, 148, 150, 185, 199}));
  numbered[37]->toggle = nullptr;
  numbered[128]->toggle = nullptr;

  // Most hidden copies go: the lists close up, and the same ones step in the same order.
  for (int i = 0; i < kCount; ++i) {
    eng::GameObject& o = *objects[static_cast<std::size_t>(i)];
    // Removes 125 of the 189 hidden copies. 63 stays, being a multiple of 3, and is shown again
    // below; pointers to the removed ones must not be used after the next Step.
    if (!o.activeSelf() && i % 3 != 0) engine.Destroy(o);
  }
  engine.Step(frame);
  stepped.clear();
  engine.Step(frame);
  EXPECT_EQ(stepped, (std::vector<int>{0, 37, 64, 74, 111, 127, 128, 148, 150, 185, 199}));
  objects[150]->SetActive(false);
  objects[63]->SetActive(true);
  stepped.clear();
  engine.Step(frame);
  // 63 returns to its old place after 37, even though the list has closed up since.
  EXPECT_EQ(stepped, (std::vector<int>{0, 37, 63, 64, 74, 111, 127, 128, 148, 185, 199}));
}

}  // namespace
