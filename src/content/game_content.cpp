/*
 * Fills the engine at start-up in two steps: RegisterContent hands over templates, sprites and
 * scenes, and CreatePersistentObjects then puts the long-lived objects in place. The audio object
 * is instantiated from a loaded template, so registration has to come first. The region drawer set
 * in between is a hook that skeleton rigs call later, at draw time.
 */
#include "content/game_content.h"

#include "content/art/register_sprites.h"
#include "content/backgrounds/register_backgrounds.h"
#include "content/enemies/register_enemies.h"
#include "content/player/fighter_templates.h"
#include "content/pickups/register_pickups.h"
#include "content/scenes/gameplay_scene.h"
#include "content/scenes/menu_scenes.h"
#include "content/scenes/options_scene.h"
#include "content/scenes/shop_scene.h"
#include "content/sounds/audio_object_template.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "engine/core/painter.h"
#include "engine/ui/sprite_atlas.h"
#include "game/ads/ads_video_controller.h"
#include "game/state/save_game_controller.h"

namespace content {

void RegisterContent(eng::Engine& engine) {
  RegisterAudioTemplate(engine);
  RegisterSprites(eng::SpriteAtlas::Get(engine));
  RegisterBackgrounds(engine);
  RegisterEnemies(engine);
  RegisterFighterTemplates(engine);
  // Region attachments of every rig (weapons, enemy weapon looks) come from the sprite atlas.
  eng::SkeletonAnimation::SetRegionDrawer([](eng::Painter& p, std::string_view sprite, eng::Rect box, eng::Color tint) {
    p.Push();
    // Draw is given a size but no position, so the origin moves to the box's centre first; Push
    // and Pop keep the shift and the tint from reaching later drawing.
    p.Translate({box.x + box.w / 2, box.y + box.h / 2});
    p.MultiplyTint(tint);
    eng::SpriteAtlas::Get().Draw(p, sprite, {box.w, box.h});
    p.Pop();
  });
  RegisterMenuScenes(engine);
  RegisterGamePlayScene(engine);
  RegisterShopScene(engine);
  RegisterOptionsScene(engine);
  // Last: the drawn drops with their behaviour replace any plain stand-ins under the same paths.
  RegisterPickups(engine);
}

void CreatePersistentObjects(eng::Engine& engine) {
  {
    eng::Engine::BuildScope scope(engine);
    auto& save = engine.CreateObject("SaveGameController");
    save.AddComponent<game::SaveGameController>();
  }
  // When the template does not load, the audio object is left out and start-up carries on.
  if (const auto* audio = engine.resources().Load(kAudioTemplatePath)) engine.Instantiate(*audio);
  engine.CreateObject("AdsVideoController").AddComponent<game::AdsVideoController>();
}

}  // namespace content
