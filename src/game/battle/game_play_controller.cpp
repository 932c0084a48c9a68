#include "game/battle/game_play_controller.h"

#include <climits>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/ui/clickable.h"
#include "game/audio/audio_controller.h"
#include "game/battle/audio_object.h"
#include "game/battle/battle_services.h"
#include "game/battle/damage_ledger.h"
#include "game/battle/spawn_enemy.h"
#include "game/state/game_manager.h"
#include "game/state/save_game_controller.h"

namespace game {
namespace {

using GM = GameManager;

constexpr int kBackgroundCount = 6;
constexpr int kWeatherDraws = 4;  // 0..2 a weather, 3 clear sky
constexpr int kNoWeather = 3;
constexpr std::size_t kEnemyRoom = 64;
constexpr std::size_t kBombRoom = 16;

// Switches only the click area; the button object itself stays active.
void SetCollider(eng::Engine& engine, std::string_view name, bool enabled) {
  eng::GameObject* button = engine.Find(name);
  if (!button) {
    eng::log::Error("battle: no button named \"", name, "\"");
    return;
  }
  if (auto* click = button->GetComponent<eng::Clickable>()) click->colliderEnabled = enabled;
}

}  // namespace

// [SECTION] Set-up ------------------------------------------------------------------------------

void GamePlayController::Awake() {
  DamageLedger::Reset();
  randomMusic = eng::Random::Range(0, 3);
  AudioC = FindAudioObject(engine());
  if (eng::GameObject* audio = AudioC.get()) {
    auto* music = audio->GetComponent<eng::AudioSource>();
    if (music && randomMusic < static_cast<int>(AudioClipClip.size())) {
      music->clip = AudioClipClip[static_cast<std::size_t>(randomMusic)];
      music->Play();
    }
  } else {
    eng::log::Warn("battle: no object tagged \"Audio\"; the battle plays no music");
  }
  rateSubscription_ =
      BattleServices::Get(engine()).UserAttemptToRate().Subscribe([this] { OnUserAttemptToRate(); }, this);
}

void GamePlayController::OnEnable() {
  BattleServices::Get(engine()).RequestInterstitial();
  // The panel buttons load scenes without touching the time scale, so a restart from the pause
  // panel would otherwise begin frozen at 0.
  engine().time().setTimeScale(1);
  GM::AllEnemy.clear();
  GM::AllBoom.clear();
  // Room for the fullest field (an endless turn of 31, a boss and its escorts) made now, not
  // by doublings while the waves come.
  GM::AllEnemy.reserve(kEnemyRoom);
  GM::AllBoom.reserve(kBombRoom);
  GM::numberKill = 0;
  GM::TotalgoldStage = 0;
  GM::hesotangdame = 1;
  GM::isBossDeath = false;
  GM::isWin = false;
}

void GamePlayController::Start() {
  GM::numberRate = SaturatingAdd(GM::numberRate, 1);
  const auto weapon = static_cast<std::size_t>(GM::indexVukhi);
  if (weapon < nameSkill1.size()) {
    if (skill1) skill1->sprite = nameSkill1[weapon];
    if (skill2) skill2->sprite = nameSkill2[weapon];
  }
  if (GM::Dog >= 1 && DOG) DOG->SetActive(true);

  localStage = GM::stage;
  if (localStage <= GM::kStageCount) {
    idBG = (localStage - 1) / 10;
    localBonus = Bonus = tienthuong[static_cast<std::size_t>(localStage - 1)];
    if (texhMeshStage) texhMeshStage->text = std::to_string(localStage);
  }
  if (localStage == GM::kEndlessStage) {
    idBG = eng::Random::Range(0, kBackgroundCount);
    if (texhMeshStage) texhMeshStage->text = "Endless";
  }

  const int weather = eng::Random::Range(0, kWeatherDraws);
  if (weather != kNoWeather) InstantiateUnder(pointWeather.get(), "Weather/" + std::to_string(weather));
  InstantiateUnder(pointBg.get(), "BG/" + std::to_string(idBG));

  if (GM::Tutorial == 0)
    for (int entry : kTutorialLocked) SetCollider(engine(), gameobjectname[static_cast<std::size_t>(entry)], false);
}

void GamePlayController::InstantiateUnder(eng::GameObject* parent, std::string_view path) {
  const eng::Template* tmpl = engine().resources().Load(path);  // logs a missing one
  if (!tmpl) return;
  engine().Instantiate(*tmpl, {0, 0}, 0, parent);
}

// [SECTION] HUD ---------------------------------------------------------------------------------

void GamePlayController::ShowNumber(const eng::Handle<eng::TextLabel>& label, int value, int& shown) {
  // Text is rebuilt only when the number changes. `shown` is updated after the label is written,
  // so a missing label leaves the value pending for a later frame.
  if (value == shown) return;
  eng::TextLabel* l = label.get();
  if (!l) return;
  l->text = std::to_string(value);
  shown = value;
}

void GamePlayController::Update() {
  ShowNumber(texhMeshlevelPlayer, GM::levelPlayer, shownLevel_);
  ShowNumber(texhMeshTotalcoin, GM::TotalCoin, shownCoin_);
  ShowNumber(texhMeshnumberHealth, GM::numberHealth, shownHealth_);
  ShowNumber(texhMeshnumberBigHeath, GM::numberBigHealth, shownBigHealth_);
}

// [SECTION] Result ------------------------------------------------------------------------------

void GamePlayController::SinhStage1() {
  if (_spawn) _spawn->InstanceEnemy();
}

void GamePlayController::Win() { StartRoutine("StopGame", StopGame()); }

eng::Routine GamePlayController::StopGame() {
  if (AudioController* audio = AudioControllerOf(AudioC)) audio->SoundWinner();
  if (GM::Tutorial == 0) GM::Tutorial = 1;
  if (GM::stage < GM::kStageCount) GM::stage += 1;
  if (GM::isHard) {
    if (GM::stage > GM::key_stageHard) GM::key_stageHard = GM::stage;
  } else {
    if (GM::stage > GM::key_stage) GM::key_stage = GM::stage;
  }

  co_await eng::Wait(kWinPanelDelay);

  SaveGameController::SaveGame();
  engine().time().setTimeScale(1);
  if (systemWin) systemWin->SetActive(true);

  BattleServices& services = BattleServices::Get(engine());
  if (GM::rate <= 0 && GM::numberRate % 3 == 0)
    services.PromptRating();
  else if (GM::numberRate >= 3)
    services.ShowAdFull();

  if (texhMeshWinLose[0]) texhMeshWinLose[0]->text = std::to_string(GM::numberKill);
  if (texhMeshWinLose[1]) texhMeshWinLose[1]->text = std::to_string(GM::TotalgoldStage);

  // Slot stage - 1 of the advanced stage: a won stage N marks slot N, and 59 and 60 share slot 59.
  std::vector<int>& marks = GM::isHard ? GM::BonusStageHard : GM::BonusStage;
  const auto slot = static_cast<std::size_t>(GM::stage - 1);
  if (slot < marks.size() && marks[slot] == -1)
    marks[slot] += 1;
  else
    Bonus = localBonus / 5;

  if (texhMeshWinLose[2]) texhMeshWinLose[2]->text = std::to_string(Bonus);
  GM::TotalCoin = SaturatingAdd(GM::TotalCoin, Bonus);
  // The save above holds the unlock; this one the reward and the first-clear mark, which a crash
  // or a lost display on the panel would otherwise take away.
  SaveGameController::SaveGame();

  if (GM::Tutorial == 1) {
    // The lesson goes on through the map: the next stage would wait for a lesson step that
    // only the map gives, and never send an enemy.
    SetCollider(engine(), gameobjectname[5], false);
    SetCollider(engine(), kNextButton, false);
    if (HandTutorial) HandTutorial->SetActive(true);
  }
}

void GamePlayController::Lose() {
  lost_ = true;
  InstantiateUnder(pointMid.get(), "systemLose");
}

void GamePlayController::OnApplicationPause(bool paused) {
  if (paused) PauseIfFighting();  // only the player's Continue resumes
}

void GamePlayController::PauseIfFighting() {
  if (lost_ || GM::isWin || (systemPause && systemPause->activeSelf())) return;
  OnclickPause();
}

// [SECTION] Panel buttons -----------------------------------------------------------------------

void GamePlayController::OnclickPause() {
  if (systemPause) systemPause->SetActive(true);
  engine().time().setTimeScale(0);
  // The veil takes its presses; a switch that looked live there would seem to ignore the player.
  SetCollider(engine(), kSpeedButton, false);
}

void GamePlayController::OnclickContinue() {
  if (systemPause) systemPause->SetActive(false);
  SetCollider(engine(), kSpeedButton, true);
  // The speed the speed button shows: the battle goes on as fast as it ran before the pause.
  engine().time().setTimeScale(fast_ ? kFastTimeScale : static_cast<float>(localTimeScale));
}

void GamePlayController::OnclickMap() { engine().scenes().LoadScene("SelectMap"); }

void GamePlayController::OnclickNext() {
  // Counted from `localStage`, since a win has already advanced GM::stage and adding to that would
  // skip a stage.
  GM::stage = localStage + 1;
  engine().scenes().LoadScene("GamePlay");
}

void GamePlayController::OnclickRestart() {
  // Puts back the stage just played, which a win would have moved on.
  GM::stage = localStage;
  engine().scenes().LoadScene("GamePlay");
}

void GamePlayController::MyTimeScale(eng::GameObject& button) {
  eng::Time& time = engine().time();
  auto* sprite = button.GetComponent<eng::SpriteRenderer>();
  if (time.timeScale() == 1.0f) {
    time.setTimeScale(kFastTimeScale);
    fast_ = true;
    if (sprite) sprite->sprite = "x2";
  } else if (time.timeScale() == kFastTimeScale) {
    time.setTimeScale(1);
    localTimeScale = 1;
    fast_ = false;
    if (sprite) sprite->sprite = "x1";
  }
}

// Makes the `rate <= 0` test in StopGame fail, so the prompt is not asked for again.
void GamePlayController::OnUserAttemptToRate() { GM::rate = 1; }

void GamePlayController::OnDestroy() {
  // The event belongs to the rating service, not to this object, so the handler is removed before
  // the `this` it captured goes away; 0 stands for no subscription.
  if (rateSubscription_ != 0) BattleServices::Get(engine()).UserAttemptToRate().Unsubscribe(rateSubscription_);
  rateSubscription_ = 0;
}

}  // namespace game
