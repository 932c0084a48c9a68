/*
 * Runs the shop through press handlers and a per-frame refresh that meet in GameManager's static
 * state. A row press stores the selection in id or c; the buy and upgrade handlers check level and
 * coins for that selection, change the state and save. Update then repaints the counters and owned
 * rows from the state, so handlers only touch what it doesn't cover, such as prices and dialogs.
 * GM::Tutorial picks the lesson and tutorialShop the step inside it, and each handler moves on
 * only from the step it expects.
 */
#include "game/shop/shop_controller.h"

#include <charconv>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/pool.h"
#include "engine/core/random.h"
#include "engine/ui/clickable.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text_label.h"
#include "game/audio/audio_controller.h"
#include "game/menus/select_item.h"
#include "game/state/game_manager.h"
#include "game/state/save_game_controller.h"

namespace game {

using GM = GameManager;
using namespace shop;

namespace {

// Labels are rewritten every frame; short texts stay in the string's own buffer, so nothing is
// allocated once a label has shown its widest text.
void SetText(const ShopController::LabelRef& label, std::string_view text) {
  if (label && label->text != text) label->text.assign(text.data(), text.size());
}

// Sixteen characters hold any 32-bit int, the longest being -2147483648 with eleven, so the
// conversion can't run out of room.
void SetNumber(const ShopController::LabelRef& label, int value) {
  std::array<char, 16> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  SetText(label, std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())));
}

void SetSprite(const ShopController::SpriteRef& sprite, std::string_view name) {
  if (sprite && sprite->sprite != name) sprite->sprite.assign(name.data(), name.size());
}

// An unset reference is ignored, and SetActive is called only on a real change, which keeps the
// calls made every frame cheap.
void Show(const ShopController::ObjectRef& object, bool shown) {
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}

// An index outside the weapon table or the state's level list reads as -1, the same as a weapon
// not owned.
int LevelOf(int weapon) {
  if (weapon < 0 || weapon >= kWeapons || weapon >= static_cast<int>(GM::levelUpgrade.size())) return -1;
  return GM::levelUpgrade[static_cast<std::size_t>(weapon)];
}

/// Price of the next step of `weapon`: buying at -1, upgrading at 0..4, 0 past level 5.
int NextPrice(int weapon) {
  if (weapon < 0 || weapon >= kWeapons) return 0;
  const int level = LevelOf(weapon);
  // A 0 from here means there is no next step, not a free one, so callers check the level before
  // they charge.
  if (level < -1 || level >= kMaxLevel) return 0;
  // The column is the level being bought: -1 reads column 0, the purchase price, and level 2 reads
  // column 3.
  return numberUpgradeWeapon[static_cast<std::size_t>(weapon)][static_cast<std::size_t>(level + 1)];
}

}  // namespace

// --- Start and every frame ----------------------------------------------------------------------

void ShopController::Start() {
  engine().time().setTimeScale(1);
  id = GM::indexVukhi;
  // Later code indexes the weapon tables with id unchecked. It is set only here and in
  // onClickWeaponList, and both keep it within 0..kWeapons - 1.
  if (id < 0 || id >= kWeapons) id = 0;
  // Must be found before SpawnPreview below, which shows nothing without a pool.
  pool = gameObject().GetComponent<eng::ObjectPool>();
  tutorialShop = 0;
  c = 0;
  SpawnPreview();
  if (EquipOneWeapon) EquipOneWeapon->transform().setLocalPosition(posWeapon[static_cast<std::size_t>(id)]);

  if (GM::Tutorial == 1) {
    // The bound stops one short, so the last name in the list keeps its collider as it was.
    for (std::size_t i = 0; i + 1 < GameobjectName.size(); ++i) SetColliders(GameobjectName[i], false);
    ShowHand(0, true);
  }
  if (GM::Tutorial == 3 && GM::TotalCoin >= kTutorialCoins) {
    for (std::string_view name : GameobjectName) SetColliders(name, false);
    // Has to follow the loop, which would shut this row again if its name is in the list.
    SetColliders("content-item2", true);
    // An upgrade now could spend the coins the lesson's weapon needs, with the back button locked.
    SetColliders("Upgradebtn", false);
    ShowHand(4, true);
  }

  for (int w = 0; w < kWeapons; ++w) {
    // Price labels are not part of the per-frame refresh: they are written here and after a buy or
    // upgrade, so any other code that changes a level must call this too.
    ShowPriceOfNextStep(w);
    if (LevelOf(w) == kMaxLevel) {
      Show(SpriteMax[static_cast<std::size_t>(w)], true);
      Show(CoinMax[static_cast<std::size_t>(w)], false);
    }
  }
  HighlightWeaponRow();
  Show(btnBuyWeapon, LevelOf(id) < 0);
  checkbtnShop();
}

