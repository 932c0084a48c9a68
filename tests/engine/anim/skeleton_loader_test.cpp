// Rig files: the test rig loads with the clips the game relies on; a bad file is refused whole,
// naming the file and the field; the cache shares loaded rigs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_cache.h"
#include "engine/anim/skeleton_loader.h"
#include "engine/core/log.h"

namespace {

namespace fs = std::filesystem;

// Puts the text in an "anim" folder under the test output directory and returns the full path. A
// file already there under that name is emptied and rewritten, which the cache test relies on when
// it replaces a broken rig with a good one at the same path.
std::string WriteFile(const std::string& name, const std::string& text) {
  const fs::path dir = fs::path(WB_TEST_OUTPUT_DIR) / "anim";
  fs::create_directories(dir);
  const fs::path path = dir / name;
  // The stream is a temporary that closes at the end of this statement, so the whole text is on
  // disk before a loader opens the path.
  std::ofstream(path) << text;
  return path.string();
}

// A valid rig that each bad case below breaks in one place.
const char* const kGoodRig = R"({
  "bones": [ {"name": "root"}, {"name": "arm", "parent": "root", "length": 0.5, "x": 0.1} ],
  "slots": [ {"name": "arm", "bone": "arm", "attachment": "limb",
              "attachments": {"limb": {"type": "capsule", "radius": 0.05}}} ],
  "clips": { "swing": { "duration": 1.0,
                        "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
                        "events": [{"time": 0.5, "name": "attack"}] } }
})";

// Works on its own copy and changes only the first match, so `from` must be long enough to pick
// the right spot: "bones": [ finds the bone list, "bones": {"arm" the clip's tracks. If nothing
// matches, the expectation fails, since an unchanged rig would be a good one and its case would
// prove nothing.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(SkeletonLoader, TestRigHasTheClipsAndPointsTheGameUses) {
  auto data = eng::SkeletonCache::Load("skeletons/test_rig.json");
  ASSERT_TRUE(data);
  struct ClipRow {
    const char* name;
    float duration;
  };
  constexpr ClipRow kClips[] = {{"idle", 1.2f}, {"walk", 0.6f}, {"attack1", 0.5f}, {"die", 1.0f}};
  for (const auto& row : kClips) {
    const eng::AnimationClip* clip = data->FindClip(row.name);
    ASSERT_NE(clip, nullptr) << row.name;
    EXPECT_FLOAT_EQ(clip->duration, row.duration) << row.name;
  }
  const eng::AnimationClip& attack = *data->FindClip("attack1");
  // Stops the test here on a wrong count, because the lines below index both events.
  ASSERT_EQ(attack.events.size(), 2u);
  EXPECT_EQ(attack.events[0].name, "attack");
  EXPECT_EQ(attack.events[1].name, "chuyen");
  // Compared as a share of the clip, not in seconds: with a duration of 0.5 the event must lie
  // between 0.325 and 0.375.
  EXPECT_NEAR(attack.events[1].time / attack.duration, 0.7f, 0.05f);

  // No clip is applied, so the heights below are measured on the pose a newly built skeleton
  // already has.
  eng::Skeleton skeleton(data);
  EXPECT_GE(skeleton.FindPoint("attack"), 0);
  EXPECT_GE(skeleton.FindPoint("attack1"), 0);
  // 1.7 units tall with the root at the feet: the head's top and the shins' ends.
  const int head = skeleton.FindBone("head");
  const eng::BonePose headPose = skeleton.bonePose(head);
  // The bone itself must sit at a height of about 1.38, as 1.38 + 0.32 = 1.7.
  EXPECT_NEAR(headPose.position.y + 0.32f, 1.7f, 0.03f);
  for (const char* shin : {"shin_front", "shin_back"}) {
    const eng::BonePose p = skeleton.bonePose(skeleton.FindBone(shin));
    // The far end of a bone is its start plus its length along its rotation. A shin turned to -90
    // degrees ends its full length below its start, and that end must come out between 0.02 and
    // 0.08.
    EXPECT_NEAR(p.position.y + p.length * std::sin(p.rotation * eng::kDegToRad), 0.05f, 0.03f) << shin;
  }
}

