// What a skeleton shows and where: flip, attachments (regions through the atlas hook), tint and
// alpha, the ghost trail, and bones driven from outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_loader.h"
#include "engine/core/canvas.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/painter.h"

namespace {

class RecordingCanvas : public eng::Canvas {
 public:
  std::vector<eng::Vertex> vertices;
  eng::Vec2 size() const override { return {1000, 1000}; }
  void Triangles(std::span<const eng::Vertex> v) override { vertices.insert(vertices.end(), v.begin(), v.end()); }
  void Text(std::string_view, eng::Vec2, float, eng::Color, eng::TextAlign, bool, float) override {}
  eng::Vec2 MeasureText(std::string_view, float, bool) override { return {}; }
};

/// Draws as the renderer does: the painter already at the object's world transform (units in,
/// units out, so vertex positions are world positions).
std::vector<eng::Vertex> DrawnVertices(eng::SkeletonAnimation& anim) {
  RecordingCanvas canvas;
  {
    eng::Painter painter(canvas, eng::Affine{});
    painter.Apply(anim.ObjectToWorld());
    anim.Draw(painter);
  }
  return canvas.vertices;
}

// One arm with a capsule, a region choice and a point at its tip; "raise" keys a red colour and
// switches to the region half-way.
const char* const kArmRig = R"({
  "skeleton": {"name": "arm"},
  "bones": [ {"name": "root"}, {"name": "arm", "parent": "root", "x": 0.5, "length": 1} ],
  "slots": [
    {"name": "arm", "bone": "arm", "attachment": "limb", "attachments": {
      "limb": {"type": "capsule", "radius": 0.1},
      "plate": {"type": "region", "sprite": "shield", "x": 0.5, "width": 0.4, "height": 0.2}}},
    {"name": "tip", "bone": "arm", "attachments": {"attack": {"type": "point", "x": 1}}}
  ],
  "clips": {
    "raise": { "duration": 1,
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 90}]}},
      "slots": {"arm": {"color": [{"time": 0, "color": "ff0000"}],
                        "attachment": [{"time": 0.5, "name": "plate"}]}} }
  }
})";

std::shared_ptr<const eng::SkeletonData> ArmRig() {
  static auto data = eng::SkeletonLoader::Parse(kArmRig, "arm.json").data;
  return data;
}

void ExpectNear(eng::Vec2 a, eng::Vec2 b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
}

void ExpectColor(eng::Color a, eng::Color b) {
  EXPECT_NEAR(a.r, b.r, 1e-5f);
  EXPECT_NEAR(a.g, b.g, 1e-5f);
  EXPECT_NEAR(a.b, b.b, 1e-5f);
  EXPECT_NEAR(a.a, b.a, 1e-5f);
}

struct RegionCall {
  std::string sprite;
  eng::Rect box;
  eng::Color tint;
};

class SkeletonLook : public ::testing::Test {
 protected:
  ~SkeletonLook() override { eng::SkeletonAnimation::SetRegionDrawer({}); }
  eng::SkeletonAnimation& Make(const char* name, std::shared_ptr<const eng::SkeletonData> data) {
    return engine.CreateObject(name).AddComponent<eng::SkeletonAnimation>(std::move(data));
  }
  void RecordRegions() {
    eng::SkeletonAnimation::SetRegionDrawer(
        [this](eng::Painter&, std::string_view sprite, eng::Rect box, eng::Color tint) {
          regions.push_back({std::string(sprite), box, tint});
        });
  }
  eng::Engine engine;
  std::vector<RegionCall> regions;
};

