#pragma once
// AudioController: the one place that plays sound effects, on the object tagged "Audio" that
// survives every scene load. One parameterless operation per cue; each sounds only while the
// sound setting `key_sound` is 1 (read at the call). The same object carries the music source
// `MusicBackground` (its first audio source), which the battle chooses and starts and the menu and
// pause panel mute.
//
// How the cues add up to a mix:
// - A clip starts at most once every kRetriggerSeconds (real time); a call sooner is dropped.
// - Each play varies in pitch and gain (CueVariation), drawn from the controller's own sequence.
// - A cue asked for through At(position) is panned by where that is on the screen.
// - A hurt that comes every frame (boss 3's beam) is one looped burn, not a hit cue per frame.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/audio/cue_variation.h"

namespace game {

class AudioController final : public eng::Component {
 public:
  /// The live controller, or null before the first audio object is created.
  static AudioController* Instance() { return instance_.get(); }

  // Designer-set: the music source on this object, and one clip per cue.
  eng::Handle<eng::AudioSource> MusicBackground;
  eng::AudioClipRef ButtonAllGame;
  eng::AudioClipRef ButtonUpgradeShop;
  eng::AudioClipRef KatanaStartGame;
  eng::AudioClipRef PlayerDam;  // Dam (punch): the fists' swing
  eng::AudioClipRef PlayerKatana;
  eng::AudioClipRef PlayerGetHit;
  eng::AudioClipRef PlayerDeath;
  eng::AudioClipRef PlayerGay;  // Gay (staff): the staff's swing
  eng::AudioClipRef PlayerSkillGay2;
  eng::AudioClipRef PlayerClaw;
  eng::AudioClipRef PlayerSkillDao1;  // Dao: the guan dao
  eng::AudioClipRef PlayerSkillDao2;
  eng::AudioClipRef PlayerSkillCloud2;
  eng::AudioClipRef PlayerCross;  // the crossbow's shot
  eng::AudioClipRef PlayerEatItem;
  eng::AudioClipRef Blood;
  eng::AudioClipRef EnemyDeath;
  eng::AudioClipRef Boss123Die;
  eng::AudioClipRef Boss4Die;
  eng::AudioClipRef Win;
  eng::AudioClipRef PlayLazeBoss3;  // Laze: laser (boss 3's beam firing)
  eng::AudioClipRef lazeBoss3;      // boss 3's laser taking aim
  eng::AudioClipRef BoomBoss3;
  eng::AudioClipRef PlayerAxe;
  eng::AudioClipRef PlayerKich;  // Kich: the pike
  /// Not one of the designers' cues: a press a locked button or a short purse refused.
  eng::AudioClipRef Refuse;
  /// The sizzle looped while a hurt goes on every frame (no cue plays it).
  eng::AudioClipRef LaserBurn;

  /// Places the next cue asked for at `where` (world units): it is panned by its place on the
  /// screen. `audio->At(transform().position()).SoundBlood();`
  AudioController& At(eng::Vec2 where);

  // --- Cues --------------------------------------------------------------------------------
  void SoundButtonAllGame() { Cue(ButtonAllGame); }
  void SoundRefuse() { Cue(Refuse); }
  void PlayButtonUpgradeShop() { Cue(ButtonUpgradeShop); }
  void SoundKatanaStartGame() { Cue(KatanaStartGame); }
  void SoundPlayerDam() { Cue(PlayerDam); }
  void SoundPlayerPlayerKatana() { Cue(PlayerKatana); }
  void SoundPlayerGetHit() { Hurt(); }
  void SoundPlayerDeath() { Cue(PlayerDeath); }
  void SoundPlayerPlayerGay() { Cue(PlayerGay); }
  void SoundPlayerSkillGay2() { Cue(PlayerSkillGay2); }
  void SoundPlayerPlayerClaw() { Cue(PlayerClaw); }
  void SoundPlayerSkillDao1() { Cue(PlayerSkillDao1); }
  void SoundPlayerSkillDao2() { Cue(PlayerSkillDao2); }
  void SoundPlayerSkillCloud2() { Cue(PlayerSkillCloud2); }
  void SoundPlayerPlayerCross() { Cue(PlayerCross); }
  void SoundPlayerEatItem() { Cue(PlayerEatItem); }
  void SoundBlood() { Cue(Blood); }
  void SoundEnemyDeath() { Cue(EnemyDeath); }
  void SoundBoss123Die() { Cue(Boss123Die); }
  void SoundBoss4Die() { Cue(Boss4Die); }
  void SoundWinner() { Cue(Win); }
  void SoundPlayeLazeBoss3() { Cue(PlayLazeBoss3); }
  void SoundLazeBoss3() { Cue(lazeBoss3); }
  void SoundBoomBoss3() { Cue(BoomBoss3); }
  void SoundPlayerAxe() { Cue(PlayerAxe); }
  void SoundPlayerKich() { Cue(PlayerKich); }