void ShopController::Update() {
  SetNumber(texhMeshTotalCoin, GM::TotalCoin);
  SetNumber(texhMeshHealth, GM::numberHealth);
  SetNumber(texhMeshHealthMax, GM::numberBigHealth);
  // Decided every frame, so the equip button follows a new selection, a purchase or an equip
  // without those handlers having to show it.
  Show(btnQuipWeapon, LevelOf(id) >= 0 && id != GM::indexVukhi);
  UpdateWeaponRows();
  UpdateItemRows();
}

void ShopController::UpdateWeaponRows() {
  for (int w = 0; w < kWeapons; ++w) {
    const auto i = static_cast<std::size_t>(w);
    const int level = LevelOf(w);
    // Rows of weapons not owned are left as the scene set them, lock included.
    if (level < 0) continue;
    const auto l = static_cast<std::size_t>(level > kMaxLevel ? kMaxLevel : level);
    Show(Lockkhoa[i], false);
    SetText(damageweapon[i], damageVukhi[i][l]);
    // Levels count from 0 in the state but from 1 on screen: level 0 shows 1 and level 5 shows 6.
    SetNumber(lvVukhi[i], level + 1);
    if (level >= kMaxLevel) {
      Show(SpriteMax[i], true);
      Show(CoinMax[i], false);
    }
    // The level test is needed because NextPrice is 0 at the top level, which any number of coins
    // would cover.
    Show(UpgradeAnimation[i], level < kMaxLevel && GM::TotalCoin >= NextPrice(w));
    // Weapon 0 has no icon slot here, and its i - 1 would wrap around to a huge index.
    if (w >= 1) SetSprite(imgWeapon[i - 1], SpriteWeapon[i][l]);
  }
}

void ShopController::UpdateItemRows() {
  if (GM::Dog > 0) {
    Show(Dog, true);
    if (!CoinTinkerAndCoinDog.empty()) Show(CoinTinkerAndCoinDog[0], false);
  }
}

// --- Weapon list and preview --------------------------------------------------------------------

void ShopController::onClickWeaponList(eng::GameObject& row) {
  Click();
  const auto* item = row.GetComponent<SelectItem>();
  // The selection can't change while a preview skill plays: despawning the figure then could lose
  // the completion that clears isClickDemo.
  if (!isClickDemo && item && item->index >= 0 && item->index < kWeapons) {
    id = item->index;
    HighlightWeaponRow();
    // Clears the old figure before the new one is spawned; in the other order both would be
    // despawned.
    if (pool) pool->DespawnAll();
    SpawnPreview();
    Show(btnBuyWeapon, LevelOf(id) < 0);
  }
  if (GM::Tutorial == 3 && GM::TotalCoin >= kTutorialCoins && tutorialShop == 0) {
    tutorialShop = 1;
    ShowHand(4, false);
    ShowHand(5, true);
  }
}

void ShopController::HighlightWeaponRow() {
  for (int w = 0; w < kWeapons; ++w) {
    Show(WeaponUp[static_cast<std::size_t>(w)], w == id);
    Show(WeaponDown[static_cast<std::size_t>(w)], w != id);
  }
}