TEST_F(SkeletonLook, FlipMirrorsChildPointsAndBonesAboutTheRoot) {
  auto& plain = engine.CreateObject("plain").AddComponent<eng::SkeletonAnimation>("skeletons/test_rig.json");
  auto& flipped = engine.CreateObject("flipped").AddComponent<eng::SkeletonAnimation>("skeletons/test_rig.json");
  ASSERT_TRUE(plain.hasSkeleton());
  for (auto* a : {&plain, &flipped}) {
    a->transform().setPosition({3, -2.3f});
    a->SetAnimation(0, "attack1", false);
  }
  const int forearm = plain.skeleton().FindBone("forearm_front");
  for (int frame = 0; frame < 20; ++frame) {
    if (frame == 0) flipped.setFlipX(true);
    for (const char* point : {"attack", "attack1", "head"}) {
      const eng::Vec2 p = *plain.WorldPoint(point);
      ExpectNear(*flipped.WorldPoint(point), {6 - p.x, p.y});
    }
    const eng::BonePose a = plain.BoneWorld(forearm), b = flipped.BoneWorld(forearm);
    ExpectNear(b.position, {6 - a.position.x, a.position.y});
    EXPECT_NEAR(std::remainder(a.rotation + b.rotation - 180.0f, 360.0f), 0.0f, 1e-3f);
    EXPECT_LT(b.scale.y, 0);  // the mirrored bone is left-handed
    engine.Step(1 / 60.f);
  }
  EXPECT_TRUE(flipped.flipX());
  EXPECT_FALSE(plain.WorldPoint("no_such_point").has_value());
}

TEST_F(SkeletonLook, SlotAttachmentsChangeByNameAndRegionsGoThroughTheAtlasHook) {
  auto& arm = Make("arm", ArmRig());
  RecordRegions();
  EXPECT_EQ(arm.attachmentName("arm"), "limb");
  const std::size_t limbVertices = DrawnVertices(arm).size();
  EXPECT_GT(limbVertices, 0u);
  EXPECT_TRUE(regions.empty());

  EXPECT_TRUE(arm.SetAttachment("arm", "plate"));
  EXPECT_EQ(arm.attachmentName("arm"), "plate");
  EXPECT_TRUE(DrawnVertices(arm).empty());  // the hook drew it
  ASSERT_EQ(regions.size(), 1u);
  EXPECT_EQ(regions[0].sprite, "shield");
  EXPECT_EQ(regions[0].box, (eng::Rect{-0.2f, -0.1f, 0.4f, 0.2f}));

  {
    eng::log::Capture capture;
    EXPECT_FALSE(arm.SetAttachment("arm", "wing"));
    EXPECT_TRUE(capture.Contains("wing"));
  }
  EXPECT_EQ(arm.attachmentName("arm"), "plate");
  EXPECT_FALSE(arm.SetAttachment("leg", "limb"));

  EXPECT_TRUE(arm.SetAttachment("arm", ""));
  EXPECT_EQ(arm.attachmentName("arm"), "");
  regions.clear();
  EXPECT_TRUE(DrawnVertices(arm).empty());
  EXPECT_TRUE(regions.empty());

  // A weapon skin builds its region every frame: the last one shows.
  for (int i = 0; i < 3; ++i) arm.SetRegionAttachment("arm", i == 2 ? "axe_2" : "axe_1", 0.5f, 0.3f);
  DrawnVertices(arm);
  ASSERT_EQ(regions.size(), 1u);
  EXPECT_EQ(regions[0].sprite, "axe_2");
  EXPECT_EQ(regions[0].box, (eng::Rect{-0.25f, -0.15f, 0.5f, 0.3f}));
  EXPECT_EQ(arm.attachmentName("arm"), "axe_2");

  // A region shared by many skeletons shows as it is; a region of the slot's own after it
  // replaces it, leaving the shared one untouched.
  eng::Attachment shared;
  shared.kind = eng::AttachmentKind::Region;
  shared.name = shared.sprite = "enemy_weapon_long_name";
  shared.size = {0.6f, 0.2f};
  const int slot = arm.FindSlot("arm");
  arm.skeleton().SetSharedAttachment(slot, shared);
  EXPECT_EQ(arm.skeleton().slotAttachment(slot), &shared);
  regions.clear();
  DrawnVertices(arm);
  ASSERT_EQ(regions.size(), 1u);
  EXPECT_EQ(regions[0].sprite, "enemy_weapon_long_name");
  EXPECT_EQ(regions[0].box, (eng::Rect{-0.3f, -0.1f, 0.6f, 0.2f}));
  arm.SetRegionAttachment("arm", "axe_1", 0.5f, 0.3f);
  EXPECT_EQ(arm.attachmentName("arm"), "axe_1");
  EXPECT_EQ(shared.sprite, "enemy_weapon_long_name");
  EXPECT_EQ(shared.size, (eng::Vec2{0.6f, 0.2f}));

  // Without an atlas hook a region is a plain rectangle.
  eng::SkeletonAnimation::SetRegionDrawer({});
  EXPECT_EQ(DrawnVertices(arm).size(), 6u);
}

