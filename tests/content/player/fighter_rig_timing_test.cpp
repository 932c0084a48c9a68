// The fighter's bodies are drawn art, but three things of theirs are game rules: how long each
// clip lasts, when its events fire, and where the muzzle (where the crossbow's bolts and the
// zed's shots leave) stands at every frame. This test holds them to the record in
// fighter_rig_timing.txt, so a new pose can never move a blow in time or a shot in space.
// After an intended change of timing, rewrite the record: WB_ACCEPT_TIMING=1 ctest -R RigTiming
#include "content/player/fighter_rig.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data.h"

namespace {

const std::string kRecord = std::string(WB_SOURCE_DIR) + "/tests/content/player/fighter_rig_timing.txt";
constexpr float kFrame = 1.0f / 60;

// Hex floats: the record is exact, a muzzle that moves by one bit shows.
std::string Exact(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%a", static_cast<double>(v));
  return text;
}

std::string TimingOf(int weapon) {
  std::ostringstream out;
  const auto data = content::FighterRig(weapon);
  eng::Skeleton skeleton(data);
  const int muzzle = skeleton.FindPoint("muzzle");
  for (const eng::AnimationClip& clip : data->clips) {
    out << "weapon " << weapon << " clip " << clip.name << " duration " << Exact(clip.duration) << "\n";
    for (const auto& e : clip.events) out << "  event " << e.name << " " << Exact(e.time) << "\n";
    out << "  muzzle";
    for (int f = 0; static_cast<float>(f) * kFrame <= clip.duration + kFrame; ++f) {
      skeleton.PoseAndUpdate(&clip, static_cast<float>(f) * kFrame);
      const eng::Vec2 p = skeleton.pointPosition(muzzle);
      out << " " << Exact(p.x) << "," << Exact(p.y);
    }
    out << "\n";
  }
  return out.str();
}

TEST(FighterRigTiming, ClipsEventsAndMuzzleMatchTheRecord) {
  std::string now;
  for (int w = 0; w < content::kFighterWeapons; ++w) now += TimingOf(w);
  if (std::getenv("WB_ACCEPT_TIMING")) {
    std::ofstream(kRecord) << now;
    GTEST_SKIP() << "record rewritten: " << kRecord;
  }
  std::ifstream in(kRecord);
  ASSERT_TRUE(in) << "no record at " << kRecord;
  std::stringstream recorded;
  recorded << in.rdbuf();
  std::istringstream a(recorded.str()), b(now);
  std::string want, got;
  for (int line = 1; std::getline(a, want); ++line) {
    ASSERT_TRUE(std::getline(b, got)) << "the rigs end early, at line " << line;
    ASSERT_EQ(got.substr(0, 200), want.substr(0, 200)) << "line " << line;
    ASSERT_EQ(got, want) << "line " << line;
  }
  EXPECT_FALSE(std::getline(b, got)) << "the rigs carry more than the record: " << got.substr(0, 120);
}

}  // namespace
