// The game's content handed to the engine: region attachments of rigs draw from the sprite atlas.
#include <gtest/gtest.h>

#include "content/game_content.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "engine/core/painter.h"
#include "engine/ui/recording_canvas.h"
#include "engine/ui/sprite_atlas.h"

namespace {

// Measures how many triangles one rig paints, first with the sprite atlas drawing its regions and
// then with the region drawer removed. The drawer is set on the class, not on one rig, so the
// atlas count has to be taken before it is cleared.
std::size_t TrianglesDrawn(eng::SkeletonAnimation& skeleton) {
  eng::RecordingCanvas canvas({1280, 720});
  eng::Painter painter(canvas, eng::Affine::Scaling({72, -72}));
  skeleton.Draw(painter);
  painter.Flush();
  return canvas.vertices().size() / 3;
}

TEST(GameContent, RigRegionsAreDrawnFromTheSpriteAtlas) {
  eng::Engine engine;
  content::RegisterContent(engine);
  ASSERT_TRUE(eng::SpriteAtlas::Get(engine).Has("weapon_4_5"));
  auto& skeleton = engine.CreateObject("rig").AddComponent<eng::SkeletonAnimation>("skeletons/test_rig.json");
  ASSERT_TRUE(skeleton.hasSkeleton());
  ASSERT_TRUE(skeleton.SetRegionAttachment("weapon", "weapon_4_5", 1.0f, 0.3f));
  const std::size_t withAtlas = TrianglesDrawn(skeleton);
  eng::SkeletonAnimation::SetRegionDrawer({});  // the plain rectangle: two triangles
  const std::size_t plain = TrianglesDrawn(skeleton);
  // Both draws use the same rig in the same pose, so the extra triangles come from the region
  // artwork alone.
  EXPECT_GT(withAtlas, plain + 20);
}

}  // namespace
