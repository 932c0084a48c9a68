// Services (one instance per type) and look-ups by tag: what the engine answers while its tables
// change under the answers it remembers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace {

std::vector<std::string> g_seen;

struct First : eng::EngineService {};
struct Never : eng::EngineService {};
// Looks, as it goes, for itself and for the service provided before it.
struct Second : eng::EngineService {
  explicit Second(eng::Engine& e) : engine(e) {}
  ~Second() override {
    g_seen.push_back(engine.Service<Second>() ? "Second still there" : "Second gone");
    g_seen.push_back(engine.Service<First>() ? "First still there" : "First gone");
  }
  eng::Engine& engine;
};

TEST(EngineServicesTest, EachTypeFindsItsOwnInstanceInItsOwnEngineAndTheyGoNewestFirst) {
  g_seen.clear();
  {
    eng::Engine engine;
    EXPECT_EQ(engine.Service<First>(), nullptr);
    First& first = engine.Provide(std::make_unique<First>());
    Second& second = engine.Provide(std::make_unique<Second>(engine));
    EXPECT_EQ(engine.Service<First>(), &first);
    EXPECT_EQ(engine.Service<Second>(), &second);
    EXPECT_EQ(engine.Service<Never>(), nullptr);
  }
  EXPECT_EQ(g_seen, (std::vector<std::string>{"Second gone", "First still there"}));

  // The next engine starts with none, whatever the last one had.
  eng::Engine engine;
  EXPECT_EQ(engine.Service<First>(), nullptr);
  EXPECT_EQ(engine.Service<Second>(), nullptr);
  First& first = engine.Provide(std::make_unique<First>());
  EXPECT_EQ(engine.Service<First>(), &first);
}

TEST(EngineServicesTest, FindByTagKeepsAnsweringAsTagsComeGoAndOutnumberWhatItRemembers) {
  eng::Engine engine;
  // Asked for before anyone bears it, then borne.
  EXPECT_EQ(engine.FindWithTag("Late"), nullptr);
  auto& late = engine.CreateObject("late");
  late.setTag("Late");
  EXPECT_EQ(engine.FindWithTag("Late"), &late);

  std::vector<eng::GameObject*> byTag;
  const std::vector<std::string> tags{"A", "B", "C", "D", "E", "F", "G"};
  for (const std::string& tag : tags) {
    auto& o = engine.CreateObject(tag);
    o.setTag(tag);
    byTag.push_back(&o);
  }
  for (int round = 0; round < 3; ++round)
    for (std::size_t i = 0; i < tags.size(); ++i) {
      SCOPED_TRACE(tags[i]);
      EXPECT_EQ(engine.FindWithTag(tags[i]), byTag[i]);
    }

  // A tag's list changes after it was looked up: the answers follow.
  byTag[0]->setTag("B");
  EXPECT_EQ(engine.FindWithTag("A"), nullptr);
  std::vector<eng::GameObject*> found;
  engine.FindGameObjectsWithTag("B", found);
  EXPECT_EQ(found, (std::vector<eng::GameObject*>{byTag[1], byTag[0]}));
  engine.Destroy(*byTag[1]);
  engine.Step(0);
  EXPECT_EQ(engine.FindWithTag("B"), byTag[0]);
}

}  // namespace
