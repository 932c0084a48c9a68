// The flat hash map behind the physics contact lists: the same answers as std::map through long
// mixes of inserts and erases, with keys crowded into one probe run so erases must shift others.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

#include "engine/core/flat_map.h"

namespace {

// Many keys share a home slot: runs wrap around the end of the array and erases move members.
struct CrowdedHash {
  std::size_t operator()(std::uint32_t k) const { return k % 5 == 0 ? 0 : eng::MixBits(k); }
};

TEST(FlatMap, AgreesWithAnOrderedMapThroughInsertsErasesAndGrowth) {
  for (std::size_t start : {std::size_t{1}, std::size_t{64}}) {
    eng::FlatMap<std::uint32_t, int, CrowdedHash> flat(start);
    std::map<std::uint32_t, int> ref;
    std::mt19937 rng(7);
    for (int step = 0; step < 20000; ++step) {
      const std::uint32_t key = rng() % 300;
      switch (rng() % 3) {
        case 0: {
          const auto [value, fresh] = flat.Insert(key, step);
          const bool refFresh = ref.emplace(key, step).second;
          ASSERT_EQ(fresh, refFresh) << key;
          ASSERT_EQ(*value, ref[key]);
          ++*value;
          ++ref[key];
          break;
        }
        case 1:
          ASSERT_EQ(flat.Erase(key), ref.erase(key) == 1) << key;
          break;
        default: {
          const int* value = flat.Find(key);
          const auto it = ref.find(key);
          ASSERT_EQ(value != nullptr, it != ref.end()) << key;
          if (value) {
            ASSERT_EQ(*value, it->second);
          }
        }
      }
      ASSERT_EQ(flat.size(), ref.size());
    }
    for (const auto& [key, value] : ref) ASSERT_NE(flat.Find(key), nullptr) << key;
    flat.Clear();
    EXPECT_TRUE(flat.empty());
    EXPECT_EQ(flat.Find(ref.begin()->first), nullptr);
  }
}

}  // namespace