void ShopController::SpawnPreview() {
  // Reset first, so that when no figure can be spawned the handle is empty and a press on the
  // stand does nothing.
  currentDemoStick.Reset();
  const eng::Template* figure = Sticks[static_cast<std::size_t>(id)];
  if (!pool || !figure || !DemoTable) return;
  eng::GameObject& copy = pool->Spawn(*figure, DemoTable->transform().position() + kPreviewOffset);
  copy.SetParent(DemoTable.get(), true);
  currentDemoStick = copy;
}

void ShopController::onClickDemoTable() {
  Click();
  // Refusing a press during a running skill also keeps a second subscription from overwriting the
  // stored id of the first, which could then not be removed.
  if (!currentDemoStick || !currentDemoStick->activeInHierarchy() || isClickDemo) return;
  auto* figure = currentDemoStick->GetComponentInChildren<eng::SkeletonAnimation>();
  if (!figure) return;
  isClickDemo = true;
  skeletonAnimation = figure;
  completeSubscription_ = figure->Complete.Subscribe([this](const eng::TrackEntry&) { AnimationComplete(); }, this);
  std::string_view next;
  // Draws until the clip differs from the last one shown, so the range must offer at least two
  // different names or the loop would not end. Starting at 1 keeps out entry 0, the clip
  // AnimationComplete returns to.
  do {
    next = AnimationName[static_cast<std::size_t>(eng::Random::Range(1, 3))];
  } while (next == currentAnimationName);
  currentAnimationName.assign(next.data(), next.size());
  figure->SetAnimation(0, next, false, true);
}

// Ends one preview skill: back to the looping clip, with the subscription dropped so that this
// clip's own completions don't land here. The flag is cleared even if the figure is gone, which
// unlocks the weapon rows again.
void ShopController::AnimationComplete() {
  isClickDemo = false;
  if (auto* figure = skeletonAnimation.get()) {
    figure->SetAnimation(0, AnimationName[0], true);
    figure->Complete.Unsubscribe(completeSubscription_);
  }
  completeSubscription_ = 0;
}

// --- Upgrading ----------------------------------------------------------------------------------

void ShopController::OnClickUpgrade() {
  Click();
  const int level = SelectedLevel();
  if (level >= 0 && level < kMaxLevel) {
    RefreshUpgradeDialog();
    SetUpgradeDialogShown(true);
  }
  // Only step 0 advances, so a repeated press leaves the hands alone.
  if (GM::Tutorial == 1 && tutorialShop == 0) {
    tutorialShop = 1;
    ShowHand(0, false);
    ShowHand(1, true);
  }
}

void ShopController::RefreshUpgradeDialog() {
  const int level = SelectedLevel();
  // The next look is read at level + 1, which exists only below the top level.
  if (level < 0 || level >= kMaxLevel) return;
  const auto w = static_cast<std::size_t>(id);
  const auto l = static_cast<std::size_t>(level);
  SetSprite(ImageUpgradeNow, SpriteWeapon[w][l]);
  SetSprite(ImageUpgradeNext, SpriteWeapon[w][l + 1]);
  SetNumber(texhMeshCoinUpgradeInDialog, NextPrice(id));
  SetNumber(texhMeshNow, level + 1);
  SetNumber(texhMeshNext, level + 2);
  // Weapon 0 has a description for each level; every other weapon has a single one, stored at its
  // index less one.
  SetText(texhMeshDesUpgrade, id == 0 ? DesUpgrade[l] : DesUpgrade1[w - 1]);
}

void ShopController::OnclickUpgradeInDialog() {
  const int level = SelectedLevel();
  // Read before the level changes, since afterwards NextPrice gives the price of the following
  // step.
  const int price = NextPrice(id);
  // Only an owned weapon below the top level upgrades: an unowned one is bought with its own button.
  if (level >= 0 && level < kMaxLevel) {
    if (GM::TotalCoin >= price) {
      GM::TotalCoin -= price;
      GM::levelUpgrade[static_cast<std::size_t>(id)] = level + 1;
      ShowPriceOfNextStep(id);
      // Going from 1 to 2 keeps the dialog open with the new price, ready for another press; going
      // from 4 to 5 closes it, as no step is left to show.
      if (level + 1 < kMaxLevel)
        RefreshUpgradeDialog();
      else
        SetUpgradeDialogShown(false);
    } else {
      SetUpgradeDialogShown(false);
      RefuseForCoins();
    }
  }
  // The lesson moves on whether or not the upgrade was paid for, so a lack of coins can't hold the
  // player at this step.
  if (GM::Tutorial == 1 && tutorialShop == 1) {
    tutorialShop = 2;
    ShowHand(1, false);
    ShowHand(2, true);
    SetColliders("btnUpgrade", false);
    SetColliders("btnClose", true);
  }
  SaveGameController::SaveGame();
}

