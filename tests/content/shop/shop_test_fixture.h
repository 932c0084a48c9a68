#pragma once
// The real shop scene, loaded headless with every sprite and the audio object, and pressed the
// way a finger presses it (so locked colliders refuse the press).

#include <gtest/gtest.h>

#include <string>

#include "content/game_content.h"
#include "content/scenes/shop_scene.h"
#include "content/sounds/audio_object_template.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/clickable.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text_label.h"
#include "game/shop/shop_controller.h"
#include "game/state/game_manager.h"

namespace shop_test {

using game::GameManager;
using game::ShopController;
using GM = GameManager;
constexpr float kFrame = 1 / 60.0f;

class ShopFixture : public ::testing::Test {
 public:
  void SetUp() override {
    GM::ResetToInitialValues();
    eng::KeyValueStore::SetDefault(&store);
    eng::AudioService::Install(engine, std::make_unique<eng::SilentAudioBackend>());
    content::RegisterContent(engine);
  }
  void TearDown() override {
    eng::KeyValueStore::SetDefault(nullptr);
    GM::ResetToInitialValues();
  }

  /// Opens the shop with the state as the test set it, and runs its first frame.
  void Open(bool withAudio = true) {
    if (withAudio) engine.Instantiate(*engine.resources().Load(content::kAudioTemplatePath));
    ASSERT_TRUE(engine.LoadSceneNow(content::kShopScene));
    Frame();
    eng::GameObject* object = engine.Find("ShopController");
    ASSERT_NE(object, nullptr);
    shop = object->GetComponent<ShopController>();
    ASSERT_NE(shop, nullptr);
  }
  void Frame() { engine.Step(kFrame); }

  /// A finger press and lift on `object`; false when nothing there takes presses.
  bool Tap(eng::GameObject* object) {
    if (!object) return false;
    auto& input = eng::PointerInput::Get(engine);
    const bool pressed = input.PressObject(eng::PointerInput::kFirstButtonSlot, *object);
    input.ReleaseSlot(eng::PointerInput::kFirstButtonSlot);
    return pressed;
  }
  bool Tap(std::string_view name) { return Tap(engine.Find(name)); }
  bool TapWeaponRow(int w) { return Tap(shop->WeaponUp[static_cast<std::size_t>(w)]->parent()); }
  bool TapItemRow(int r) { return Tap(shop->ItemUp[static_cast<std::size_t>(r)]->parent()); }
  bool TapDialogUpgrade() { return Tap(shop->SystemUpgrade->FindChild("btnUpgrade")); }
  bool TapDialogClose() { return Tap(shop->SystemUpgrade->FindChild("btnClose")); }
  bool TapItemBuy() { return Tap(shop->SystemItem->FindChild("btnBuyItem")); }
  bool TapItemClose() { return Tap(shop->SystemItem->FindChild("btnClose")); }

  static std::string Text(const ShopController::LabelRef& label) { return label ? label->text : "<none>"; }
  static bool Shown(const ShopController::ObjectRef& object) { return object && object->activeInHierarchy(); }
  bool HandShown(int h) const { return Shown(shop->HandTutorial[static_cast<std::size_t>(h)]); }
  int HandsShown() const {
    int n = 0;
    for (int h = 0; h < 7; ++h) n += HandShown(h) ? 1 : 0;
    return n;
  }
  /// Click cues played so far (each leaves an "Audio: ..." object for the clip's length).
  std::size_t Clicks() const {
    std::size_t n = 0;
    for (const eng::GameObject* o : engine.objects())
      if (o->name().rfind("Audio: ", 0) == 0 && !o->isDestroying()) ++n;
    return n;
  }
  static int Level(int w) { return GM::levelUpgrade[static_cast<std::size_t>(w)]; }

  eng::Engine engine;
  eng::MemoryStore store;
  ShopController* shop = nullptr;
};

}  // namespace shop_test