TEST(SkeletonLoader, ReadsValuesAndAppliesTheDataScale) {
  // The inner call adds the skeleton block ahead of the first "bones", the top-level one. The
  // outer call matches the event, the closing brace being part of the search text.
  const std::string text = Replace(Replace(kGoodRig, R"("bones")", R"("skeleton": {"name": "big", "scale": 2}, "bones")"),
                                   R"("name": "attack"})", R"("name": "attack", "int": 3, "float": 0.25, "string": "hi"})");
  auto r = eng::SkeletonLoader::Parse(text, "big.json");
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r.data->name, "big");
  EXPECT_FLOAT_EQ(r.data->scale, 2);
  // Positions, lengths and radii are all multiplied by the scale of 2: x 0.1 becomes 0.2, length
  // 0.5 becomes 1.0 and, further down, radius 0.05 becomes 0.1.
  EXPECT_FLOAT_EQ(r.data->bones[1].x, 0.2f);
  EXPECT_FLOAT_EQ(r.data->bones[1].length, 1.0f);
  const eng::Attachment& limb = r.data->slots[0].attachments[0];
  EXPECT_FLOAT_EQ(limb.radius, 0.1f);
  EXPECT_EQ(limb.b, (eng::Vec2{1.0f, 0}));  // a limb without "to" runs along its bone
  const eng::AnimationEvent& e = r.data->clips[0].events[0];
  EXPECT_EQ(e.intValue, 3);
  EXPECT_FLOAT_EQ(e.floatValue, 0.25f);
  EXPECT_EQ(e.stringValue, "hi");
}

// One refused rig. The file name also becomes the test's name, so it must be unique up to its
// first dot.
struct BadFile {
  const char* file;
  std::string text;
  const char* field;    // must appear in the message
  const char* problem;  // and so must this
};

// GoogleTest finds this through the argument's namespace, so it must stay beside BadFile; without
// it a failing case would be printed as raw bytes.
void PrintTo(const BadFile& b, std::ostream* os) { *os << b.file; }

class SkeletonLoaderRefuses : public ::testing::TestWithParam<BadFile> {};

// Loads from disk rather than from a string, so the file name in the message has to come from the
// path. The checks don't stop at the first miss, so one run shows everything a message lacks.
TEST_P(SkeletonLoaderRefuses, NamingTheFileAndTheField) {
  const BadFile& bad = GetParam();
  const std::string path = WriteFile(bad.file, bad.text);
  const eng::SkeletonLoadResult r = eng::SkeletonLoader::LoadFile(path);
  EXPECT_FALSE(r);
  EXPECT_EQ(r.data, nullptr);
  EXPECT_NE(r.error.find(bad.file), std::string::npos) << r.error;
  EXPECT_NE(r.error.find(bad.field), std::string::npos) << r.error;
  EXPECT_NE(r.error.find(bad.problem), std::string::npos) << r.error;
}

