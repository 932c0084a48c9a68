// Every scene in every state the game puts it in, and in each every clickable on screen pressed
// at the centre of its own box through the platform's input path: the press must reach that
// element's own handler, or the element must be locked and drawn dimmed. A press that lands on
// another element names both.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "content/game_content.h"
#include "content/scenes/locked_look.h"
#include "engine/core/draw.h"
#include "engine/core/engine.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/clickable.h"
#include "engine/ui/clickable_layout.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text_label.h"
#include "game/battle/spawn_enemy.h"
#include "game/player/player_controller.h"
#include "game/state/game_manager.h"
#include "support/press_at.h"

namespace {

using GM = game::GameManager;
constexpr float kDimmest = 0.5f;    // a locked picture's alpha is at most this
constexpr float kLeastVeil = 0.3f;  // a locked button's veil is at least this opaque

class EveryClickable : public ::testing::Test {
 public:
  void SetUp() override {
    eng::KeyValueStore::SetDefault(&store);
    GM::ResetToInitialValues();
    content::RegisterContent(engine);
    content::CreatePersistentObjects(engine);
  }
  void TearDown() override {
    eng::KeyValueStore::SetDefault(nullptr);
    GM::ResetToInitialValues();
  }

  void Open(const char* scene, float seconds) {
    ASSERT_TRUE(engine.LoadSceneNow(scene)) << scene;
    engine.RunFor(seconds);
  }
  /// A finger on the named object's own pixels, its real handler running.
  void Tap(const char* name, float thenSeconds = 0.6f) {
    eng::GameObject* o = engine.Find(name);
    ASSERT_NE(o, nullptr) << name;
    test_support::PressAt(engine, *o);
    engine.RunFor(thenSeconds);
  }

  static std::string PathOf(const std::vector<eng::ClickableBox>& boxes, const eng::GameObject* o) {
    if (!o) return "nothing";
    for (const eng::ClickableBox& b : boxes)
      if (b.object.get() == o) return b.path;
    return o->name();
  }
  static bool IsBlocker(const eng::GameObject& o) {
    const auto* click = o.GetComponent<eng::Clickable>();
    return click && !click->onClick && !click->onRelease && !IsAttackButton(o);
  }
  static bool Holds(const eng::GameObject& outer, const eng::GameObject& element) {
    for (const eng::GameObject* up = element.parent(); up; up = up->parent())
      if (up == &outer) return true;
    return false;
  }
  /// What ranks above `element` at `at`, topmost first: each is picked, then lifted out of the
  /// way for the next pick, until the element itself (or nothing) is picked.
  static std::vector<eng::GameObject*> Above(eng::PointerInput& input, const eng::GameObject& element, eng::Vec2 at) {
    std::vector<eng::GameObject*> above;
    std::vector<eng::Clickable*> lifted;
    for (eng::GameObject* top = input.Pick(at); top && top != &element; top = input.Pick(at)) {
      auto* click = top->GetComponent<eng::Clickable>();
      if (!click || !click->colliderEnabled) break;
      above.push_back(top);
      click->colliderEnabled = false;
      lifted.push_back(click);
    }
    for (eng::Clickable* click : lifted) click->colliderEnabled = true;
    return above;
  }
  static const eng::ClickableBox* BoxOf(const std::vector<eng::ClickableBox>& boxes, const eng::GameObject& o) {
    for (const eng::ClickableBox& b : boxes)
      if (b.object.get() == &o) return &b;
    return nullptr;
  }
  static bool Within(const eng::Rect& in, const eng::Rect& out) {
    return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w && in.y + in.h <= out.y + out.h;
  }
  /// Out of the player's reach, as it should be: under a panel, window or dialog drawn over it
  /// (among what takes its press, a blocker with no handler that does not hold it: a veil, a
  /// dialog's shield), or hidden whole under the button drawn over it (the menu's settings
  /// column folded under its button). A button of any tree over part of it with no blocker
  /// between is a fault, and so is an element's own frame over it (a list's frame over its rows).
  static bool OutOfReach(const std::vector<eng::ClickableBox>& boxes, const std::vector<eng::GameObject*>& above,
                         const eng::ClickableBox& element) {
    for (const eng::GameObject* o : above)
      if (IsBlocker(*o) && !Holds(*o, *element.object.get())) return true;
    const eng::ClickableBox* top = BoxOf(boxes, *above.front());
    return top && !IsBlocker(*above.front()) && Within(element.pixels, top->pixels);
  }
  /// A locked button is drawn dimmed: its picture faded, or, for a button drawn by its children
  /// (a shop row, a tab), a veil shown over all of them.
  static bool Dimmed(const eng::GameObject& o) {
    if (const auto* sprite = o.GetComponent<eng::SpriteRenderer>()) return sprite->tint.a <= kDimmest;
    std::vector<eng::Drawable*> drawn;
    o.GetComponentsInChildren(drawn);
    const auto rank = [](const eng::Drawable& d) { return std::make_tuple(d.space, d.sortingLayer, d.orderInLayer); };
    for (const eng::Drawable* d : drawn) {
      const auto* veil = dynamic_cast<const content::LockedVeil*>(d);
      if (!veil || veil->color.a < kLeastVeil) continue;
      const bool overAll = std::all_of(drawn.begin(), drawn.end(),
                                       [&](const eng::Drawable* other) { return other == d || rank(*other) < rank(*d); });
      if (overAll) return true;
    }
    return false;
  }

