#pragma once
// StageWindow: what the map's two stage windows share. The panel slides in with a sequence and
// only then shows the region's ten stage buttons; closing slides it out and hides the window.
// The stages up to the campaign's progress are clickable, the newest glows, and the gift button
// leads to the gift window. WindowsStage and WindowStageHard differ in the progress they read
// and in how they show the gift button.

#include <array>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/tween/sequence.h"
#include "engine/ui/sprite_renderer.h"

namespace game {

class StageWindow : public eng::Component {
 public:
  static constexpr int kStages = 60;
  static constexpr int kRegions = 6;
  static constexpr float kPanelFromY = -6.0f;  // world height the panel comes up from
  static constexpr float kPanelToY = 6.0f;     // and leaves to
  static constexpr float kSlideSeconds = 0.25f;
  static constexpr float kCentreAt = 1.0f;  // seconds into the sequences: the centre strip / panel
  static constexpr float kCentreSeconds = 0.25f;
  static constexpr float kCentreClosedScale = 0.1f;
  static constexpr float kGiftGrowSeconds = 3.0f;

  // Designer-set.
  eng::Handle<eng::GameObject> table_stage;
  eng::Handle<eng::SpriteRenderer> tab_center;
  eng::Handle<eng::GameObject> GiftCode;
  std::array<eng::Handle<eng::GameObject>, kRegions> stage;  // entry r-1: region r's ten buttons
  std::array<eng::Handle<eng::GameObject>, kStages> LockStage;   // entry n-1: stage n's button
  std::array<eng::Handle<eng::GameObject>, kStages> ColorStage;  // grey overlays, shown at first
  std::array<eng::Handle<eng::GameObject>, kStages> EffselectMap;  // highlights, hidden at first
  eng::Handle<eng::GameObject> systemGift;

  // --- Click handlers --------------------------------------------------------------------------
  void onClickReturn();
  void OnclickGiftCode();
  void OnclickWatchVideo();
  void OnclickNothank();

  // --- Sequence callbacks ----------------------------------------------------------------------
  void openCallback(eng::Sequence sequence);
  void closeCallback(eng::Sequence sequence);

 protected:
  void OnEnable() override;
  void Start() override;

  /// The campaign's progress: key_stage or key_stageHard.
  virtual int UnlockedStages() const = 0;
  /// Step 1 of the start (the normal window's tutorial lock); nothing by default.
  virtual void LockForTutorial() {}
  /// Shows (or not) the gift button and grows it.
  virtual void ShowGiftButton() = 0;

  void GrowGiftButton();
  /// Turns the collider of this window's descendant named `name` on or off.
  void SetChildCollider(const char* name, bool on);
};

}  // namespace game