void ShopController::ShowPriceOfNextStep(int weapon) { SetNumber(texhMeshCoinUpgrade[static_cast<std::size_t>(weapon)], NextPrice(weapon)); }

// --- Dialogs, buying, equipping -----------------------------------------------------------------

void ShopController::OnclickbtnClose() {
  SetUpgradeDialogShown(false);
  Show(SystemItem, false);
  if (GM::Tutorial == 1 && tutorialShop == 2) {
    ShowHand(2, false);
    ShowHand(3, true);
    // Leaving 1 ends this lesson: none of its checks match any more, and the back button is opened
    // as the way out.
    GM::Tutorial += 1;
    SetColliders("Upgradebtn", false);
    SetColliders("btn-back", true);
  }
}

void ShopController::OnClickBuy() {
  Click();
  const int price = numberUpgradeWeapon[static_cast<std::size_t>(id)][0];
  // Buying is only from "not owned": a stray press on an owned weapon must not reset its level.
  if (SelectedLevel() < 0 && GM::TotalCoin >= price) {
    GM::TotalCoin -= price;
    GM::levelUpgrade[static_cast<std::size_t>(id)] = 0;
    ShowPriceOfNextStep(id);
    Show(btnBuyWeapon, false);
    SaveGameController::SaveGame();
    if (GM::Tutorial == 3 && tutorialShop == 1) {
      // From here EquipMentWeapon carries the lesson on; it waits for 4.
      GM::Tutorial = 4;
      ShowHand(5, false);
      ShowHand(6, true);
    }
  } else if (SelectedLevel() < 0) {
    RefuseForCoins();
  }
}

void ShopController::EquipMentWeapon() {
  if (SelectedLevel() >= 0) {
    GM::indexVukhi = id;
    if (EquipOneWeapon) EquipOneWeapon->transform().setLocalPosition(posWeapon[static_cast<std::size_t>(id)]);
    Show(btnQuipWeapon, false);
  }
  if (GM::Tutorial == 4) {
    GM::Tutorial = 5;
    ShowHand(6, false);
    for (std::string_view name : GameobjectName) SetColliders(name, true);
    // Start locks this button apart from the list, so it is reopened apart from it too.
    SetColliders("Upgradebtn", true);
  }
}

// --- Tabs and back ------------------------------------------------------------------------------

void ShopController::OnclickbtnShopWeapon() {
  indexbtnSHop = 0;
  checkbtnShop();
}

void ShopController::OnclickbtnItem() {
  indexbtnSHop = 1;
  checkbtnShop();
  MarkItemRow();  // the row BUY acts on shows marked from the start
}

void ShopController::checkbtnShop() {
  for (int i = 0; i < 2; ++i) {
    const auto t = static_cast<std::size_t>(i);
    const bool open = i == indexbtnSHop;
    Show(systemAllShop[t], open);
    Show(btnAllShopON[t], open);
    Show(systemtheoShop[t], open);
    Show(btnAllShopOFF[t], !open);
  }
}

void ShopController::onClickBack() {
  Click();
  Invoke("LoadMap", 0.4f, &ShopController::LoadMap);
}

void ShopController::LoadMap() { engine().scenes().LoadScene("SelectMap"); }

// --- Item tab -----------------------------------------------------------------------------------

void ShopController::onClickItemList(eng::GameObject& row) {
  Click();
  const auto* item = row.GetComponent<SelectItem>();
  // The index is not checked here: one outside the table marks no row as selected, and
  // OnclickBuyItem turns it away.
  if (item) c = item->index;
  MarkItemRow();
}

