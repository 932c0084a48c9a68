#pragma once
// SaveGameController: keeps GameManager's 19 saved fields in the key/value store.
//
// Placed in the first scene (and possibly later ones). The first copy loads every saved key once
// when it is created, writes the initial value of each key the store lacks, and survives every
// scene load; a later copy removes itself. SaveGame writes all 19 fields as one transaction and
// needs no live controller.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class KeyValueStore;
}

namespace game {

class SaveGameController : public eng::Component {
 public:
  /// The live controller (tests false before the first one is created and once it is gone).
  static inline eng::Handle<SaveGameController> instance;

  /// The stored levelUpgrade when it was short (9 entries or fewer), as found before migrating.
  std::vector<int> listLevelUpgrade;

  /// Writes all 19 saved fields to KeyValueStore::Default() in one transaction. Returns false
  /// (and the store keeps its previous state) when there is no store or the write failed; the
  /// failure is logged once.
  static bool SaveGame();

  /// Paused outside the splash and menu scenes: SaveGame. Resuming does nothing.
  void OnApplicationPause(bool paused) override;
  /// SaveGame.
  void OnApplicationQuit() override;

 protected:
  void Awake() override;

 private:
  void LoadSavedFields(eng::KeyValueStore& store);
  void LoadLevelUpgrade(const std::vector<int>& stored);
};

}  // namespace game
