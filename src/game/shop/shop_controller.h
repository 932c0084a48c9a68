#pragma once
// ShopController: the shop scene. The weapon tab (list, preview stand, buy, upgrade dialog,
// equip), the item tab (potions and the dog), the counters, the tabs, the back button, the
// dialogs' shared close button and the shop's three tutorial lessons.
//
// Every press that cannot pay leaves coins, levels and counts as they were; a weapon is only
// bought when not owned and only upgraded when owned and below level 5, whatever the order of
// presses, so coins never go below zero and levels never leave -1..5.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/shop/shop_tables.h"

namespace eng {
class GameObject;
class ObjectPool;
class SkeletonAnimation;
class SpriteRenderer;
class TextLabel;
struct Template;
}  // namespace eng

namespace game {

class ShopController final : public eng::Component {
 public:
  using ObjectRef = eng::Handle<eng::GameObject>;
  using LabelRef = eng::Handle<eng::TextLabel>;
  using SpriteRef = eng::Handle<eng::SpriteRenderer>;
  template <class T>
  using PerWeapon = std::array<T, shop::kWeapons>;
  template <class T>
  using PerItem = std::array<T, shop::kItemRows>;

  // --- Designer-set: weapon tab --------------------------------------------------------------
  PerWeapon<const eng::Template*> Sticks{};  // preview figures, one per weapon
  ObjectRef DemoTable;                       // the preview stand
  PerWeapon<ObjectRef> WeaponUp, WeaponDown;  // selected and plain look of each row
  PerWeapon<ObjectRef> Lockkhoa;              // lock icons (khoa: lock)
  PerWeapon<ObjectRef> SpriteMax, CoinMax;    // max marks and price groups
  PerWeapon<ObjectRef> UpgradeAnimation;      // "can upgrade" hints
  PerWeapon<LabelRef> texhMeshCoinUpgrade, damageweapon, lvVukhi;
  std::array<SpriteRef, shop::kWeapons - 1> imgWeapon{};  // entry w - 1 is weapon w
  ObjectRef EquipOneWeapon, btnQuipWeapon, btnBuyWeapon;
  ObjectRef SystemUpgrade;  // the upgrade dialog: at the origin when open, at (0, 10) when not
  LabelRef texhMeshCoinUpgradeInDialog, texhMeshNow, texhMeshNext, texhMeshDesUpgrade;
  SpriteRef ImageUpgradeNow, ImageUpgradeNext;
  LabelRef texhMeshTotalCoin, texhMeshHealth, texhMeshHealthMax;
  std::array<ObjectRef, 2> systemAllShop{}, btnAllShopON{}, btnAllShopOFF{}, systemtheoShop{};  // per tab
  std::array<ObjectRef, 7> HandTutorial{};

  // --- Designer-set: item tab ----------------------------------------------------------------
  PerItem<ObjectRef> ItemUp, ItemDown;
  ObjectRef SystemItem;  // the item dialog
  LabelRef priceItemInDialog, DesItemInDialog;
  SpriteRef ImageBuyItem;
  ObjectRef Dog;  // the dog row's owned mark (not the state's Dog count)
  std::vector<ObjectRef> CoinTinkerAndCoinDog;  // entry 0: the dog row's price group
  /// The "NOT ENOUGH COINS" line, shown a moment when a buy or an upgrade is short of coins.
  ObjectRef NotEnoughCoins;
  static constexpr float kNoticeSeconds = 1.5f;

  // --- Working state -------------------------------------------------------------------------
  int id = 0;  // selected weapon
  bool isClickDemo = false;  // a preview skill is playing
  std::string currentAnimationName;
  ObjectRef currentDemoStick;
  eng::Handle<eng::SkeletonAnimation> skeletonAnimation;
  eng::Handle<eng::ObjectPool> pool;
  int indexbtnSHop = 0;  // open tab: 0 weapons, 1 items
  int tutorialShop = 0;  // step inside this visit's tutorial lesson
  int c = 0;             // selected item row

  static constexpr eng::Vec2 kDialogShown{0, 0};
  static constexpr eng::Vec2 kDialogHidden{0, 10};

  // --- Handlers ------------------------------------------------------------------------------
  void onClickWeaponList(eng::GameObject& row);
  void onClickDemoTable();
  void OnClickUpgrade();
  void OnclickUpgradeInDialog();
  void OnClickBuy();
  void EquipMentWeapon();  // equip
  void OnclickbtnClose();
  void OnclickbtnShopWeapon();
  void OnclickbtnItem();
  void onClickBack();
  void LoadMap();
  void checkbtnShop();
  void AnimationComplete();
  void onClickItemList(eng::GameObject& row);
  void OnclickBuyItem();
  void ObclickBuyItemInDialog();

  /// Level of the selected weapon: -1 not owned, 0..5.
  int SelectedLevel() const;
  bool UpgradeDialogOpen() const;
  bool ItemDialogOpen() const;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void HighlightWeaponRow();
  void SpawnPreview();
  void RefreshUpgradeDialog();
  void ShowPriceOfNextStep(int weapon);
  void ShowHand(int index, bool shown);
  void SetColliders(std::string_view objectName, bool enabled);
  void SetUpgradeDialogShown(bool shown);
  void Click();
  /// A buy or upgrade the coins do not cover: the refusal cue and the "NOT ENOUGH COINS" line.
  void RefuseForCoins();
  void HideCoinNotice();
  void MarkItemRow();
  void UpdateWeaponRows();
  void UpdateItemRows();

  int completeSubscription_ = 0;
};

}  // namespace game
