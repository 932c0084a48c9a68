#include "content/scenes/gameplay_scene.h"

// [SECTION] index
//   Sprites        every atlas name the battle shows
//   World          cameras, ground, end walls, anchors, dog
//   HUD            bars, counters, stage label, buttons, cooldowns, buffs, tutorial hands
//   Panels         pause (four switches) and win (three labels, buttons, hand)
//   Controllers    battle controller, wave spawner, key bindings

#include <string>

#include "content/effects/camera_shaker.h"
#include "content/effects/damage_numbers.h"
#include "content/effects/hit_impacts.h"
#include "content/effects/offscreen_markers.h"
#include "content/enemies/register_enemies.h"
#include "content/player/fighter_wiring.h"
#include "content/pickups/register_pickups.h"
#include "content/scenes/locked_look.h"
#include "content/scenes/options_scene.h"
#include "content/scenes/scene_kit.h"
#include "content/scenes/system_lose_template.h"
#include "content/sounds/audio_object_template.h"
#include "content/sounds/sound_bank.h"
#include "engine/core/draw.h"
#include "engine/core/engine.h"
#include "engine/core/pool.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_layers.h"
#include "engine/ui/button_input.h"
#include "engine/ui/screen_focus.h"
#include "game/audio/audio_controller.h"
#include "game/battle/effect_ofsystem_pause.h"
#include "game/battle/effect_ofsystem_win_lose.h"
#include "game/battle/game_play_controller.h"
#include "game/battle/pause_on_pad_unplug.h"
#include "game/battle/spawn_enemy.h"
#include "game/pickups/dog_get_coin_controller.h"
#include "game/pickups/tinker_controller.h"
#include "game/player/btn_attack_controller.h"
#include "game/player/camera_follow.h"
#include "game/player/player_controller.h"

