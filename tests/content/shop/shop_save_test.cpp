// Every sale reaches the save file: after each buy or upgrade a separate process opens the same
// SQLite file, loads it through SaveGameController and finds what the shop sold.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "content/shop/shop_test_fixture.h"
#include "engine/store/sqlite_store.h"
#include "game/state/save_game_controller.h"

namespace shop_test {
namespace {

struct Sold {
  std::vector<int> levelUpgrade;
  int TotalCoin, numberHealth, numberBigHealth, Dog, indexVukhi, Tutorial;
  bool operator==(const Sold&) const = default;
};

Sold Now() {
  return {GM::levelUpgrade, GM::TotalCoin, GM::numberHealth, GM::numberBigHealth, GM::Dog, GM::indexVukhi, GM::Tutorial};
}

class ShopSave : public ShopFixture {
 public:
  void SetUp() override {
    ShopFixture::SetUp();
    const auto dir = std::filesystem::path(WB_TEST_OUTPUT_DIR) / "shop";
    std::filesystem::create_directories(dir);
    path = (dir / ("save_" + std::to_string(::getpid()) + ".db")).string();
    std::filesystem::remove(path);
    auto opened = eng::SqliteStore::Open(path);
    ASSERT_NE(opened.store, nullptr) << opened.reason;
    sqlite = std::move(opened.store);
    eng::KeyValueStore::SetDefault(sqlite.get());
  }
  void TearDown() override {
    ShopFixture::TearDown();
    sqlite.reset();
    std::filesystem::remove(path);
  }

  /// What a fresh process loads from the file: fork, forget the state, load it as the game's
  /// first scene does, and compare with `expected`.
  bool NewProcessReads(const Sold& expected) {
    const pid_t child = ::fork();
    if (child == 0) {
      GM::ResetToInitialValues();
      auto opened = eng::SqliteStore::Open(path);
      if (!opened.store) ::_exit(2);
      eng::KeyValueStore::SetDefault(opened.store.get());
      {
        eng::Engine::BuildScope scope(engine);
        engine.CreateObject("SaveGameController").AddComponent<game::SaveGameController>();
      }
      ::_exit(Now() == expected ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  std::string path;
  std::unique_ptr<eng::SqliteStore> sqlite;
};

TEST_F(ShopSave, EachBuyAndUpgradeIsReadBackByANewProcess) {
  GM::Tutorial = 5;
  GM::TotalCoin = 130000;
  Open(false);
  ASSERT_FALSE(NewProcessReads(Now()));  // nothing saved yet: the new process sees the defaults

  ASSERT_TRUE(TapWeaponRow(1));
  ASSERT_TRUE(Tap(shop->btnBuyWeapon.get()));
  ASSERT_EQ(GM::levelUpgrade[1], 0);
  EXPECT_TRUE(NewProcessReads(Now())) << "weapon bought";

  ASSERT_TRUE(Tap("Upgradebtn"));
  ASSERT_TRUE(TapDialogUpgrade());
  ASSERT_EQ(GM::levelUpgrade[1], 1);
  EXPECT_TRUE(NewProcessReads(Now())) << "weapon upgraded";

  // Equipping saves nothing by itself; the next sale carries it.
  ASSERT_TRUE(TapDialogClose());
  Frame();
  ASSERT_TRUE(Tap(shop->btnQuipWeapon.get()));
  ASSERT_EQ(GM::indexVukhi, 1);
  EXPECT_FALSE(NewProcessReads(Now())) << "equipping alone";

  ASSERT_TRUE(Tap("downitem"));
  ASSERT_TRUE(TapItemRow(1));
  ASSERT_TRUE(Tap("content-item3"));
  ASSERT_TRUE(TapItemBuy());
  ASSERT_EQ(GM::numberBigHealth, 2);
  EXPECT_TRUE(NewProcessReads(Now())) << "big potion bought (and the equipped weapon with it)";

  ASSERT_TRUE(TapItemRow(2));
  ASSERT_TRUE(Tap("content-item3"));
  ASSERT_TRUE(TapItemBuy());
  ASSERT_EQ(GM::Dog, 1);
  ASSERT_EQ(GM::TotalCoin, 130000 - 9000 - 2000 - 5000 - 100000);
  EXPECT_TRUE(NewProcessReads(Now())) << "dog bought";
}

}  // namespace
}  // namespace shop_test
