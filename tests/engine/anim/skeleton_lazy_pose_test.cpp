// A skeleton posed lazily (PoseAndUpdate, worked out on first read) reads bit for bit what one
// posed and updated at once reads, whenever and whatever it is asked; changes made without an
// update leave the bones where the last update put them.
#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_loader.h"

namespace {

std::shared_ptr<const eng::SkeletonData> Rig(const std::string& file) {
  auto loaded = eng::SkeletonLoader::LoadFile(std::string(WB_SOURCE_DIR) + "/assets/skeletons/" + file);
  EXPECT_TRUE(loaded.data) << file;
  return loaded.data;
}

bool SameBits(std::span<const eng::Affine> a, std::span<const eng::Affine> b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(eng::Affine)) == 0;
}

bool SameBits(eng::Vec2 a, eng::Vec2 b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(eng::Color a, eng::Color b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Everything a caller can read of a pose. Asked for one point first, the lazy skeleton works out
// only that bone's chain of parents; the rest follows on the full read.
void ExpectSameReads(const eng::Skeleton& lazy, const eng::Skeleton& eager, const std::string& where,
                     int pointFirst = -1) {
  if (pointFirst >= 0) {
    const int p = pointFirst % eager.boneCount();
    EXPECT_TRUE(SameBits(lazy.pointPosition(p), eager.pointPosition(p))) << where << " point " << p << " first";
  }
  EXPECT_TRUE(SameBits(lazy.boneWorlds(), eager.boneWorlds())) << where;
  for (int b = 0; b < eager.boneCount(); ++b)
    EXPECT_TRUE(SameBits(lazy.boneLocalPosition(b), eager.boneLocalPosition(b))) << where << " bone " << b;
  for (int s = 0; s < eager.slotCount(); ++s) {
    EXPECT_TRUE(SameBits(lazy.slotColor(s), eager.slotColor(s))) << where << " slot " << s;
    const eng::Attachment* a = lazy.slotAttachment(s);
    const eng::Attachment* e = eager.slotAttachment(s);
    EXPECT_EQ(a ? a->name : "", e ? e->name : "") << where << " slot " << s;
  }
  for (int p = 0; p < eager.boneCount(); ++p) {
    EXPECT_TRUE(SameBits(lazy.pointPosition(p), eager.pointPosition(p))) << where << " point " << p;
    EXPECT_EQ(lazy.pointRotation(p), eager.pointRotation(p)) << where << " point " << p;
  }
}

class LazyPose : public ::testing::TestWithParam<const char*> {};

TEST_P(LazyPose, ReadsWhatAnUpdateAtOnceGivesAfterAnySkippedFrames) {
  const auto data = Rig(GetParam());
  ASSERT_TRUE(data);
  eng::Skeleton lazy(data), eager(data);
  ExpectSameReads(lazy, eager, "fresh");
  int frame = 0;
  for (const eng::AnimationClip& clip : data->clips) {
    for (float t = 0; t <= clip.duration + 0.05f; t += clip.duration / 23.0f, ++frame) {
      const std::string where = clip.name + " at " + std::to_string(t);
      // Flips, overrides and their clearing come between poses, as gameplay and ragdolls do it.
      if (frame % 5 == 2) {
        lazy.setFlipX(!lazy.flipX());
        eager.setFlipX(!eager.flipX());
        eager.boneWorlds();
      }
      const int bone = 1 + frame % (data->bones.size() > 1 ? static_cast<int>(data->bones.size()) - 1 : 1);
      if (bone < eager.boneCount() && frame % 7 == 3) {
        lazy.SetBoneLocalPosition(bone, {0.1f * static_cast<float>(frame), -0.2f});
        eager.SetBoneLocalPosition(bone, {0.1f * static_cast<float>(frame), -0.2f});
      }
      if (bone < eager.boneCount() && frame % 11 == 4) {
        lazy.SetBoneWorld(bone, {1.5f, 0.25f}, 30.0f + static_cast<float>(frame));
        eager.SetBoneWorld(bone, {1.5f, 0.25f}, 30.0f + static_cast<float>(frame));
      }
      if (frame % 13 == 6) {
        lazy.ClearBoneOverrides();
        eager.ClearBoneOverrides();
      }
      lazy.PoseAndUpdate(&clip, t);
      eager.ApplyClip(clip, t);
      eager.UpdateWorldTransform();
      eager.boneWorlds();  // worked out now, as an eager update would
      // The lazy one is read only now and then: the frames between are never worked out.
      if (frame % 3 == 0) ExpectSameReads(lazy, eager, where, frame % 2 == 0 ? frame : -1);
    }
  }
  lazy.PoseAndUpdate(nullptr, 0);
  eager.SetToSetupPose();
  eager.UpdateWorldTransform();
  ExpectSameReads(lazy, eager, "setup pose");
}

INSTANTIATE_TEST_SUITE_P(GameRigs, LazyPose,
                         ::testing::Values("test_rig.json", "boss_1.json", "enemy_A.json", "dog.json"));

TEST(LazyPoseStaleness, ChangesWithoutAnUpdateLeaveTheBonesWhereTheLastUpdatePutThem) {
  const auto data = Rig("boss_1.json");
  ASSERT_TRUE(data);
  ASSERT_GE(data->clips.size(), 2u);
  ASSERT_GE(data->bones.size(), 3u);
  const eng::AnimationClip& first = data->clips[0];
  const eng::AnimationClip& second = data->clips[1];

  eng::Skeleton reference(data);
  reference.ApplyClip(first, first.duration * 0.5f);
  reference.UpdateWorldTransform();
  const std::vector<eng::Affine> updated(reference.boneWorlds().begin(), reference.boneWorlds().end());

  // Asked lazily and never read before everything it was worked out from changes.
  eng::Skeleton lazy(data);
  lazy.PoseAndUpdate(&first, first.duration * 0.5f);
  lazy.SetBoneLocalPosition(2, {3, 4});
  lazy.ApplyClip(second, second.duration * 0.25f);
  lazy.SetBoneWorld(1, eng::Affine::Translation({-2, 1}));
  EXPECT_TRUE(SameBits(lazy.boneWorlds(), updated));
  lazy.SetToSetupPose();
  EXPECT_TRUE(SameBits(lazy.boneWorlds(), updated));

  // An update then takes in every change made since.
  lazy.UpdateWorldTransform();
  eng::Skeleton now(data);
  now.SetToSetupPose();
  now.SetBoneLocalPosition(2, {3, 4});
  now.SetBoneWorld(1, eng::Affine::Translation({-2, 1}));
  now.UpdateWorldTransform();
  EXPECT_TRUE(SameBits(lazy.boneWorlds(), now.boneWorlds()));
  EXPECT_FALSE(SameBits(lazy.boneWorlds(), updated));
}

}  // namespace