  /// Presses every clickable of the scene as it stands; the handlers are held back while the
  /// press goes through, so the scene stays as it is for the next one.
  void SweepEveryClickable(const std::string& state, bool expectButtons) {
    auto& input = eng::PointerInput::Get(engine);
    const eng::Vec2 canvas = input.canvasSize();
    const std::vector<eng::ClickableBox> boxes = eng::LayoutClickables(engine, canvas);
    int pressed = 0;
    for (const eng::ClickableBox& box : boxes) {
      eng::GameObject* object = box.object.get();
      if (!object) continue;
      const eng::Vec2 at = box.centre();
      if (at.x < 0 || at.y < 0 || at.x > canvas.x || at.y > canvas.y) continue;  // kept off screen
      if (!object->activeInHierarchy()) continue;
      auto* click = object->GetComponent<eng::Clickable>();
      if (!click->onClick && !click->onRelease && !IsAttackButton(*object)) continue;  // a blocker, not a button
      if (box.locked) {
        EXPECT_TRUE(Dimmed(*object)) << state << ": " << box.path << " is locked but looks live";
        continue;
      }
      const std::vector<eng::GameObject*> above = Above(input, *object, at);
      if (!above.empty()) {
        if (!OutOfReach(boxes, above, box))
          ADD_FAILURE() << state << ": a press at the centre of " << box.path << " lands on "
                        << PathOf(boxes, above.front());
        continue;
      }
      eng::Clickable::Handler held = std::move(click->onClick), heldRelease = std::move(click->onRelease);
      const eng::GameObject* reached = nullptr;
      if (held) click->onClick = [&reached](eng::GameObject& o) { reached = &o; };
      input.Press(1, at);
      input.Release(1);
      if (held) {
        EXPECT_EQ(reached, object) << state << ": " << box.path << "'s handler did not run";
        click->onClick = std::move(held);
      }
      click->onRelease = std::move(heldRelease);
      ++pressed;
    }
    if (expectButtons) {
      EXPECT_GT(pressed, 0) << state << ": nothing on screen to press";
    }
  }
  // The attack button answers through the touch-gesture report rather than a click handler.
  static bool IsAttackButton(const eng::GameObject& o) { return o.name() == "Attack"; }

