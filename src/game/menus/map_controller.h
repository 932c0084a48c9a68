#pragma once
// MapController: the stage map. It shows the regions the campaign's progress has opened, switches
// between the normal and the hard campaign, opens the stage windows, starts a stage through the
// loading screen, and guides the tutorial's lessons with a pointing hand.

#include <array>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/resources.h"
#include "engine/ui/text_label.h"

namespace game {

class MapController : public eng::Component {
 public:
  // Tuning (seconds, world units, degrees).
  static constexpr float kHandRotation = 130.0f;
  static constexpr float kHandDelay = 1.3f;  // after a region opens: the hand moves to a stage
  static constexpr float kSceneDelay = 0.2f;
  static constexpr float kEndlessTurnSeconds = 2.0f;
  static constexpr int kShopLessonCoins = 9000;  // lesson 3 sends the player to the shop from here

  /// A hand spot: where the copy is made and the height it bobs to.
  struct HandSpot {
    eng::Vec2 position;
    float bobTo;
  };
  static constexpr HandSpot kHandRegion1{{2.5f, 3.5f}, 3.2f};
  static constexpr HandSpot kHandShop{{5.0f, -1.0f}, -0.7f};
  static constexpr HandSpot kHandStage1{{-2.65f, 2.05f}, 1.7f};
  static constexpr HandSpot kHandStage2{{-1.26f, 2.05f}, 1.7f};

  /// `MapLevel` entry k shows once the progress is above kRegionThresholds[k] (regions 2..6).
  static constexpr std::array<int, 5> kRegionThresholds{10, 20, 30, 40, 50};
  static constexpr int kSwitchThreshold = 10;
  static constexpr int kEndlessThreshold = 20;

  // Designer-set.
  eng::Handle<eng::GameObject> WindowsStage;
  eng::Handle<eng::GameObject> WindowsStageHard;
  std::array<eng::Handle<eng::GameObject>, 5> MapLevel;      // regions 2..6, normal campaign
  std::array<eng::Handle<eng::GameObject>, 5> MapLevelHard;  // regions 2..6, hard campaign
  const eng::Template* HandTutorial = nullptr;  // the hand, with a HandController
  eng::Handle<eng::GameObject> abc;             // the hand copy shown now, if any
  eng::Handle<eng::GameObject> Endless;
  eng::Handle<eng::GameObject> EndlessTong;  // Tong (whole): the endless entry with its button
  eng::Handle<eng::TextLabel> texhMeshTotalCoin;
  eng::Handle<eng::TextLabel> texhMeshHealth;
  eng::Handle<eng::TextLabel> texhMeshHealthMax;
  eng::Handle<eng::GameObject> Hardtext;  // caption while the normal campaign is chosen
  eng::Handle<eng::GameObject> Easytext;  // caption while the hard campaign is chosen
  eng::Handle<eng::GameObject> MapHard;
  eng::Handle<eng::GameObject> MapEasy;
  eng::Handle<eng::GameObject> switchMap;

  // --- Click handlers (the clicked item carries a SelectItem) -----------------------------------
  void onClickMap(eng::GameObject& clicked);
  void onClickMapHard(eng::GameObject& clicked);
  void onClickInGame(eng::GameObject& clicked);
  void OnclickSwitchMap();
  void onClickShop();
  void onClickMenu();

  // --- Timed invocations by name -------------------------------------------------------------
  void LoadShop();
  void LoadMenu();
  void HandHand();
  void HandHand1();

  /// Shows the hard campaign's region buttons that key_stageHard has opened.
  void check();

 protected:
  void Start() override;
  void Update() override;

 private:
  void ShowHand(const HandSpot& spot);
  void DestroyHand();
  void ShowCampaign(bool hard);
  void PointAtRegionOne();
  void PointAtShop();
  static void SetCollider(eng::Engine& engine, const char* name, bool on);

  // Last values written to the counters, so a frame with nothing new builds no strings.
  int shownCoins_ = -1, shownHealth_ = -1, shownHealthMax_ = -1;
};

}  // namespace game