TEST_F(SkeletonLook, AnAttachmentSetFromOutsideWinsOverTheClipUntilCleared) {
  auto& arm = Make("arm", ArmRig());
  arm.SetAnimation(0, "raise", false);
  engine.RunFor(0.4f);
  EXPECT_EQ(arm.attachmentName("arm"), "limb");
  engine.RunFor(0.2f);
  EXPECT_EQ(arm.attachmentName("arm"), "plate");  // the clip's key at 0.5
  arm.SetAttachment("arm", "limb");
  engine.RunFor(0.2f);
  EXPECT_EQ(arm.attachmentName("arm"), "limb");
  arm.ClearAttachment("arm");
  EXPECT_EQ(arm.attachmentName("arm"), "plate");
  arm.SetAnimation(0, "raise", false, true);
  engine.Step(1 / 60.f);
  EXPECT_EQ(arm.attachmentName("arm"), "limb");  // before the key the slot shows its own
}

TEST_F(SkeletonLook, SkeletonColourAlphaAndSlotTintMultiply) {
  auto& arm = Make("arm", ArmRig());
  auto colours = [&] {
    std::vector<eng::Color> out;
    for (const auto& v : DrawnVertices(arm))
      if (std::find(out.begin(), out.end(), v.color) == out.end()) out.push_back(v.color);
    return out;
  };
  EXPECT_EQ(colours(), (std::vector<eng::Color>{eng::Color::White()}));

  ASSERT_TRUE(arm.SetSlotColor("arm", eng::Color(1, 0.6f, 0)));
  arm.setColor({0.5f, 0.5f, 0.5f, 1});
  arm.setAlpha(0.5f);
  EXPECT_FLOAT_EQ(arm.alpha(), 0.5f);
  auto c = colours();
  ASSERT_EQ(c.size(), 1u);
  ExpectColor(c[0], {0.5f, 0.3f, 0, 0.5f});

  // The clip's colour key replaces the slot's own colour; the tint still multiplies it.
  arm.SetAnimation(0, "raise", true);
  engine.Step(1 / 60.f);
  c = colours();
  ASSERT_EQ(c.size(), 1u);
  ExpectColor(c[0], {0.5f, 0, 0, 0.5f});

  arm.flash = 1;  // a hit flash: white, alpha kept
  c = colours();
  ASSERT_EQ(c.size(), 1u);
  ExpectColor(c[0], {1, 1, 1, 0.5f});
  arm.flashColor = {1, 0.9f, 0.8f, 1};
  arm.flash = 2.5f;  // held at full, towards its own colour
  c = colours();
  ASSERT_EQ(c.size(), 1u);
  ExpectColor(c[0], {1, 0.9f, 0.8f, 0.5f});
  arm.flash = 0;

  arm.setAlpha(0);
  EXPECT_TRUE(DrawnVertices(arm).empty());
  EXPECT_FALSE(arm.SetSlotColor("wing", eng::Color::Black()));
}