namespace content {

using namespace kit;
using eng::Vec2;

// [SECTION] Sprites -----------------------------------------------------------------------------

const std::array<std::string_view, 36> kGamePlaySprites{
    // HUD (the skill buttons change with the weapon: the battle controller's tables)
    "bar_frame", "bar_health_fill", "hud_heart", "bar_exp_fill", "hud_level_badge", "icon_buff_attack",
    "icon_buff_defense", "hud_counter_plate", "hud_coin", "x1", "x2", "btn_pause", "btn_walk_left", "btn_walk_right",
    "btn_attack", "BT_skill1_none", "BT_skill2_none", "btn_slide", "btn_potion_small", "btn_potion_big",
    "hand_pointer",
    // Panels
    "panel_dark", "panel_ribbon", "panel_tab_center", "star", "star_empty", "btn_sound_on", "btn_sound_off",
    "btn_music_on", "btn_music_off", "btn_map", "btn_replay", "btn_continue", "btn_next", "gift_coins", "btn_settings"};

namespace {

using Controller = eng::Handle<game::GamePlayController>;

// The HUD's and the panels' layers; their texts over the pictures they label.
constexpr Layer kHud = OnHud(sorting::kUi), kHudText = kHud.Up(5);
constexpr Layer kPanel = OnHud(sorting::kPanels);
constexpr Layer kContent = OnHud(sorting::kPanelContent), kContentText = kContent.Up(5);
constexpr Layer kHand = OnHud(sorting::kTutorial);

// [SECTION] World -------------------------------------------------------------------------------

// The ground box reaches well past both walls and the camera's view; the walls rise above the view.
constexpr Vec2 kGroundSize{60, 4};
constexpr float kGroundCentreX = 6.75f;
constexpr Vec2 kWallSize{0.4f, 30};

struct World {
  eng::GameObject* camera;
  game::CameraFollow* follow;
  game::PlayerController* player;
  eng::GameObject* pointBg;
  eng::GameObject* pointWeather;
  eng::GameObject* pointMid;
  eng::GameObject* dog;
};

World BuildWorld(eng::Engine& e) {
  World w{};
  eng::GameObject& cam = Node(e, "Main Camera", nullptr, {0, 0});
  auto& camera = cam.AddComponent<eng::Camera>();
  camera.background = palette::kBattleSky;
  w.follow = &cam.AddComponent<game::CameraFollow>();
  cam.AddComponent<CameraShaker>();
  Node(e, "DamageNumbers", nullptr, {0, 0}).AddComponent<DamageNumbers>();
  Node(e, "HitImpacts", nullptr, {0, 0}).AddComponent<HitImpacts>();
  Node(e, "OffscreenMarkers", nullptr, {0, 0}).AddComponent<OffscreenMarkers>();
  w.camera = &cam;
  Node(e, "HUD Camera", nullptr, {0, 0}).AddComponent<eng::Camera>().space = eng::DrawSpace::Hud;

  // Both at the world origin: the backgrounds and weathers are laid out in world units and do
  // their own parallax.
  w.pointBg = &Node(e, "pointBg", nullptr, {0, 0});
  w.pointWeather = &Node(e, "pointWeather", nullptr, {0, 0});

  // Coins, buffs and the dog stand on the ground by "Effect" feet that touch nothing else.
  SetPickupCollisions(e);

  // The ground: a static box under its top line (the background draws the ground itself), and
  // the two end walls, all on the ground layer.
  eng::GameObject& ground = Node(e, "Ground", nullptr, {0, kGroundTop});
  ground.setTag("Platform");
  ground.setLayer(eng::PhysicsLayers::kGround);
  ground.AddComponent<eng::BoxCollider2D>(kGroundSize, eng::Vec2{kGroundCentreX, -kGroundSize.y / 2});
  for (float x : {kEndWallLeftX, kEndWallRightX}) {
    eng::GameObject& wall = Node(e, "TheEnd", nullptr, {x, 0});
    wall.setTag("TheEnd");
    wall.setLayer(eng::PhysicsLayers::kGround);
    wall.AddComponent<eng::BoxCollider2D>(kWallSize);
  }

  // The fighter: its controller loads the body of the equipped weapon ("Player/n") itself.
  eng::GameObject& player = Node(e, "Player", nullptr, {0, kGroundTop});
  player.setTag("Player");
  w.player = &player.AddComponent<game::PlayerController>();
  w.follow->Player = player;

  // The companions from their templates: the battle controller shows the dog when owned, the
  // fighter hides the fairy unless it is (a bare placeholder dog when pickups are not registered).
  if (e.resources().Has(kDogPath)) {
    w.dog = &e.Instantiate(*e.resources().Load(kDogPath), {-3, kGroundTop});
    w.dog->GetComponent<game::DogGetCoinController>()->Player = player;
  } else {
    w.dog = &Node(e, "DOG", nullptr, {-3, kGroundTop});
  }
  w.dog->SetActive(false);
  if (e.resources().Has(kTinkerPath))
    e.Instantiate(*e.resources().Load(kTinkerPath), {-1.2f, kGroundTop + 1.5f})
        .GetComponent<game::TinkerController>()
        ->Player = player;

  w.pointMid = &Node(e, "pointMid", nullptr, {0, 0});
  return w;
}

// [SECTION] HUD ---------------------------------------------------------------------------------

struct Hud {
  eng::TextLabel* level;
  eng::TextLabel* coins;
  eng::TextLabel* potions;
  eng::TextLabel* bigPotions;
  eng::TextLabel* stage;
  eng::SpriteRenderer* expBar;
  eng::SpriteRenderer* skill1;
  eng::SpriteRenderer* skill2;
  game::BtnAttackController* attack;
};

constexpr Vec2 kLeft{-7.7f, -3.85f}, kRight{-5.75f, -3.85f};
constexpr Vec2 kAttack{7.55f, -3.65f}, kSkill1{5.35f, -4.15f}, kSkill2{5.6f, -2.35f}, kSlide{7.45f, -1.45f};
constexpr Vec2 kPotion{3.75f, -4.25f}, kBigPotion{3.75f, -2.95f};
constexpr Vec2 kHealthBar{-5.6f, 4.35f}, kExpBar{-5.6f, 3.7f};

Hud BuildHud(eng::Engine& e, const Controller& c) {
  Hud h{};
  eng::GameObject& hud = Node(e, "HUD", nullptr, {0, 0});

  // Top-left: health with its heart, experience with the level badge, then the buff icons.
  Picture(e, "HealthBarFrame", &hud, kHealthBar, "bar_frame", {4.2f, 0.5f}, kHud);
  Picture(e, "HealthBar", &hud, kHealthBar, "bar_health_fill", {3.9f, 0.3f}, kHud.Up(1));
  Picture(e, "Heart", &hud, {-7.95f, 4.35f}, "hud_heart", {0.6f, 0.6f}, kHud.Up(2));
  Picture(e, "ExpBarFrame", &hud, kExpBar, "bar_frame", {4.2f, 0.5f}, kHud);
  h.expBar = &Picture(e, "ExpBar", &hud, kExpBar, "bar_exp_fill", {3.9f, 0.3f}, kHud.Up(1));
  h.expBar->clip = {-1, 0, 1, 1};
  Picture(e, "LevelBadge", &hud, {-8.1f, 3.6f}, "hud_level_badge", {0.95f, 0.95f}, kHud.Up(2));
  h.level = &Label(e, "LevelPlayer", &hud, {-8.1f, 3.6f}, "1", 0.36f, kHudText, palette::kWhite);
  for (auto [name, sprite, x] : {std::tuple{"bieutuongAttack", "icon_buff_attack", -3.0f},
                                 std::tuple{"bieutuongThu", "icon_buff_defense", -2.2f}})
    Picture(e, name, &hud, {x, 4.35f}, sprite, {0.7f, 0.7f}, kHud).gameObject().SetActive(false);

  // Top-centre: the stage.
  Picture(e, "StagePlate", &hud, {0, 4.35f}, "hud_counter_plate", {2.2f, 0.6f}, kHud);
  h.stage = &Label(e, "StageLabel", &hud, {0, 4.35f}, "", 0.4f, kHudText, palette::kWhite);

  // Top-right: coins, speed, pause.
  Picture(e, "CoinPlate", &hud, {4.6f, 4.35f}, "hud_counter_plate", {2.6f, 0.6f}, kHud);
  Picture(e, "CoinCounter", &hud, {3.6f, 4.35f}, "hud_coin", {0.6f, 0.6f}, kHud.Up(1)).gameObject().setTag("TotalGold");
  h.coins =
      &Label(e, "TotalCoin", &hud, {3.98f, 4.35f}, "0", 0.38f, kHudText, palette::kWhite, true, eng::TextAlign::Left);
  h.coins->maxWidth = 1.75f;  // to the plate's rounded end
  Button(e, "Speed", &hud, {6.75f, 4.35f}, "x1", {1.3f, 1.1f}, kHud, [c](eng::GameObject& button) {
    if (game::GamePlayController* live = c.get()) live->MyTimeScale(button);
  });
  Button(e, "Pause", &hud, {8.1f, 4.35f}, "btn_pause", {1.1f, 1.1f}, kHud,
         Call(c, &game::GamePlayController::OnclickPause));

  // Bottom: walking on the left; attack, skills, slide and potions on the right. The fighter
  // reads the walk buttons as held and wires the other handlers.
  Button(e, "Left", &hud, kLeft, "btn_walk_left", {1.75f, 1.75f}, kHud);
  Button(e, "Right", &hud, kRight, "btn_walk_right", {1.75f, 1.75f}, kHud);
  eng::GameObject& attack = Button(e, "Attack", &hud, kAttack, "btn_attack", {2.1f, 2.1f}, kHud);
  attack.GetComponent<eng::Clickable>()->SetCircle(1.05f);
  h.attack = &attack.AddComponent<game::BtnAttackController>();
  eng::GameObject& skill1 = Button(e, "Skill1", &hud, kSkill1, "BT_skill1_none", {1.35f, 1.35f}, kHud);
  eng::GameObject& skill2 = Button(e, "Skill2", &hud, kSkill2, "BT_skill2_none", {1.35f, 1.35f}, kHud);
  eng::GameObject& slide = Button(e, "Slide", &hud, kSlide, "btn_slide", {1.3f, 1.3f}, kHud);
  h.skill1 = skill1.GetComponent<eng::SpriteRenderer>();
  h.skill2 = skill2.GetComponent<eng::SpriteRenderer>();
  for (auto [button, name] : {std::pair{&skill1, "CountdownSkill1"}, std::pair{&skill2, "CountdownSkill2"},
                              std::pair{&slide, "CountdownSlide"}})
    Label(e, name, button, {0, 0}, "", 0.5f, kHudText, palette::kWhite).gameObject().SetActive(false);
  eng::GameObject& potion = Button(e, "HelpHealth", &hud, kPotion, "btn_potion_small", {1.15f, 1.15f}, kHud);
  eng::GameObject& big = Button(e, "HelpBigHealth", &hud, kBigPotion, "btn_potion_big", {1.15f, 1.15f}, kHud);
  // The potions left, on a dark badge at the button's foot so they read over its rim.
  for (auto [button, label, name] : {std::tuple{&potion, &h.potions, "numberHealth"},
                                     std::tuple{&big, &h.bigPotions, "numberBigHealth"}}) {
    Picture(e, "CountBadge", button, {0.42f, -0.42f}, "hud_counter_plate", {0.62f, 0.4f}, kHud.Up(1));
    *label = &Label(e, name, button, {0.42f, -0.42f}, "0", 0.28f, kHudText, palette::kWhite);
    (*label)->maxWidth = 0.48f;
  }

  // The fighter's six tutorial hands: walk left, walk right, attack, skill 1, skill 2, slide. The
  // picture points up; turned over, each points down at its button from above.
  const Vec2 pointedAt[] = {kLeft, kRight, kAttack, kSkill1, kSkill2, kSlide};
  for (int i = 0; i < 6; ++i) {
    eng::GameObject& hand = Picture(e, "HandTutorial" + std::to_string(i), &hud, pointedAt[i] + Vec2{0, 1.3f},
                                    "hand_pointer", {1.0f, 1.2f}, kHand)
                                .gameObject();
    hand.transform().setLocalRotation(180);
    hand.SetActive(false);
  }
  return h;
}

// [SECTION] Panels ------------------------------------------------------------------------------

/// A panel: its background (a blocker for presses under it) and its content, both opening from
/// flat on real time.
struct Panel {
  eng::GameObject* root;
  eng::GameObject* content;
};

Panel OpeningPanel(eng::Engine& e, std::string name, std::string sprite, Vec2 size) {
  eng::GameObject& root = Node(e, std::move(name), nullptr, {0, 0});
  AddShade(e, "Veil", root, kPanel.Up(-10), kPanelShade);
  eng::GameObject& tab = Picture(e, "tab_center", &root, {0, 0}, std::move(sprite), size, kPanel).gameObject();
  tab.AddComponent<eng::Clickable>().SetBox(size);
  eng::GameObject& content = Node(e, "inTab_center", &root, {0, 0});
  tab.transform().setLocalScale({1, 0});
  content.transform().setLocalScale({1, 0});
  auto& open = root.AddComponent<game::EffectOfsystemWinLose>();
  open.tab_center = tab;
  open.inTab_center = content;
  // Keys and the pad move between the panel's buttons while it shows; Esc and Enter with nothing
  // focused go on to their bindings (continue, the way on).
  Node(e, "ScreenFocus", &root, {0, 0}).AddComponent<eng::ScreenFocus>();
  return {&root, &content};
}

eng::GameObject& BuildPausePanel(eng::Engine& e, const Controller& c) {
  Panel p = OpeningPanel(e, "systemPause", "panel_dark", {8, 6.4f});
  auto& effect = p.root->AddComponent<game::EffectOfsystemPause>();
  const eng::Handle<game::EffectOfsystemPause> h(effect);
  Picture(e, "Ribbon", p.content, {0, 3.1f}, "panel_ribbon", {5, 1.2f}, kContent);
  Picture(e, "RibbonPause", p.content, {0, 3.2f}, "btn_pause", {0.8f, 0.8f}, kContent.Up(1));
  PanelTitle(e, *p.content, 2.15f, "PAUSED");
  struct Switch {
    const char* name;
    const char* sprite;
    const char* caption;
    Vec2 at;
    void (game::EffectOfsystemPause::*click)();
  };
  const Switch switches[] = {
      {"SoundOn", "btn_sound_on", "SOUND", {-1.3f, 0.55f}, &game::EffectOfsystemPause::OnclickSoundOn},
      {"SoundOff", "btn_sound_off", "SOUND", {-1.3f, 0.55f}, &game::EffectOfsystemPause::OnclickSoundOff},
      {"MusicOn", "btn_music_on", "MUSIC", {1.3f, 0.55f}, &game::EffectOfsystemPause::OnclickMusicOn},
      {"MusicOff", "btn_music_off", "MUSIC", {1.3f, 0.55f}, &game::EffectOfsystemPause::OnclickMusicOff},
  };
  for (std::size_t i = 0; i < 4; ++i) {
    eng::GameObject& button = Button(e, switches[i].name, p.content, switches[i].at, switches[i].sprite, {1.45f, 1.45f},
                                     kContent, Call(h, switches[i].click));
    Label(e, "Caption", &button, {0, -1.0f}, switches[i].caption, 0.3f, kContentText, palette::kCream);
    effect.sound_music[i] = button;
  }
  Button(e, "PauseMap", p.content, {-2.3f, -1.7f}, "btn_map", {1.5f, 1.5f}, kContent,
         Call(c, &game::GamePlayController::OnclickMap));
  Button(e, "PauseRestart", p.content, {0, -1.7f}, "btn_replay", {1.5f, 1.5f}, kContent,
         Call(c, &game::GamePlayController::OnclickRestart));
  Button(e, "Continue", p.content, {2.3f, -1.7f}, "btn_continue", {1.5f, 1.5f}, kContent,
         Call(c, &game::GamePlayController::OnclickContinue));
  Button(e, "PauseOptions", p.content, {3.25f, 2.45f}, "btn_settings", {0.95f, 0.95f}, kContent,
         [](eng::GameObject& o) {
           if (auto* audio = game::AudioController::Instance()) audio->SoundButtonAllGame();
           OpenOptionsPanel(o.engine());
         });
  p.root->SetActive(false);
  return *p.root;
}

struct WinPanel {
  eng::GameObject* root;
  eng::GameObject* hand;
  std::array<eng::Handle<eng::TextLabel>, 3> labels;
};

WinPanel BuildWinPanel(eng::Engine& e, const Controller& c) {
  WinPanel w{};
  Panel p = OpeningPanel(e, "systemWin", "panel_dark", {8.6f, 7});
  w.root = p.root;
  Picture(e, "Ribbon", p.content, {0, 3.4f}, "panel_ribbon", {5.4f, 1.3f}, kContent);
  for (int i = -1; i <= 1; ++i)
    Picture(e, "Star", p.content, {0.9f * static_cast<float>(i), i == 0 ? 3.55f : 3.4f}, "star", {0.8f, 0.8f},
            kContent.Up(1));
  PanelTitle(e, *p.content, 2.4f, "STAGE CLEARED");
  constexpr float kPlateWidth = 6.2f;
  Picture(e, "Plate", p.content, {0, 0.35f}, "panel_tab_center", {kPlateWidth, 3.1f}, kContent.Up(-1));
  struct Row {
    const char* name;
    const char* word;
    const char* icon;
  };
  constexpr Row kRows[] = {{"WinKill", "KILLS", "btn_attack"}, {"WinCoin", "COINS", "hud_coin"},
                           {"WinReward", "REWARD", "gift_coins"}};
  for (std::size_t i = 0; i < 3; ++i)
    w.labels[i] = &ResultRow(e, *p.content, 1.35f - 1.0f * static_cast<float>(i), kPlateWidth, kRows[i].name,
                             kRows[i].word, kRows[i].icon);
  const Vec2 mapAt{-2.4f, -2.3f};
  Button(e, "WinMap", p.content, mapAt, "btn_map", {1.5f, 1.5f}, kContent,
         Call(c, &game::GamePlayController::OnclickMap));
  Button(e, "replay", p.content, {0, -2.3f}, "btn_replay", {1.5f, 1.5f}, kContent,
         Call(c, &game::GamePlayController::OnclickRestart));  // locked on the first win
  Button(e, "Next", p.content, {2.4f, -2.3f}, "btn_next", {1.5f, 1.5f}, kContent,
         Call(c, &game::GamePlayController::OnclickNext));  // locked with replay on the first win
  // After the first win the upgrade lesson goes on through the map.
  w.hand =
      &Picture(e, "HandTutorial", p.content, mapAt + Vec2{0, -1.3f}, "hand_pointer", {1.0f, 1.2f}, kHand).gameObject();
  w.hand->SetActive(false);
  p.root->SetActive(false);
  return w;
}

// [SECTION] Controllers -------------------------------------------------------------------------

void BindKeys(eng::Engine& e) {
  eng::ButtonInput& keys = eng::ButtonInput::Get(e);
  keys.ResetTargets();
  // Esc continues while the pause panel shows, otherwise pauses; Enter takes the panel's way on.
  keys.SetTargets(eng::InputAction::Pause, {"Continue", "Pause"});
  // On the first win Next is locked and the lesson points at the map.
  keys.SetTargets(eng::InputAction::Confirm, {"Continue", "Next", "LoseReplay", "WinMap"});
}

}  // namespace

void BuildGamePlayScene(eng::Engine& e) {
  // Started from the battle directly (tests, --scene), the sound controller is not there yet.
  if (!game::AudioController::Instance()) BuildAudioObject(e);
  ResetCrowdPhases();

  World world = BuildWorld(e);
  eng::GameObject& gameplay = Node(e, "GamePlayController", nullptr, {0, 0});
  auto& c = gameplay.AddComponent<game::GamePlayController>();
  const Controller handle(c);
  gameplay.AddComponent<game::PauseOnPadUnplug>().battle = handle;
  Hud hud = BuildHud(e, handle);
  eng::GameObject& pause = BuildPausePanel(e, handle);
  WinPanel win = BuildWinPanel(e, handle);

  eng::GameObject& spawnObject = Node(e, "SpawnEnemy", nullptr, {0, 0});
  spawnObject.AddComponent<eng::ObjectPool>();
  auto& spawn = spawnObject.AddComponent<game::SpawnEnemy>();
  spawn.ExpOfPlayer = hud.expBar;
  spawn._GamePlay = &c;
  spawn.Player = world.player;
  hud.attack->Player = world.player->gameObject();

  c.systemPause = pause;
  c.systemWin = win.root;
  c.HandTutorial = win.hand;
  c.DOG = world.dog;
  c.texhMeshlevelPlayer = hud.level;
  c.texhMeshTotalcoin = hud.coins;
  c.texhMeshnumberHealth = hud.potions;
  c.texhMeshnumberBigHeath = hud.bigPotions;
  c.texhMeshStage = hud.stage;
  c.texhMeshWinLose = win.labels;
  c.skill1 = hud.skill1;
  c.skill2 = hud.skill2;
  c.pointBg = world.pointBg;
  c.pointWeather = world.pointWeather;
  c.pointMid = world.pointMid;
  const auto& music = SoundBank::Shared().music();
  c.AudioClipClip.assign(music.begin(), music.end());
  c._spawn = &spawn;
  WireFighter(e, world.player->gameObject());

  BindKeys(e);
}

void RegisterGamePlayScene(eng::Engine& engine) {
  RegisterSystemLoseTemplate(engine);
  engine.scenes().Register(std::string(kGamePlaySceneName), BuildGamePlayScene);
}

}  // namespace content