void ShopController::MarkItemRow() {
  for (int i = 0; i < kItemRows; ++i) {
    Show(ItemUp[static_cast<std::size_t>(i)], i == c);
    Show(ItemDown[static_cast<std::size_t>(i)], i != c);
  }
}

void ShopController::OnclickBuyItem() {
  if (c < 0 || c >= kItemRows) return;
  const ItemRow& row = kItems[static_cast<std::size_t>(c)];
  Show(SystemItem, true);
  SetText(priceItemInDialog, row.numberPriceItem);
  SetText(DesItemInDialog, row.DesPriceItem);
  SetSprite(ImageBuyItem, row.imageItem);
}

void ShopController::ObclickBuyItemInDialog() {
  if (c == 0 || c == 1) {
    int& count = c == 0 ? GM::numberHealth : GM::numberBigHealth;
    const int price = kItems[static_cast<std::size_t>(c)].price;
    // A potion purchase leaves the dialog open so that more can be bought; at the limit a press
    // takes no coins.
    if (count < kItemLimit) {
      if (GM::TotalCoin >= price) {
        GM::TotalCoin -= price;
        count += 1;
      } else {
        Show(SystemItem, false);
        RefuseForCoins();
      }
    }
  } else if (c == 2) {
    // The dog is bought once: with a count above 0 the press costs nothing and just closes the
    // dialog.
    if (GM::Dog == 0 && GM::TotalCoin >= kItems[2].price) {
      GM::TotalCoin -= kItems[2].price;
      GM::Dog = 1;
    } else if (GM::Dog == 0) {
      RefuseForCoins();
    }
    Show(SystemItem, false);
  }
  SaveGameController::SaveGame();
}

// --- Helpers ------------------------------------------------------------------------------------

int ShopController::SelectedLevel() const { return LevelOf(id); }

// The exact comparison works because SetUpgradeDialogShown places the dialog directly at one of
// two constants, with no movement in between.
bool ShopController::UpgradeDialogOpen() const {
  return SystemUpgrade && SystemUpgrade->transform().position() == kDialogShown;
}

bool ShopController::ItemDialogOpen() const { return SystemItem && SystemItem->activeSelf(); }

void ShopController::SetUpgradeDialogShown(bool shown) {
  if (SystemUpgrade) SystemUpgrade->transform().setPosition(shown ? kDialogShown : kDialogHidden);
}

void ShopController::ShowHand(int index, bool shown) { Show(HandTutorial[static_cast<std::size_t>(index)], shown); }

// Only tutorial steps switch colliders, a handful of times a visit, so a walk over the scene is fine.
void ShopController::SetColliders(std::string_view objectName, bool enabled) {
  // Matches by name, so every object sharing the name is switched; those without a Clickable are
  // passed over.
  for (eng::GameObject* object : engine().objects()) {
    if (object->isDestroying() || object->name() != objectName) continue;
    if (auto* clickable = object->GetComponent<eng::Clickable>()) clickable->colliderEnabled = enabled;
  }
}

void ShopController::Click() {
  if (auto* audio = AudioController::Instance()) audio->SoundButtonAllGame();
}

void ShopController::RefuseForCoins() {
  if (auto* audio = AudioController::Instance()) audio->SoundRefuse();
  Show(NotEnoughCoins, true);
  // Restarts the countdown. Without it, refusals at 0 s and 1 s would hide the line at 1.5 s, half
  // a second after the second one, instead of at 2.5 s.
  CancelInvoke("HideCoinNotice");
  Invoke("HideCoinNotice", kNoticeSeconds, &ShopController::HideCoinNotice);
}

void ShopController::HideCoinNotice() { Show(NotEnoughCoins, false); }

// The callback holds a plain pointer to this component, so a skill still playing when the shop
// goes away must not call back into it. An id of 0 means nothing is subscribed.
void ShopController::OnDestroy() {
  if (auto* figure = skeletonAnimation.get(); figure && completeSubscription_ != 0)
    figure->Complete.Unsubscribe(completeSubscription_);
}

}  // namespace game
