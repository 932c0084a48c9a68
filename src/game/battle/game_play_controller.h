#pragma once
// GamePlayController: runs one battle scene from set-up to result. Resets the per-battle state,
// starts the music, lays out the background and the weather, fixes the stage reward, fits the
// skill buttons to the weapon, gates the buttons during the first-battle tutorial, keeps the HUD
// counters current, and owns win, loss, pause, speed, next, restart and map.
//
// tienthuong = prize money (the stage reward); texhMesh... = the HUD's text labels.

#include <array>
#include <climits>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text_label.h"

namespace game {

class SpawnEnemy;

class GamePlayController : public eng::Component {
 public:
  // clang-format off
  /// Stage reward in coins, index stage - 1; the hard campaign pays the same.
  static constexpr std::array<int, 60> kTienthuong{
       500,   500,   500,   500,   500,  1000,  1000,  1500,  1500,  3000,
      1500,  1500,  2000,  2000,  2500,  2500,  2500,  2500,  2500,  5000,
      3000,  3000,  3000,  3000,  3000,  3000,  3000,  3000,  3000,  8000,
      3500,  3500,  3500,  3500,  3500,  4000,  4000,  4000,  4000, 10000,
      4500,  4500,  5000,  5000,  5500,  5500,  6000,  6500,  7000, 15000,
      8500,  8500,  8500,  9000,  9500, 10000, 11000, 15000, 20000, 30000};
  /// Skill-button sprites per weapon index.
  static constexpr std::array<std::string_view, 10> kNameSkill1{
      "BT_skill1_none", "BT_skill1_gay",    "BT_skill1_vuot", "BT_skill1_daoto", "BT_skill1_kiem",
      "BT_skill1_daonho", "BT_skill1_cung", "BT_skill1_kich", "BT_skill1_axe",   "BT_skill1_zed"};
  static constexpr std::array<std::string_view, 10> kNameSkill2{
      "BT_skill2_none", "BT_skill2_gay",    "BT_skill2_vuot", "BT_skill2_daoto", "BT_skill2_kiem",
      "BT_skill2_daonho", "BT_skill2_cung", "BT_skill2_kich", "BT_skill2_axe",   "BT_skill2_zed"};
  /// Scene buttons looked up by name.
  static constexpr std::array<std::string_view, 8> kGameobjectname{
      "Attack", "Skill1", "Skill2", "HelpHealth", "Pause", "replay", "Slide", "HelpBigHealth"};
  // clang-format on
  /// The win panel's way on to the next stage, locked on the first win.
  static constexpr std::string_view kNextButton = "Next";
  /// The HUD's speed switch: it has nothing to switch while paused, so it looks locked then.
  static constexpr std::string_view kSpeedButton = "Speed";
  /// Entries of gameobjectname locked while Tutorial is 0: Skill1, Skill2, HelpHealth, Pause, Slide.
  static constexpr std::array<int, 5> kTutorialLocked{1, 2, 3, 4, 6};
  /// The speed switch's fast setting (1.3, though its sprite says "x2").
  static constexpr float kFastTimeScale = 1.3f;
  /// Game seconds between the win and the win panel (5 s of real time at the win's 0.5).
  static constexpr float kWinPanelDelay = 2.5f;

  // --- Set by the constructor ------------------------------------------------------------
  int localTimeScale = 1;  // the time scale continue restores
  std::array<int, 60> tienthuong = kTienthuong;
  std::array<std::string_view, 10> nameSkill1 = kNameSkill1;
  std::array<std::string_view, 10> nameSkill2 = kNameSkill2;
  std::array<std::string_view, 8> gameobjectname = kGameobjectname;

  // --- Run time ----------------------------------------------------------------------------
  int localStage = 0;  // the stage this battle plays
  int localBonus = 0;  // the stage's full reward; 0 in endless
  int Bonus = 0;       // what the win pays: localBonus, or a fifth of it on a repeat
  int idBG = 0;        // background 0..5
  int randomMusic = 0; // music clip 0..2
  eng::Handle<eng::GameObject> AudioC;

  // --- Designer-set ------------------------------------------------------------------------
  eng::Handle<eng::GameObject> systemPause;
  eng::Handle<eng::GameObject> systemWin;
  eng::Handle<eng::GameObject> HandTutorial;  // the hand on the win panel
  eng::Handle<eng::GameObject> DOG;
  eng::Handle<eng::TextLabel> texhMeshlevelPlayer;
  eng::Handle<eng::TextLabel> texhMeshTotalcoin;
  eng::Handle<eng::TextLabel> texhMeshnumberHealth;
  eng::Handle<eng::TextLabel> texhMeshnumberBigHeath;
  eng::Handle<eng::TextLabel> texhMeshStage;
  /// The win panel's labels: kills, coins, reward.
  std::array<eng::Handle<eng::TextLabel>, 3> texhMeshWinLose;
  eng::Handle<eng::SpriteRenderer> skill1;
  eng::Handle<eng::SpriteRenderer> skill2;
  eng::Handle<eng::GameObject> pointBg;
  eng::Handle<eng::GameObject> pointWeather;
  eng::Handle<eng::GameObject> pointMid;
  std::vector<eng::AudioClipRef> AudioClipClip;  // at least three music clips
  eng::Handle<SpawnEnemy> _spawn;

  // --- Operations --------------------------------------------------------------------------
  /// The in-battle tutorial's last step: starts the stage's waves.
  void SinhStage1();
  /// The spawner declared the win (once): starts the StopGame routine.
  void Win();
  /// The fighter died: the loss panel "systemLose" under pointMid.
  void Lose();
  void OnclickPause();
  /// The fight waits behind the pause panel (the player looked away, or the pad went); a result
  /// panel, or the pause panel already open, has nothing left to stop.
  void PauseIfFighting();
  void OnclickContinue();
  void OnclickMap();
  void OnclickNext();
  void OnclickRestart();
  /// The speed button, passing itself: 1 -> 1.3 ("x2"), 1.3 -> 1 ("x1"), else nothing.
  void MyTimeScale(eng::GameObject& button);
  void OnUserAttemptToRate();

  /// The win sequence: advance and unlock, wait 2.5 s of game time, save, show the win panel,
  /// pay the reward.
  eng::Routine StopGame();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  /// Focus lost in battle: the pause panel opens, as the pause button opens it.
  void OnApplicationPause(bool paused) override;

 private:
  void InstantiateUnder(eng::GameObject* parent, std::string_view path);
  static void ShowNumber(const eng::Handle<eng::TextLabel>& label, int value, int& shown);

  int rateSubscription_ = 0;
  bool fast_ = false;   // the speed button shows "x2": a pause resumes at 1.3
  bool lost_ = false;   // the loss panel is up
  // What the HUD labels last showed, so a frame with no change touches no string.
  int shownLevel_ = INT_MIN, shownCoin_ = INT_MIN, shownHealth_ = INT_MIN, shownBigHealth_ = INT_MIN;
};

}  // namespace game
