/*
 * Registers the tutorial hand and four scene builders by name, and builds the splash, loading and
 * main menu scenes; the map's builder is only registered here. A builder creates the camera first,
 * then the backdrop and the visible objects, and adds the components that run the scene. In the
 * menu, control goes both ways: the controller receives the objects it works on through its
 * fields, and the buttons call back through handles. The loading scene instead reads the stage and
 * campaign from GameManager's static state while it is being built, so both must be set before
 * then.
 */
#include "content/scenes/menu_scenes.h"

#include <array>
#include <string>

#include "content/scenes/options_scene.h"
#include "content/scenes/scene_kit.h"
#include "content/scenes/screen_backdrop.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/screen_focus.h"
#include "game/audio/audio_controller.h"
#include "game/menus/hand_controller.h"
#include "game/menus/loading_controller.h"
#include "game/menus/menu_controller.h"
#include "game/menus/scene_names.h"
#include "game/menus/shake_switch.h"
#include "game/menus/splash_loading.h"
#include "game/menus/stick_loading_controller.h"
#include "game/state/game_manager.h"

namespace content {

using namespace kit;
using eng::Color;
using eng::Vec2;

namespace {

// One tip per visit, chosen by the stage, so a player going through the campaign sees them all.
constexpr std::array<const char*, 6> kLoadingTips{
    "Tip: tap attack again as a blow lands to chain the combo",
    "Tip: buy and upgrade weapons in the shop with your coins",
    "Tip: skills recharge - the number on a button counts down",
    "Tip: coins left on the ground blink before they vanish",
    "Tip: a potion heals at once; the big one heals far more",
    "Tip: every tenth stage ends with a boss",
};

// Registered under kHandTutorialPath, which BuildMapScene loads into its controller's
// HandTutorial. The picture is a child, so turning the root swings the hand about the root's
// origin, not the picture's centre. At 130 degrees the fingertip's offset of 0.32 upward becomes
// about (-0.25, -0.21).
eng::GameObject& BuildHand(eng::Engine& e) {
  eng::GameObject& hand = e.CreateObject("HandTutorial");
  hand.AddComponent<game::HandController>();
  // The fingertip sits 0.32 above the object's origin, so a hand turned 130 degrees points
  // down-left at what lies just below and left of its spot.
  Picture(e, "hand", &hand, {0.07f, -0.26f}, "hand_pointer", {1.0f, 1.2f}, sorting::kTutorial);
  return hand;
}

}  // namespace

void RegisterMenuScenes(eng::Engine& engine) {
  engine.resources().Register(std::string(kHandTutorialPath), BuildHand);
  engine.scenes().Register(std::string(game::scenes::kLoadingSpash), BuildSplashScene);
  engine.scenes().Register(std::string(game::scenes::kMenu), BuildMenuScene);
  engine.scenes().Register(std::string(game::scenes::kSelectMap), BuildMapScene);
  engine.scenes().Register(std::string(game::scenes::kLoading), BuildLoadingScene);
}

// [SECTION] Splash ------------------------------------------------------------------------------

void BuildSplashScene(eng::Engine& e) {
  FixedCamera(e, palette::kSplashSky);
  Node(e, "Backdrop", nullptr, {}).AddComponent<ScreenBackdrop>(ScreenBackdrop::Look::Splash);
  eng::GameObject& logo = Node(e, "Logo", nullptr, {0, 0.4f});
  Picture(e, "emblem", &logo, {0, 0.5f}, "logo_emblem", {3.6f, 3.6f}, sorting::kUi);
  OutlinedLabel(e, "title", &logo, {0, -1.75f}, "WAVEBREAKER", 1.1f, sorting::kUi, palette::kGold);
  Label(e, "subtitle", &logo, {0, -2.75f}, "ten weapons · sixty stages · one fighter", 0.36f, sorting::kUi,
        Color::Hex(0xc8d4f0), false);
  // The scale sits on the parent, so emblem, title and subtitle grow together from 0.7 to 1.
  // OutBack runs slightly past 1 before it settles.
  logo.transform().setLocalScale({0.7f, 0.7f});
  eng::Tweens().Scale(logo, 1.0f, 1.2f, {.ease = eng::Ease::OutBack});
  Node(e, "SplashLoading", nullptr, {}).AddComponent<game::SplashLoading>();
}

// [SECTION] Loading -----------------------------------------------------------------------------

void BuildLoadingScene(eng::Engine& e) {
  using GM = game::GameManager;
  FixedCamera(e, palette::kLoadingSky);
  auto& backdrop = Node(e, "Backdrop", nullptr, {}).AddComponent<ScreenBackdrop>(ScreenBackdrop::Look::Loading);
  // Taken from the controller's constant, so a new loading time reaches the backdrop without an
  // edit here.
  backdrop.fillSeconds = game::LoadingController::kSeconds;

  eng::GameObject& figure = Node(e, "StickLoading", nullptr, {-0.3f, -2.35f});
  figure.transform().setLocalScale({1.35f, 1.35f});
  auto& anim = figure.AddComponent<eng::SkeletonAnimation>(kLoadingRunnerRig);
  anim.sortingLayer = sorting::kMap;
  // The entrance clip's name comes from the controller added to the same object below, so the rig
  // must hold an animation of that name. With the loop off it plays once.
  anim.startingAnimation = std::string(game::StickLoadingController::kEntrance);
  anim.startingLoop = false;
  figure.AddComponent<game::StickLoadingController>();

  // Endless is tested first, so it gets no HARD prefix even when isHard is set. Stage 12 of the
  // hard campaign reads "HARD STAGE 12".
  std::string what = GM::stage >= GM::kEndlessStage ? std::string("ENDLESS")
                                                    : (GM::isHard ? "HARD STAGE " : "STAGE ") + std::to_string(GM::stage);
  OutlinedLabel(e, "StageCaption", nullptr, {0, 3.4f}, what, 0.9f, sorting::kUi, palette::kGold);
  OutlinedLabel(e, "LoadingCaption", nullptr, {0, -3.45f}, "LOADING...", 0.45f, sorting::kUi, palette::kCream);
  // The remainder keeps the index inside the table: stage 1 shows entry 1, stage 5 entry 5, stage
  // 6 wraps to entry 0. Zero or less counts as stage 1, so no negative number reaches the unsigned
  // cast.
  const std::size_t tip = static_cast<std::size_t>(GM::stage > 0 ? GM::stage : 1) % kLoadingTips.size();
  Label(e, "Tip", nullptr, {0, 2.4f}, kLoadingTips[tip], 0.34f, sorting::kUi, Color::Hex(0xfff6ec), false);
  Node(e, "LoadingController", nullptr, {}).AddComponent<game::LoadingController>();
}

// [SECTION] Main menu ---------------------------------------------------------------------------

void BuildMenuScene(eng::Engine& e) {
  FixedCamera(e, palette::kMenuSky);
  Node(e, "Backdrop", nullptr, {}).AddComponent<ScreenBackdrop>(ScreenBackdrop::Look::Menu);

  eng::GameObject& controllerObject = e.CreateObject("MenuController");
  // Created before the objects it works on, because the buttons need its handle. Its object fields
  // are filled in further down, so code that runs inside AddComponent cannot use them yet.
  auto& menu = controllerObject.AddComponent<game::MenuController>();
  const eng::Handle<game::MenuController> m = &menu;

  // The cloud waits off the right edge and sweeps in behind the logo.
  eng::GameObject& cloud = Node(e, "Cloud", nullptr, {12.0f, 3.3f});
  // The near edge starts at 12.0 - 1.95 = 10.05 and the smaller piece's at 14.6 - 1.2 = 13.4.
  // Widening either picture or moving the parent left could let the cloud show before its sweep.
  Picture(e, "cloud", &cloud, {}, "menu_cloud", {3.9f, 1.8f}, sorting::kMap);
  Picture(e, "cloud2", &cloud, {2.6f, -0.7f}, "menu_cloud", {2.4f, 1.1f}, {sorting::kMap, -1});
  menu.Cloud = &cloud;

  // The logo drops in from above the view and lands with a bounce.
  eng::GameObject& logo = Node(e, "Logo", nullptr, {2.6f, 7.5f});
  // At this scale the title's centre lies 1.15 * 0.6 = 0.69 below the parent, at y 6.81, clear of
  // the view's top edge at 5.
  logo.transform().setLocalScale({0.6f, 0.6f});
  Picture(e, "emblem", &logo, {0, 0.55f}, "logo_emblem", {2.6f, 2.6f}, sorting::kUi);
  OutlinedLabel(e, "title", &logo, {0, -1.15f}, "WAVEBREAKER", 0.95f, {sorting::kUi, 2}, palette::kGold);
  menu.Logo = &logo;

  // The start area: the play button and its caption; it answers from 2.5 s on.
  eng::GameObject& start = Button(e, "StartGame", nullptr, {2.6f, -2.2f}, "btn_play", {1.7f, 1.7f}, sorting::kUi,
                                  Call(m, &game::MenuController::OnclickStart));
  // Replaces the picture-sized box from Button with one spanning x 0.1 to 5.1 and y -4.3 to -1.1.
  // That takes in the caption at y -3.7, which is a separate object with no clickable of its own.
  start.GetComponent<eng::Clickable>()->SetBox({5.0f, 3.2f}, {0, -0.5f});
  // Until this flag is set again through menu.StartGame, presses do not reach OnclickStart.
  start.GetComponent<eng::Clickable>()->colliderEnabled = false;
  menu.StartGame = &start;
  eng::GameObject& tap = Node(e, "TaptoPlay", nullptr, {2.6f, -3.7f});
  OutlinedLabel(e, "caption", &tap, {}, "TAP TO PLAY", 0.5f, sorting::kUi, palette::kCream);
  menu.TaptoPlay = &tap;

  // Settings, top left: the five buttons hide under it and slide down when it opens.
  constexpr Vec2 kSettingsSpot{-8.05f, 4.15f};
  eng::GameObject& column = Node(e, "SettingsPanel", nullptr, kSettingsSpot);
  // Empty holders, all starting at the column's origin. Moving a holder carries its on and off
  // buttons together, which is why the controller is given the holders as well as the buttons.
  auto sliding = [&](const char* name) -> eng::GameObject& { return Node(e, name, &column, {}); };
  eng::GameObject& music = sliding("btnMusic");
  eng::GameObject& sound = sliding("btnSound");
  eng::GameObject& rank = sliding("btnRank");
  eng::GameObject& shake = sliding("btnShake");
  eng::GameObject& options = sliding("btnOptions");
  constexpr Vec2 kSmall{0.85f, 0.85f};
  // The slot number is the only mark of a button's role: 0 sound on, 1 sound off, 2 music on, 3
  // music off. The two buttons of a pair share one spot, so they overlap whenever both are active.
  menu.sound_music[0] = &Button(e, "sound_on", &sound, {}, "btn_sound_on", kSmall, sorting::kUi,
                                Call(m, &game::MenuController::OnclickSoundOn));
  menu.sound_music[1] = &Button(e, "sound_off", &sound, {}, "btn_sound_off", kSmall, sorting::kUi,
                                Call(m, &game::MenuController::OnclickSoundOff));
  menu.sound_music[2] = &Button(e, "music_on", &music, {}, "btn_music_on", kSmall, sorting::kUi,
                                Call(m, &game::MenuController::OnclickMusicOn));
  menu.sound_music[3] = &Button(e, "music_off", &music, {}, "btn_music_off", kSmall, sorting::kUi,
                                Call(m, &game::MenuController::OnclickMusicOff));
  Button(e, "rank", &rank, {}, "btn_rank", kSmall, sorting::kUi, Call(m, &game::MenuController::OnclickRank));
  menu.btnMusic = &music;
  menu.btnSound = &sound;
  menu.btnRank = &rank;
  auto& shakeSwitch = shake.AddComponent<game::ShakeSwitch>();
  // The lambda keeps a copy of this handle and tests it on each click, so a press after the switch
  // is gone does nothing. Both shake buttons share the one handler, while sound and music have
  // separate on and off methods.
  const eng::Handle<game::ShakeSwitch> flip = &shakeSwitch;
  const auto flipShake = [flip](eng::GameObject&) {
    if (flip) flip->OnclickShake();
  };
  shakeSwitch.shakeOn = &Button(e, "shake_on", &shake, {}, "btn_shake_on", kSmall, sorting::kUi, flipShake);
  shakeSwitch.shakeOff = &Button(e, "shake_off", &shake, {}, "btn_shake_off", kSmall, sorting::kUi, flipShake);
  menu.btnShake = &shake;
  Button(e, "options", &options, {}, "btn_settings", kSmall, sorting::kUi, [](eng::GameObject& o) {
    // The click sound is skipped when there is no audio controller, but the panel still opens. The
    // engine comes from the clicked object, so the lambda captures nothing.
    if (auto* audio = game::AudioController::Instance()) audio->SoundButtonAllGame();
    OpenOptionsPanel(o.engine());
  });
  menu.btnOptions = &options;
  // Sits on the column's own spot. Order 10 and a size of 1.05 against 0.85 let it cover the
  // folded buttons completely.
  Button(e, "btnSetting", nullptr, kSettingsSpot, "btn_settings", {1.05f, 1.05f}, {sorting::kUi, 10},
         Call(m, &game::MenuController::OnclickSetting));

  // Rate and the makers' page, bottom right.
  Button(e, "btnRate", nullptr, {6.75f, -4.15f}, "btn_rate", {1.05f, 1.05f}, sorting::kUi,
         Call(m, &game::MenuController::OnclickRate));
  Button(e, "btnFacebook", nullptr, {8.0f, -4.15f}, "btn_social", {1.05f, 1.05f}, sorting::kUi,
         Call(m, &game::MenuController::OnclickFacebook));
  // No backTargets are set here, unlike in BuildMapScene, which lists the buttons that Esc goes
  // through.
  Node(e, "ScreenFocus", nullptr, {}).AddComponent<eng::ScreenFocus>();
}

}  // namespace content