// Fields are written as paths from the document's root with indexes from 0, so the arm, second in
// the list, is bones[1]. In the multiplied scales each 9 stands on a different bone, and the
// refusal must name bones[4], where the fourth one brings the product over both axes to 9 * 9 * 9
// * 9 = 6561.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, SkeletonLoaderRefuses,
    ::testing::Values(
        BadFile{"unknown_slot_bone.json", Replace(kGoodRig, R"("bone": "arm")", R"("bone": "forearm")"),
                "slots[0].bone", "unknown bone \"forearm\""},
        BadFile{"unknown_parent.json", Replace(kGoodRig, R"("parent": "root")", R"("parent": "spine")"),
                "bones[1].parent", "unknown bone \"spine\""},
        BadFile{"unknown_clip_bone.json", Replace(kGoodRig, R"("bones": {"arm")", R"("bones": {"leg")"),
                "clips.swing.bones.leg", "unknown bone"},
        BadFile{"zero_length.json", Replace(kGoodRig, R"("duration": 1.0)", R"("duration": 0)"),
                "clips.swing.duration", "zero length"},
        BadFile{"event_outside.json", Replace(kGoodRig, R"("time": 0.5)", R"("time": 1.5)"),
                "clips.swing.events[0].time", "outside the clip"},
        BadFile{"key_outside.json", Replace(kGoodRig, R"({"time": 1, "angle": 90})", R"({"time": 2, "angle": 90})"),
                "clips.swing.bones.arm.rotate[1].time", "outside the clip"},
        BadFile{"broken.json", std::string(kGoodRig).substr(0, 60), "JSON", "malformed JSON"},
        BadFile{"wrong_type.json", Replace(kGoodRig, R"("x": 0.1)", R"("x": "0.1")"), "bones[1].x",
                "expected a number"},
        BadFile{"misspelt_field.json", Replace(kGoodRig, R"("x": 0.1)", R"("rotaton": 10)"), "bones[1].rotaton",
                "unknown field"},
        BadFile{"unknown_attachment.json", Replace(kGoodRig, R"("attachment": "limb")", R"("attachment": "leg")"),
                "slots[0].attachment", "unknown attachment"},
        BadFile{"bad_type.json", Replace(kGoodRig, R"("type": "capsule")", R"("type": "mesh")"),
                "slots[0].attachments.limb.type", "unknown attachment type"},
        BadFile{"not_an_object.json", "[1, 2, 3]", "(document)", "expected an object"},
        // Numbers past float's range, or so large that the physics would get infinities.
        BadFile{"beyond_float.json", Replace(kGoodRig, R"("x": 0.1)", R"("y": 3.5e38)"), "bones[1].y", "out of range"},
        BadFile{"huge_radius.json", Replace(kGoodRig, R"("radius": 0.05)", R"("radius": 1e30)"),
                "slots[0].attachments.limb.radius", "out of range"},
        BadFile{"huge_scale.json", Replace(kGoodRig, R"("bones": [)", R"("skeleton": {"scale": 1e30}, "bones": [)"),
                "skeleton.scale", "out of range"},
        BadFile{"scale_that_grows_sizes.json", Replace(kGoodRig, R"("bones": [)", R"("skeleton": {"scale": 50}, "bones": [)"),
                "skeleton.scale", "out of range"},
        BadFile{"huge_bone_scale.json", Replace(kGoodRig, R"("x": 0.1)", R"("scaleX": 1e6)"), "bones[1].scaleX",
                "out of range"},
        BadFile{"scales_multiplied.json",
                Replace(kGoodRig, R"({"name": "arm", "parent": "root", "length": 0.5, "x": 0.1})",
                        R"({"name": "a", "parent": "root", "scaleX": 9}, {"name": "b", "parent": "a", "scaleX": 9},
                           {"name": "c", "parent": "b", "scaleY": 9}, {"name": "d", "parent": "c", "scaleY": 9},
                           {"name": "arm", "parent": "d", "length": 0.5})"),
                "bones[4]", "multiply past"},
        BadFile{"huge_scale_key.json", Replace(kGoodRig, R"("rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}])",
                                               R"("scale": [{"time": 0, "x": 1e5}])"),
                "clips.swing.bones.arm.scale[0]", "out of range"}),
    [](const ::testing::TestParamInfo<BadFile>& param) {
      std::string name = param.param.file;
      // Test names may hold only letters, digits and underscores, so the extension is cut:
      // "zero_length.json" runs as "zero_length".
      return name.substr(0, name.find('.'));
    });

