#pragma once
// MenuController: the main menu. The logo drops in and the cloud sweeps across; the start button
// answers only from 2.5 s on; the settings button slides the sound, music and leaderboard buttons
// out and back; rate and the social-page button reach outside through MenuServices.

#include <array>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace game {

class MenuController : public eng::Component {
 public:
  // Tuning: where things go and how long they take (seconds, world units).
  static constexpr eng::Vec2 kLogoTarget{2.6f, 1.9f};
  static constexpr float kLogoScale = 1.2f;
  static constexpr float kLogoGrowSeconds = 2.0f;
  static constexpr float kLogoMoveSeconds = 1.5f;
  static constexpr float kCloudDelay = 1.5f;
  static constexpr float kCloudX = 1.95f;
  static constexpr float kCloudSeconds = 0.25f;
  static constexpr float kStartUnlockDelay = 1.0f;  // after the cloud: the start button at 2.5 s
  static constexpr float kStartDelay = 0.2f;
  static constexpr float kTapPulseScale = 1.3f;
  static constexpr float kSlideSeconds = 0.25f;
  /// Local heights of the music, sound, leaderboard and screen-shake buttons with the panel open.
  static constexpr std::array<float, 4> kOpenHeights{-0.9f, -1.8f, -2.7f, -3.6f};

  int a = 0;  // presses of the settings button; even = panel closed

  // Designer-set.
  eng::Handle<eng::GameObject> Logo;
  eng::Handle<eng::GameObject> Cloud;
  eng::Handle<eng::GameObject> StartGame;  // its collider starts disabled
  eng::Handle<eng::GameObject> TaptoPlay;
  eng::Handle<eng::GameObject> btnSound;
  eng::Handle<eng::GameObject> btnMusic;
  eng::Handle<eng::GameObject> btnRank;
  eng::Handle<eng::GameObject> btnShake;  // the screen-shake switch (ShakeSwitch)
  /// 0 sound on, 1 sound off, 2 music on, 3 music off.
  std::array<eng::Handle<eng::GameObject>, 4> sound_music;
  eng::Handle<eng::GameObject> AudioC;  // found at enable: the object tagged "Audio"

  // --- Click handlers --------------------------------------------------------------------------
  void OnclickStart();
  void OnclickSetting();
  void OnclickSoundOn();
  void OnclickSoundOff();
  void OnclickMusicOn();
  void OnclickMusicOff();
  void OnclickRank();
  void OnclickRate();
  void OnclickFacebook();

  // --- Timed invocations by name -------------------------------------------------------------
  void MoveCloud();
  void ChangecolorLogo();
  void ReadyStartGame();

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void ShowIcon(int shown, int hidden);
  void MuteMusic(bool mute);
};

}  // namespace game
