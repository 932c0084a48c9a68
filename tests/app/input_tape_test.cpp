// The replay file: what is written reads back bit for bit, and a damaged one says why it is refused.
#include <gtest/gtest.h>

#include "app/input_tape.h"

namespace {

// A tape filled with values that are hard to store as text, shared by both tests.
// RefusesWithAReason damages copies of it, so it has to be valid as it stands.
app::InputTape Sample() {
  app::InputTape t;
  t.gameVersion = "1.2.3";
  // Larger than 32 bits can hold (the limit is 4294967295), so a seed cut short on the way would
  // show.
  t.seed = 987654321987ull;
  // A space, a percent sign and an empty argument would be lost or split if they were written
  // without escaping.
  t.args = {"--stage", "12", "--set", "levelUpgrade=0,1,-1,-1,-1,-1,-1,-1,-1,-1", "with space %", ""};
  t.fixedStep = false;
  // 1/60 has no exact decimal form, so the file needs enough digits to restore the same float.
  t.frameSeconds = {1.0f / 60, 0.0171234f, 0.1f};
  t.events.push_back({0, eng::PointerCall::Kind::Press, 1, {123.456f, 0.1f}, {1280, 720}, ""});
  // The object's name contains a space and must come back as one name.
  t.events.push_back({2, eng::PointerCall::Kind::PressObject, 20, {}, {1920, 1080}, "Help Health"});
  t.events.push_back({2, eng::PointerCall::Kind::ReleaseAll, 0, {}, {1920, 1080}, ""});
  t.end = app::TapeEnd{3, 4, 5, 1234.5678, -2.25, "win"};
  return t;
}

TEST(InputTape, RoundTripsExactly) {
  const app::InputTape t = Sample();
  app::InputTape back;
  std::string error;
  ASSERT_TRUE(app::ReadTape(app::WriteTape(t), "1.2.3", back, error)) << error;
  EXPECT_EQ(back.seed, t.seed);
  EXPECT_EQ(back.args, t.args);
  EXPECT_EQ(back.fixedStep, false);
  EXPECT_EQ(back.frameSeconds, t.frameSeconds);
  ASSERT_EQ(back.events.size(), 3u);
  // Compared for equality, not nearness: a replay fed slightly different input could end
  // differently.
  EXPECT_EQ(back.events[0].pixel.x, 123.456f);
  EXPECT_EQ(back.events[1].object, "Help Health");
  EXPECT_EQ(back.events[1].kind, eng::PointerCall::Kind::PressObject);
  EXPECT_EQ(back.events[2].canvas.y, 1080.0f);
  ASSERT_TRUE(back.end);
  EXPECT_EQ(back.end->health, 1234.5678);
  EXPECT_EQ(back.end->fighterX, -2.25);
  EXPECT_EQ(back.end->result, "win");
}

TEST(InputTape, RefusesWithAReason) {
  const std::string good = app::WriteTape(Sample());
  struct Case {
    std::string text, version, why;
  };
  std::string flipped = good;
  // Changes one bit of a character just after the first "arg". The length stays the same, so this
  // must be reported as corrupted, not truncated.
  flipped[good.find("arg") + 5] ^= 1;
  app::InputTape noEnd = Sample();
  // This tape and the next go through WriteTape, so their checksums are right and the refusal has
  // to come from checking the contents.
  noEnd.end.reset();
  app::InputTape missingFrames = Sample();
  missingFrames.frameSeconds.pop_back();
  const std::vector<Case> cases = {
      {good.substr(0, good.size() - 1), "1.2.3", "truncated"},
      {good.substr(0, good.find("e 2")), "1.2.3", "truncated"},
      {flipped, "1.2.3", "corrupted"},
      {good, "1.2.4", "recorded by wavebreaker 1.2.3"},
      {app::WriteTape(noEnd), "1.2.3", "no end line"},
      {app::WriteTape(missingFrames), "1.2.3", "frame lengths"},
  };
  // Each case starts with an empty error, so a reason left by an earlier case cannot satisfy the
  // check.
  for (const Case& c : cases) {
    app::InputTape t;
    std::string error;
    EXPECT_FALSE(app::ReadTape(c.text, c.version, t, error)) << c.why;
    // Looks for a part of the message only, so its wording around the reason may change.
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
}

}  // namespace