// The malformed-JSON case must say so in its own words, with nothing half loaded.
TEST(SkeletonLoader, BrokenJsonIsReportedAsMalformed) {
  const auto r = eng::SkeletonLoader::Parse(R"({"bones": [ {"name": "root"} )", "cut.json");
  EXPECT_FALSE(r);
  // Searching backwards from position 0 can match only at the very start, so the message must
  // begin with this text, not merely contain it.
  EXPECT_EQ(r.error.rfind("cut.json: malformed JSON", 0), 0u) << r.error;
  // A number past what a double holds is a parse fault of its own kind in the JSON library.
  const auto big = eng::SkeletonLoader::Parse(R"({"bones": [1e999999]})", "big.json");
  EXPECT_FALSE(big);
  EXPECT_EQ(big.error.rfind("big.json: malformed JSON", 0), 0u) << big.error;
}

TEST(SkeletonCache, SharesLoadedRigsAndDoesNotKeepRefusals) {
  // The cache is shared by the whole test program; rigs loaded by earlier tests would upset the
  // counts below.
  eng::SkeletonCache::Clear();
  auto a = eng::SkeletonCache::Load("skeletons/test_rig.json");
  auto b = eng::SkeletonCache::Load("skeletons/test_rig.json");
  ASSERT_TRUE(a);
  // Both pointers are still held here, so equal addresses mean one shared rig and not memory used
  // again.
  EXPECT_EQ(a.get(), b.get());
  EXPECT_EQ(eng::SkeletonCache::size(), 1u);

  const std::string path = WriteFile("fixed_later.json", "{ nope");
  {
    // Load returns only a null pointer on failure, so the reason has to be looked for in the log;
    // TryLoad, below, hands it back in its result.
    eng::log::Capture capture;
    EXPECT_EQ(eng::SkeletonCache::Load(path), nullptr);
    EXPECT_TRUE(capture.Contains("fixed_later.json")) << capture.text();
  }
  WriteFile("fixed_later.json", kGoodRig);
  // Same path, now with good text: a remembered refusal would still give null.
  EXPECT_NE(eng::SkeletonCache::Load(path), nullptr);
  // The test rig and the repaired file; the refused attempt added no entry of its own.
  EXPECT_EQ(eng::SkeletonCache::size(), 2u);

  const auto missing = eng::SkeletonCache::TryLoad("skeletons/no_such_rig.json");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error.find("no_such_rig.json: cannot be read"), std::string::npos) << missing.error;
}

// A relative path found once is found again without resolving it, but only under the same root.
TEST(SkeletonCache, ARelativePathFollowsANewAssetRoot) {
  // A copy, because the root is shared state that must be put back for later tests.
  const std::string oldRoot = eng::SkeletonCache::assetRoot();
  eng::SkeletonCache::Clear();
  // Makes the relative path known under the old root first, which is what the later load could
  // wrongly reuse. Being ahead of the root change, a failure here also leaves the root as it was.
  ASSERT_TRUE(eng::SkeletonCache::Load("skeletons/test_rig.json"));
  const std::string other = std::string(WB_TEST_OUTPUT_DIR) + "/other_assets";
  fs::create_directories(other + "/skeletons");
  {
    // Broken on purpose: under the new root the same relative path must fail, while a rig
    // remembered from the old root would load.
    std::ofstream(other + "/skeletons/test_rig.json") << "{ nope";
  }
  eng::SkeletonCache::SetAssetRoot(other);
  {
    eng::log::Capture capture;
    EXPECT_EQ(eng::SkeletonCache::Load("skeletons/test_rig.json"), nullptr);
    // The logged path shows which root was really used.
    EXPECT_TRUE(capture.Contains(other)) << capture.text();
  }
  // The checks since the change don't end the test early, so this line is reached even when one of
  // them fails.
  eng::SkeletonCache::SetAssetRoot(oldRoot);
  EXPECT_TRUE(eng::SkeletonCache::Load("skeletons/test_rig.json"));
}

}  // namespace