  eng::MemoryStore store;
  eng::Engine engine;
};

struct State {
  const char* name;
  std::function<void(EveryClickable&)> open;
};

TEST_F(EveryClickable, EveryPressReachesItsOwnHandlerOrIsLockedAndDimmed) {
  auto battle = [](int tutorial, int stage) {
    return [tutorial, stage](EveryClickable& t) {
      GM::Tutorial = tutorial;
      GM::stage = stage;
      if (tutorial == 0) {
        GM::indexVukhi = 4;
        GM::levelUpgrade[4] = 5;
      }
      t.Open("GamePlay", 0.5f);
    };
  };
  auto win = [battle](int tutorial) {
    return [battle, tutorial](EveryClickable& t) {
      battle(tutorial, 1)(t);
      t.engine.Find("SpawnEnemy")->GetComponent<game::SpawnEnemy>()->CheckWinStage();
      t.engine.RunFor(6.0f);
    };
  };
  auto map = [](int tutorial, int coins, int keyStage) {
    return [=](EveryClickable& t) {
      GM::Tutorial = tutorial;
      GM::TotalCoin = coins;
      GM::key_stage = keyStage;
      GM::key_stageHard = 5;
      t.Open("SelectMap", 0.5f);
    };
  };
  auto shop = [](int tutorial, int coins) {
    return [=](EveryClickable& t) {
      GM::Tutorial = tutorial;
      GM::TotalCoin = coins;
      t.Open("Shop", 0.3f);
    };
  };
  const State states[] = {
      {"splash", [](EveryClickable& t) { t.Open("LoadingSpash", 0.5f); }},
      {"menu", [](EveryClickable& t) { t.Open("Menu", 3.0f); }},
      {"menu settings", [](EveryClickable& t) { t.Open("Menu", 3.0f); t.Tap("btnSetting"); }},
      {"map lesson 0", map(0, 22000, 1)},
      {"map lesson 1", map(1, 22000, 2)},
      {"map lesson 2", map(2, 22000, 2)},
      {"map lesson 3", map(3, 9500, 3)},
      {"map after", map(5, 50000, 25)},
      {"map lesson 0 window", [map](EveryClickable& t) { map(0, 22000, 1)(t); t.Tap("btn-select-map-1", 1.5f); }},
      {"map lesson 2 window", [map](EveryClickable& t) { map(2, 22000, 2)(t); t.Tap("btn-select-map-1", 1.5f); }},
      {"map window", [map](EveryClickable& t) { map(5, 50000, 25)(t); t.Tap("btn-select-map-1", 3.0f); }},
      {"map hard window", [map](EveryClickable& t) {
         map(5, 50000, 60)(t);
         t.Tap("switchMap");
         t.Tap("btn-select-map-hard-1", 3.0f);
       }},
      {"map gift", [map](EveryClickable& t) {
         map(5, 50000, 60)(t);
         t.Tap("switchMap");
         t.Tap("btn-select-map-hard-1", 3.0f);
         t.Tap("Gift");
       }},
      {"shop upgrade lesson", shop(1, 22000)},
      {"shop upgrade lesson dialog", [shop](EveryClickable& t) { shop(1, 22000)(t); t.Tap("Upgradebtn"); }},
      {"shop buy lesson", shop(3, 9500)},
      {"shop after", shop(5, 50000)},
      {"shop after dialog", [shop](EveryClickable& t) { shop(5, 50000)(t); t.Tap("Upgradebtn"); }},
      {"shop items", [shop](EveryClickable& t) { shop(5, 50000)(t); t.Tap("downitem"); }},
      {"shop item dialog", [shop](EveryClickable& t) {
         shop(5, 50000)(t);
         t.Tap("downitem");
         t.Tap("content-item3");
       }},
      {"battle lesson, skill step", [battle](EveryClickable& t) {
         battle(0, 1)(t);
         t.Tap("Attack", 1.0f);  // the lesson locks attack until the slide
       }},
      {"battle lesson", battle(0, 1)},
      {"battle", battle(5, 3)},
      {"battle pause", [battle](EveryClickable& t) { battle(5, 3)(t); t.Tap("Pause", 1.0f); }},
      {"battle first win", win(0)},
      {"battle win", win(5)},
      {"battle win, the rating prompt", [win](EveryClickable& t) {
         GM::numberRate = 2;  // the battle's start makes it 3
         win(5)(t);
       }},
      {"battle loss", [battle](EveryClickable& t) {
         battle(5, 3)(t);
         t.engine.FindWithTag("Player")->GetComponent<game::PlayerController>()->Hit_Enemy(1000000);
         t.engine.RunFor(3.0f);
       }},
  };
  for (const State& state : states) {
    SCOPED_TRACE(state.name);
    GM::ResetToInitialValues();
    state.open(*this);
    SweepEveryClickable(state.name, std::string_view(state.name) != "splash");
  }
}

// The sweep itself, on a scene made to fail it: a button of one tree drawn over half of a button
// of another, and a locked button drawn by its children with nothing dimming them.
TEST_F(EveryClickable, NamesBothButtonsOfAnOverlapAndALockedButtonThatLooksLive) {
  engine.scenes().Register("Faults", [](eng::Engine& e) {
    e.CreateObject("Main Camera").AddComponent<eng::Camera>();
    const auto button = [&e](const char* name, eng::Vec2 at) -> eng::Clickable& {
      eng::GameObject& o = e.CreateObject(name);
      o.transform().setLocalPosition(at);
      auto& click = o.AddComponent<eng::Clickable>();
      click.SetBox({2, 2});
      click.onClick = [](eng::GameObject&) {};
      e.CreateObject("caption", &o).AddComponent<eng::TextLabel>(name);
      return click;
    };
    button("Under", {-4, 0});
    button("Over", {-3.2f, 0});  // made later: it ranks above
    button("Bare", {4, 0}).colliderEnabled = false;
  });
  Open("Faults", 0.1f);
  ::testing::TestPartResultArray failures;
  {
    const ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    SweepEveryClickable("faults", true);
  }
  std::vector<std::string> said;
  for (int i = 0; i < failures.size(); ++i) said.emplace_back(failures.GetTestPartResult(i).message());
  const auto says = [&said](const std::string& what) {
    return std::any_of(said.begin(), said.end(), [&](const std::string& m) { return m.find(what) != std::string::npos; });
  };
  EXPECT_TRUE(says("a press at the centre of Under lands on Over")) << ::testing::PrintToString(said);
  EXPECT_TRUE(says("Bare is locked but looks live")) << ::testing::PrintToString(said);
  EXPECT_EQ(said.size(), 2u) << ::testing::PrintToString(said);
}

}  // namespace
