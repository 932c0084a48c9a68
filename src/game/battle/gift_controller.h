#pragma once
// GiftController: the gift window of the stage map's stage windows. At its start it draws the
// gift once for this scene (coins or potions), sized by the unlocked stage; the rewarded video
// pays it from BonusGift and key_stage with the same ranges.
//
// randomMau = the draw (0 coins, 1 potions).

#include <array>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/text_label.h"

namespace game {

class GiftController : public eng::Component {
 public:
  /// The coin gift by key_stage: the first row whose `maxKeyStage` is not below it.
  struct CoinGift {
    int maxKeyStage;
    int coins;
    std::string_view text;
  };
  // clang-format off
  static constexpr std::array<CoinGift, 6> kCoinGifts{{
      {10, 1000, "1000"}, {20, 2000, "2000"}, {30, 3000, "3000"},
      {40, 4000, "4000"}, {50, 5000, "5000"}, {999, 8000, "8000"},
  }};
  /// The potion gift by key_stage: picture entry and what it pays.
  struct PotionGift {
    int maxKeyStage;
    int picture;  // entry of `bonus`
    int smallPotions;
    int bigPotions;
  };
  static constexpr std::array<PotionGift, 4> kPotionGifts{{
      {20, 1, 2, 0}, {30, 2, 3, 0}, {54, 3, 0, 2}, {999, 4, 0, 3},
  }};
  // clang-format on
  static const CoinGift& CoinGiftFor(int keyStage);
  static const PotionGift& PotionGiftFor(int keyStage);

  // Designer-set.
  /// Entry 0 the coin gift (with its label), 1..4 the potion gifts.
  std::array<eng::Handle<eng::GameObject>, 5> bonus;
  eng::Handle<eng::TextLabel> texhMeshcoin;

  int randomMau = 0;

 protected:
  void Start() override;

 private:
  void ShowOnly(int entry);
};

}  // namespace game