TEST_F(SkeletonLook, GhostTrailFollowsThePastPosesAndFadesWhenSwitchedOff) {
  auto& fighter = engine.CreateObject("fighter").AddComponent<eng::SkeletonAnimation>("skeletons/test_rig.json");
  fighter.SetAnimation(0, "walk", true);
  auto minX = [](const std::vector<eng::Vertex>& v) {
    float m = 1e9f;
    for (const auto& x : v) m = std::min(m, x.position.x);
    return m;
  };
  auto slide = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
      fighter.transform().Translate({7.5f / 60, 0});  // the slide's speed
      engine.Step(1 / 60.f);
    }
  };
  slide(0.1f);
  const std::size_t plain = DrawnVertices(fighter).size();
  EXPECT_GT(minX(DrawnVertices(fighter)), fighter.transform().position().x - 0.6f);

  fighter.setGhosting(true);
  EXPECT_TRUE(fighter.ghosting());
  slide(0.5f);
  EXPECT_EQ(fighter.ghostsShown(), fighter.ghostCount);
  const auto trail = DrawnVertices(fighter);
  EXPECT_GT(trail.size(), plain);
  // The oldest ghost stands where the fighter was about ghostCount x ghostInterval ago.
  float ghostLeft = 1e9f, maxGhostAlpha = 0;
  for (const auto& v : trail)
    if (v.color.b > 0.99f && v.color.r < 0.6f) {  // the ghost colour
      ghostLeft = std::min(ghostLeft, v.position.x);
      maxGhostAlpha = std::max(maxGhostAlpha, v.color.a);
    }
  const float body = fighter.transform().position().x;
  EXPECT_LT(ghostLeft, body - 7.5f * 0.15f);
  EXPECT_LE(maxGhostAlpha, fighter.ghostColor.a + 1e-5f);

  fighter.setGhosting(false);
  slide(0.1f);
  EXPECT_GT(fighter.ghostsShown(), 0);  // the last copies fade rather than pop
  EXPECT_LT(fighter.ghostsShown(), fighter.ghostCount);
  slide(0.3f);
  EXPECT_EQ(fighter.ghostsShown(), 0);
  EXPECT_EQ(DrawnVertices(fighter).size(), plain);
}

// A hit's freeze holds only the drawing: the clip's time, its points and its events go on.
TEST_F(SkeletonLook, AHeldPoseFreezesTheDrawingWhileTheClipPlaysOn) {
  auto& fighter = engine.CreateObject("fighter").AddComponent<eng::SkeletonAnimation>("skeletons/test_rig.json");
  auto& twin = engine.CreateObject("twin").AddComponent<eng::SkeletonAnimation>("skeletons/test_rig.json");
  int fighterEvents = 0, twinEvents = 0;
  fighter.EventFired.Subscribe([&](const eng::TrackEntry&, const eng::AnimationEvent&) { ++fighterEvents; });
  twin.EventFired.Subscribe([&](const eng::TrackEntry&, const eng::AnimationEvent&) { ++twinEvents; });
  fighter.SetAnimation(0, "attack1", false);
  twin.SetAnimation(0, "attack1", false);
  for (int i = 0; i < 6; ++i) engine.Step(1 / 60.f);
  const auto frozen = DrawnVertices(fighter);
  fighter.HoldPose(0.1f);
  EXPECT_TRUE(fighter.holdingPose());
  for (int i = 0; i < 4; ++i) engine.Step(1 / 60.f);
  const auto held = DrawnVertices(fighter);
  ASSERT_EQ(held.size(), frozen.size());
  for (std::size_t i = 0; i < held.size(); ++i) ExpectNear(held[i].position, frozen[i].position);
  // Underneath, it is where its twin is.
  EXPECT_FLOAT_EQ(fighter.animationTime(), twin.animationTime());
  ExpectNear(*fighter.WorldPoint("attack"), *twin.WorldPoint("attack") - twin.transform().position());
  for (int i = 0; i < 4; ++i) engine.Step(1 / 60.f);
  EXPECT_FALSE(fighter.holdingPose());
  const auto released = DrawnVertices(fighter), twinNow = DrawnVertices(twin);
  ASSERT_EQ(released.size(), twinNow.size());
  for (std::size_t i = 0; i < released.size(); ++i) ExpectNear(released[i].position, twinNow[i].position);
  for (int i = 0; i < 40; ++i) engine.Step(1 / 60.f);
  EXPECT_GT(fighterEvents, 0);
  EXPECT_EQ(fighterEvents, twinEvents);
}