  /// Behind every cue: an object "Audio: <clip name>" plays `clip` once and goes after the
  /// clip's length in game time (so the time scale stretches or cuts it). The object is one
  /// kept from an earlier cue of the same clip when one is idle, so a busy battle makes none.
  /// A clip sounds at most kVoicesPerClip times at once: past that its voice nearest its end
  /// starts again (hundreds of hits in a crowd are no louder than a few, and make no objects).
  /// `pan` -1 (left) .. 1 (right).
  void PlaySound(const eng::AudioClipRef& clip, float pan = 0);
  /// Makes the idle voices of every battle cue's clip now (a battle's load), so that no cue in
  /// the battle builds one.
  void WarmVoices();
  static constexpr int kVoicesPerClip = 3;
  static constexpr double kRetriggerSeconds = 0.09;
  /// Hurts closer together than this are one continuous hurt (the burn).
  static constexpr double kContinuousHurtSeconds = 0.05;
  /// Pan at the screen's edges; the centre is 0.
  static constexpr float kPanAtEdge = 0.5f;
  /// True while the burn sounds.
  bool burning() const { return burning_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Cue(const eng::AudioClipRef& clip);
  void Hurt();
  void KeepBurning(float pan);
  float PanOf(eng::Vec2 where);
  double Now();
  struct Voice;
  Voice& NewVoice(const eng::AudioClipRef& clip, bool idle);

  // A cue's object: active while its clip sounds, then hidden until the clip is cued again.
  struct Voice {
    eng::Handle<eng::GameObject> holder;
    eng::Handle<eng::AudioSource> source;
    const eng::AudioClip* clip = nullptr;
    float secondsLeft = 0;  // game time
    bool sounding = false;
  };
  std::vector<Voice> voices_;

  // When each clip last started and at what pitch.
  struct LastPlay {
    const eng::AudioClip* clip = nullptr;
    double at = -1e9;
    float semitones = 0;
  };
  LastPlay& LastPlayOf(const eng::AudioClip* clip);
  std::vector<LastPlay> lastPlays_;
  CueVariation variation_;
  float nextPan_ = 0;

  eng::Handle<eng::AudioSource> burn_;
  bool burning_ = false;
  double lastHurt_ = -1e9, burnUntil_ = 0;

  static inline eng::Handle<AudioController> instance_;
};

/// How a clip of the table sounds.
enum class CueVoices : std::uint8_t {
  Warmed,   // a battle's cue: its voices are made at the battle's load
  OnDemand, // the refusal, heard mostly outside battles: a voice is made at its first play
  Looped,   // the burn: one looped source of its own, and no cue operation
};

/// One row of the clip table: the cue operation (none for the burn), the clip field, their names.
struct AudioCue {
  std::string_view cue;
  std::string_view clipName;
  void (AudioController::*play)();
  eng::AudioClipRef AudioController::*clip;
  CueVoices voices = CueVoices::Warmed;
};

/// Every clip field of the controller, as the sound bank names its clips.
inline constexpr std::array<AudioCue, 27> kAudioCues{{
    {"SoundButtonAllGame",      "ButtonAllGame",     &AudioController::SoundButtonAllGame,      &AudioController::ButtonAllGame},
    {"PlayButtonUpgradeShop",   "ButtonUpgradeShop", &AudioController::PlayButtonUpgradeShop,   &AudioController::ButtonUpgradeShop},
    {"SoundKatanaStartGame",    "KatanaStartGame",   &AudioController::SoundKatanaStartGame,    &AudioController::KatanaStartGame},
    {"SoundPlayerDam",          "PlayerDam",         &AudioController::SoundPlayerDam,          &AudioController::PlayerDam},
    {"SoundPlayerPlayerKatana", "PlayerKatana",      &AudioController::SoundPlayerPlayerKatana, &AudioController::PlayerKatana},
    {"SoundPlayerGetHit",       "PlayerGetHit",      &AudioController::SoundPlayerGetHit,       &AudioController::PlayerGetHit},
    {"SoundPlayerDeath",        "PlayerDeath",       &AudioController::SoundPlayerDeath,        &AudioController::PlayerDeath},
    {"SoundPlayerPlayerGay",    "PlayerGay",         &AudioController::SoundPlayerPlayerGay,    &AudioController::PlayerGay},
    {"SoundPlayerSkillGay2",    "PlayerSkillGay2",   &AudioController::SoundPlayerSkillGay2,    &AudioController::PlayerSkillGay2},
    {"SoundPlayerPlayerClaw",   "PlayerClaw",        &AudioController::SoundPlayerPlayerClaw,   &AudioController::PlayerClaw},
    {"SoundPlayerSkillDao1",    "PlayerSkillDao1",   &AudioController::SoundPlayerSkillDao1,    &AudioController::PlayerSkillDao1},
    {"SoundPlayerSkillDao2",    "PlayerSkillDao2",   &AudioController::SoundPlayerSkillDao2,    &AudioController::PlayerSkillDao2},
    {"SoundPlayerSkillCloud2",  "PlayerSkillCloud2", &AudioController::SoundPlayerSkillCloud2,  &AudioController::PlayerSkillCloud2},
    {"SoundPlayerPlayerCross",  "PlayerCross",       &AudioController::SoundPlayerPlayerCross,  &AudioController::PlayerCross},
    {"SoundPlayerEatItem",      "PlayerEatItem",     &AudioController::SoundPlayerEatItem,      &AudioController::PlayerEatItem},
    {"SoundBlood",              "Blood",             &AudioController::SoundBlood,              &AudioController::Blood},
    {"SoundEnemyDeath",         "EnemyDeath",        &AudioController::SoundEnemyDeath,         &AudioController::EnemyDeath},
    {"SoundBoss123Die",         "Boss123Die",        &AudioController::SoundBoss123Die,         &AudioController::Boss123Die},
    {"SoundBoss4Die",           "Boss4Die",          &AudioController::SoundBoss4Die,           &AudioController::Boss4Die},
    {"SoundWinner",             "Win",               &AudioController::SoundWinner,             &AudioController::Win},
    {"SoundPlayeLazeBoss3",     "PlayLazeBoss3",     &AudioController::SoundPlayeLazeBoss3,     &AudioController::PlayLazeBoss3},
    {"SoundLazeBoss3",          "lazeBoss3",         &AudioController::SoundLazeBoss3,          &AudioController::lazeBoss3},
    {"SoundBoomBoss3",          "BoomBoss3",         &AudioController::SoundBoomBoss3,          &AudioController::BoomBoss3},
    {"SoundPlayerAxe",          "PlayerAxe",         &AudioController::SoundPlayerAxe,          &AudioController::PlayerAxe},
    {"SoundPlayerKich",         "PlayerKich",        &AudioController::SoundPlayerKich,         &AudioController::PlayerKich},
    {"SoundRefuse",             "Refuse",            &AudioController::SoundRefuse,             &AudioController::Refuse,    CueVoices::OnDemand},
    {"",                        "LaserBurn",         nullptr,                                   &AudioController::LaserBurn, CueVoices::Looped},
}};

}  // namespace game
