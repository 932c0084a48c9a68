// Every weapon body carries the clips the fighter plays and the events its moves run on.
#include "content/player/fighter_rig.h"

#include <gtest/gtest.h>

#include "engine/anim/skeleton_data.h"
#include "engine/anim/skeleton_loader.h"

namespace {

// Parses the rig of each weapon and checks that its clips and timed events fit what the fighter's
// moves wait for. Event names are compared whole, so "attack", "attack1" and "attack 1" count as
// three different events. Combo clips need one hand-over event, skill clips none.
int CountEvents(const eng::AnimationClip& clip, std::string_view name) {
  int n = 0;
  for (const auto& e : clip.events) n += e.name == name;
  return n;
}

TEST(FighterRig, EveryWeaponHasTheClipsAndEvents) {
  for (int w = 0; w < content::kFighterWeapons; ++w) {
    // Adds the weapon number to failure messages, since the same checks run for all of them.
    SCOPED_TRACE(w);
    auto parsed = eng::SkeletonLoader::Parse(content::FighterRigJson(w), "rig");
    ASSERT_TRUE(parsed) << parsed.error;
    const eng::SkeletonData& rig = *parsed.data;
    for (const char* clip : {"idle", "walk", "attack1", "attack2", "attack3", "attack4", "attack5", "skill1", "skill2",
                             "slide", "die"})
      ASSERT_NE(rig.FindClip(clip), nullptr) << clip;
    for (const char* combo : {"attack1", "attack2", "attack3", "attack4", "attack5"}) {
      const eng::AnimationClip& c = *rig.FindClip(combo);
      EXPECT_GE(c.duration, 0.35f);
      EXPECT_LE(c.duration, 0.7f);
      ASSERT_EQ(CountEvents(c, "chuyen"), 1) << combo;
      ASSERT_GE(CountEvents(c, "attack"), 1) << combo;
      for (const auto& e : c.events) {
        if (e.name == "chuyen") {
          // Compared as a share of the clip, so clips of any length fit: in a 0.5 s clip the
          // hand-over falls between 0.325 and 0.375 s.
          EXPECT_NEAR(e.time / c.duration, 0.7f, 0.05f);
        } else if (e.name == "attack") {
          EXPECT_LT(e.time, c.duration * 0.7f) << "the blow lands before the hand-over";
        }
      }
    }
    for (const char* skill : {"skill1", "skill2"}) {
      const eng::AnimationClip& c = *rig.FindClip(skill);
      EXPECT_GE(CountEvents(c, "attack"), 1) << skill;
      // A skill does not hand over to a next blow, so this event would be out of place in it.
      EXPECT_EQ(CountEvents(c, "chuyen"), 0) << skill;
      EXPECT_GE(c.duration, 0.8f);
      EXPECT_LE(c.duration, 1.6f);
    }
    // The lookups give an index, and a negative one means the name is not in the rig.
    EXPECT_GE(rig.FindSlot(content::kWeaponSlot), 0);
    EXPECT_GE(rig.FindBone("muzzle"), 0);
  }
}

TEST(FighterRig, TheFistsAndTheCloudSwordCarryTheirOwnEvents) {
  auto fists = eng::SkeletonLoader::Parse(content::FighterRigJson(0), "fists").data;
  auto cloud = eng::SkeletonLoader::Parse(content::FighterRigJson(5), "cloud").data;
  ASSERT_TRUE(fists && cloud);
  // These names differ from plain "attack" by a digit or a space, and that spelling must be kept
  // for a lookup by name to match.
  EXPECT_EQ(CountEvents(*fists->FindClip("attack5"), "attack1"), 1);
  EXPECT_EQ(CountEvents(*cloud->FindClip("attack3"), "attack 1"), 1);
  EXPECT_EQ(CountEvents(*cloud->FindClip("attack4"), "attack 1"), 1);
  auto crossbow = eng::SkeletonLoader::Parse(content::FighterRigJson(6), "crossbow").data;
  EXPECT_EQ(CountEvents(*crossbow->FindClip("skill2"), "attack"), 3) << "a volley of three";
}

}  // namespace