// Look-alikes out of step: a looped walk is posed later by the phase, its passes keep the clip's
// own clock; a clip with events (an attack, looped or not) is posed on its own time.
TEST_F(SkeletonLook, ALoopPhaseShiftsTheLoopedPoseButNotItsEvents) {
  auto& a = engine.CreateObject("a").AddComponent<eng::SkeletonAnimation>("skeletons/test_rig.json");
  auto& b = engine.CreateObject("b").AddComponent<eng::SkeletonAnimation>("skeletons/test_rig.json");
  const float walk = b.skeletonData()->FindClip("walk")->duration;
  b.loopPhase = walk * 0.5f;
  int aPasses = 0, bPasses = 0;
  a.Complete.Subscribe([&](const eng::TrackEntry&) { ++aPasses; });
  b.Complete.Subscribe([&](const eng::TrackEntry&) { ++bPasses; });
  a.SetAnimation(0, "walk", true);
  b.SetAnimation(0, "walk", true);
  const int half = static_cast<int>(walk * 0.5f * 60 + 0.5f);
  for (int i = 0; i < half; ++i) engine.Step(1 / 60.f);
  const eng::Vec2 bNow = *b.WorldPoint("shin_front") - b.transform().position();
  for (int i = 0; i < half; ++i) engine.Step(1 / 60.f);
  // b at the half pass showed what a shows a full pass in.
  ExpectNear(*a.WorldPoint("shin_front") - a.transform().position(), bNow, 1e-3f);
  for (int i = 0; i < 200; ++i) engine.Step(1 / 60.f);
  EXPECT_GT(aPasses, 3);
  EXPECT_EQ(aPasses, bPasses);
  for (bool loop : {false, true}) {
    a.SetAnimation(0, "attack1", loop, true);
    b.SetAnimation(0, "attack1", loop, true);
    for (int i = 0; i < 10; ++i) engine.Step(1 / 60.f);
    ExpectNear(*a.WorldPoint("attack") - a.transform().position(), *b.WorldPoint("attack") - b.transform().position());
  }
}

TEST_F(SkeletonLook, BonesCanBeDrivenFromOutsideInWorldSpace) {
  auto& rig = engine.CreateObject("enemy").AddComponent<eng::SkeletonAnimation>("skeletons/test_rig.json");
  rig.transform().setPosition({5, -1});
  rig.SetAnimation(0, "idle", true);
  engine.Step(1 / 60.f);
  const int torso = rig.skeleton().FindBone("torso");
  const int head = rig.skeleton().FindBone("head");
  const eng::Vec2 animatedHead = rig.BoneWorld(head).position;

  for (bool flip : {false, true}) {
    rig.setFlipX(flip);
    rig.SetBoneWorld(torso, {2, 1}, 45);
    engine.RunFor(0.2f);  // the clip keeps playing; the override holds
    const eng::BonePose t = rig.BoneWorld(torso);
    ExpectNear(t.position, {2, 1});
    EXPECT_NEAR(t.rotation, 45, 1e-3f);
    EXPECT_NEAR(t.length, 0.44f, 0.02f);  // idle breathes the torso's scale a little
    // The head, a child, hangs at the torso's end.
    ExpectNear(rig.BoneWorld(head).position, eng::Vec2{2, 1} + eng::Rotate({t.length, 0}, 45), 1e-3f);
    rig.ClearBoneOverrides();
  }
  rig.setFlipX(false);
  rig.SetAnimation(0, "idle", true, true);
  engine.Step(1 / 60.f);
  ExpectNear(rig.BoneWorld(head).position, animatedHead, 1e-3f);

  // Scattering bones set a local position that lasts.
  rig.SetBoneLocalPosition(rig.skeleton().FindBone("hip"), {0.3f, 0.5f});
  engine.Step(1 / 60.f);
  ExpectNear(rig.BoneWorld(rig.skeleton().FindBone("hip")).position, {5.3f, -0.5f});
}

}  // namespace
