#include "content/game_content.h"

#include "content/art/register_sprites.h"
#include "content/backgrounds/register_backgrounds.h"
#include "content/scenes/shop_scene.h"
#include "content/sounds/audio_object_template.h"
#include "engine/core/engine.h"
#include "engine/ui/sprite_atlas.h"
#include "game/ads/ads_video_controller.h"
#include "game/state/save_game_controller.h"

namespace content {

void RegisterContent(eng::Engine& engine) {
  RegisterAudioTemplate(engine);
  RegisterSprites(eng::SpriteAtlas::Get(engine));
  RegisterBackgrounds(engine);
  RegisterShopScene(engine);
}

void CreatePersistentObjects(eng::Engine& engine) {
  {
    eng::Engine::BuildScope scope(engine);
    auto& save = engine.CreateObject("SaveGameController");
    save.AddComponent<game::SaveGameController>();
  }
  if (const auto* audio = engine.resources().Load(kAudioTemplatePath)) engine.Instantiate(*audio);
  engine.CreateObject("AdsVideoController").AddComponent<game::AdsVideoController>();
}

}  // namespace content
