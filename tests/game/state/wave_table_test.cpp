// The stage wave table: its shape stage by stage, which kinds each stage may hold, where the
// bosses stand, and the rows that are fixed to the last id.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/enemies/enemy_tables.h"
#include "game/state/game_manager.h"

namespace {

using game::GameManager;
using Wave = std::vector<int>;
using Stage = std::vector<Wave>;

// Checks the table GameManager::Sinh, a list of stages holding waves of enemy ids, from two sides:
// against exact numbers typed in here, and against rules any stage must satisfy. StageOf turns a
// stage number counted from 1 into a table row, and the tests walk the rows without changing them,
// so they can run in any order. kFirstStage is both an expectation and an input: one test proves
// it against the table, and the test on new kinds then relies on it. An intended change to the
// table therefore usually needs kShape, kFirstStage or the exact rows changed with it.
struct Shape {
  int waves;
  int enemies;
};

// Waves / enemies of stages 1..60, as the level designers fixed them.
constexpr std::array<Shape, 60> kShape{{
    {4, 18},   {4, 20},   {4, 24},   {5, 36},   {5, 39},   {6, 47},   {6, 52},   {6, 51},   {6, 51},   {7, 68},
    {5, 42},   {6, 60},   {6, 66},   {6, 74},   {6, 74},   {6, 74},   {6, 77},   {6, 77},   {6, 76},   {8, 101},
    {7, 118},  {7, 111},  {7, 106},  {7, 95},   {7, 94},   {5, 67},   {5, 74},   {6, 73},   {6, 92},   {5, 90},
    {7, 153},  {9, 198},  {9, 198},  {7, 153},  {7, 153},  {7, 156},  {7, 154},  {7, 154},  {7, 166},  {8, 187},
    {8, 176},  {8, 177},  {8, 176},  {8, 177},  {8, 176},  {8, 177},  {8, 176},  {8, 176},  {8, 191},  {12, 296},
    {10, 219}, {10, 223}, {10, 222}, {10, 224}, {10, 223}, {10, 223}, {10, 222}, {12, 272}, {13, 310}, {17, 432},
}};

// The stage in which each id 0..30 is first met.
constexpr std::array<int, game::enemy_tables::kKinds> kFirstStage{
    1,  1,  1,  1,  1,  1,            // 0..5
    10, 11, 11,                       // 6..8
    20, 20, 20,                       // 9..11
    7,  8,  7,                        // 12..14
    24, 23, 25,                       // 15..17 (archers)
    23,                               // 18
    7,  10, 19,                       // 19..21
    34, 35, 36,                       // 22..24
    10, 20, 30, 40, 50, 60,           // bosses 25..30
};

namespace t = game::enemy_tables;
// Boss ids close the id range, so the highest id is also the last boss: 30 with ids 0..30.
constexpr int kLastBoss = t::kKinds - 1;

// Stage 1 is row 0 and stage 60 is row 59. The at() call throws on a stage outside the table;
// stage 0 would wrap to a huge index and throw too.
const Stage& StageOf(int stage) { return GameManager::Sinh.at(static_cast<size_t>(stage - 1)); }

// True for 10, 20, 30, 40, 50 and 60 within the table's range.
bool IsBossStage(int stage) { return stage % 10 == 0; }

bool IsBoss(int id) { return t::Kind(id).isBoss(); }
bool IsArcher(int id) { return t::Kind(id).isArcher(); }

std::string StageLabel(int stage) { return "stage " + std::to_string(stage); }

int CountEnemies(const Stage& stage) {
  int n = 0;
  for (const Wave& wave : stage) n += static_cast<int>(wave.size());
  return n;
}

TEST(WaveTable, EveryStageHasItsWaveAndEnemyCount) {
  // An assertion that ends the test, because StageOf would throw in the loop below if rows were
  // missing.
  ASSERT_EQ(GameManager::Sinh.size(), 60u);
  for (int s = 1; s <= 60; ++s) {
    SCOPED_TRACE(StageLabel(s));
    // Stage 1, for example, must have 4 waves of 3 + 5 + 5 + 5 = 18 enemies.
    const Shape& want = kShape[static_cast<size_t>(s - 1)];
    EXPECT_EQ(static_cast<int>(StageOf(s).size()), want.waves);
    EXPECT_EQ(CountEnemies(StageOf(s)), want.enemies);
  }
}

TEST(WaveTable, HoldsEightThousandOneHundredEightySevenEnemies) {
  int in_shape = 0;
  for (const Shape& shape : kShape) in_shape += shape.enemies;
  EXPECT_EQ(in_shape, 8187);  // the typed-in shape agrees with the designers' sum

  // The total alone would not notice an enemy moved from one stage to another; the count for each
  // stage above does.
  int in_table = 0;
  for (const Stage& stage : GameManager::Sinh) in_table += CountEnemies(stage);
  EXPECT_EQ(in_table, 8187);
}

TEST(WaveTable, StagesHoldFourToSeventeenWavesOfThreeToTwentyEight) {
  for (int s = 1; s <= 60; ++s) {
    SCOPED_TRACE(StageLabel(s));
    const Stage& stage = StageOf(s);
    EXPECT_GE(stage.size(), 4u);  // the spawner's wave counter never meets an empty stage
    EXPECT_LE(stage.size(), 17u);
    for (size_t w = 0; w < stage.size(); ++w) {
      SCOPED_TRACE("wave " + std::to_string(w));
      // Three is reached by the opening wave of stage 1. The archer test below indexes the first
      // two entries of a wave directly, so it depends on waves having at least two.
      EXPECT_GE(stage[w].size(), 3u);
      EXPECT_LE(stage[w].size(), 28u);
    }
  }
}

TEST(WaveTable, EachKindFirstOccursInItsOwnStage) {
  // Zero can mark an unseen id because stages are counted from 1.
  std::array<int, t::kKinds> first_seen{};  // 0: never seen
  for (int s = 1; s <= 60; ++s) {
    for (const Wave& wave : StageOf(s)) {
      for (int id : wave) {
        // Both range checks end the test on failure, since the id is used as an array index right
        // after them.
        ASSERT_GE(id, 0) << StageLabel(s);
        ASSERT_LE(id, kLastBoss) << StageLabel(s);
        // Stages are visited in ascending order, so the first write is the earliest stage. Id 20
        // gets 10 from stage 10, and its later places, such as the last wave of stage 60, leave
        // that value alone.
        if (first_seen[static_cast<size_t>(id)] == 0) first_seen[static_cast<size_t>(id)] = s;
      }
    }
  }
  // An id that occurs nowhere still holds 0 and fails here, as every expected stage is at least 1.
  for (int id = 0; id <= kLastBoss; ++id) {
    EXPECT_EQ(first_seen[static_cast<size_t>(id)], kFirstStage[static_cast<size_t>(id)]) << "id " << id;
  }
}

TEST(WaveTable, BossesStandOnlyAtTheVeryEndOfTheBossStages) {
  for (int s = 1; s <= 60; ++s) {
    SCOPED_TRACE(StageLabel(s));
    const Stage& stage = StageOf(s);
    // Counted over the whole stage, not just its last wave, so a second boss fails the count as
    // well as the position checks.
    int bosses = 0;
    for (size_t w = 0; w < stage.size(); ++w) {
      for (size_t k = 0; k < stage[w].size(); ++k) {
        if (!IsBoss(stage[w][k])) continue;
        ++bosses;
        EXPECT_TRUE(IsBossStage(s)) << "boss " << stage[w][k];
        EXPECT_EQ(w, stage.size() - 1) << "boss outside the last wave";
        EXPECT_EQ(k, stage[w].size() - 1) << "boss not the last entry";
      }
    }
    if (IsBossStage(s)) {
      EXPECT_EQ(bosses, 1);
      // Ties the boss to its stage: stage 10 must end with the first boss and stage 60 with the
      // sixth. Without this, two bosses could trade places and still pass the count.
      EXPECT_EQ(stage.back().back(), t::BossId(s / 10));
    } else {
      EXPECT_EQ(bosses, 0);
    }
  }
}

// Vector equality compares length and order too, so swapping two ids within a wave fails here
// although the counts stay the same.
TEST(WaveTable, FixedStagesAreExact) {
  const Stage stage1{{0, 2, 1}, {3, 2, 5, 4, 5}, {3, 2, 5, 4, 5}, {3, 2, 5, 4, 5}};
  const Stage stage2{{0, 0, 0, 0}, {1, 1, 1, 1, 2, 2}, {2, 2, 2, 2, 2}, {3, 2, 5, 4, 5}};
  const Stage stage5{{0, 0, 0, 0, 0, 0, 0},
                     {1, 1, 1, 1, 1, 1, 1, 1},
                     {2, 2, 2, 2, 2, 2, 2, 2, 2},
                     {0, 1, 2, 0, 1, 2, 0},
                     {0, 1, 2, 0, 1, 2, 0, 0}};
  // The seven waves hold 12 + 14 + 9 + 7 + 8 + 12 + 6 = 68 enemies, which must also agree with the
  // kShape entry for stage 10.
  const Stage stage10{{0, 4, 5, 2, 3, 1, 2, 4, 3, 4, 5, 12},
                      {1, 3, 4, 2, 4, 2, 2, 3, 0, 12, 5, 0, 0, 1},
                      {12, 13, 14, 14, 12, 13, 12, 13, 12},
                      {0, 1, 2, 0, 1, 2, 20},
                      {0, 1, 2, 0, 1, 2, 20, 0},
                      {20, 5, 6, 2, 6, 6, 5, 5, 6, 1, 2, 0},
                      {0, 2, 1, 2, 2, 25}};
  EXPECT_EQ(StageOf(1), stage1);
  EXPECT_EQ(StageOf(2), stage2);
  EXPECT_EQ(StageOf(5), stage5);
  EXPECT_EQ(StageOf(10), stage10);
}

TEST(WaveTable, BossWavesAreExact) {
  struct BossWave {
    int stage;
    Wave wave;
  };
  // Only the last wave of each stage is listed. The rows for stages 40 and 50 differ in nothing
  // but the boss id at the end.
  const std::vector<BossWave> cases{
      {20, {12, 14, 13, 1, 12, 4, 7, 4, 2, 4, 8, 5, 5, 26}},
      {30, {12, 14, 13, 18, 18, 15, 14, 13, 16, 17, 2, 27}},
      {40, {12, 14, 12, 10, 11, 13, 18, 18, 17, 16, 15, 28}},
      {50, {12, 14, 12, 10, 11, 13, 18, 18, 17, 16, 15, 29}},
      {60, {12, 14, 12, 10, 11, 13, 18, 18, 22, 23, 15, 20, 10, 6, 19, 16, 14, 30}},
  };
  for (const BossWave& c : cases) {
    EXPECT_EQ(StageOf(c.stage).back(), c.wave) << StageLabel(c.stage);
  }
}

TEST(WaveTable, FromStage31EveryWaveButTheBossWaveIsAHostOfTwentyToTwentyEight) {
  for (int s = 31; s <= 60; ++s) {
    const Stage& stage = StageOf(s);
    // Boss waves are left out because they may be smaller: the one of stage 40 has 12 ids, below
    // the minimum of 20.
    const size_t hosts = IsBossStage(s) ? stage.size() - 1 : stage.size();
    for (size_t w = 0; w < hosts; ++w) {
      EXPECT_GE(stage[w].size(), 20u) << StageLabel(s) << " wave " << w;
      EXPECT_LE(stage[w].size(), 28u) << StageLabel(s) << " wave " << w;
    }
  }
}

TEST(WaveTable, EarlyStagesOpenWithASingleKind) {
  // Stages 1 and 10 are missing from the list because they open with mixed kinds: 0, 2, 1 in stage
  // 1, and 0, 4, 5 and more in stage 10.
  for (int s : {2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19}) {
    const Wave& opening = StageOf(s).front();
    EXPECT_TRUE(std::all_of(opening.begin(), opening.end(), [&](int id) { return id == opening.front(); }))
        << StageLabel(s);
  }
}

// A kind met for the first time never opens its stage and comes in a wave where the kinds met
// before outnumber the newcomers.
TEST(WaveTable, NewKindsArriveAmongFamiliarOnes) {
  for (int id = 0; id < t::kOrdinaryKinds; ++id) {
    const int s = kFirstStage[static_cast<size_t>(id)];
    // Kinds of stage 1 have no earlier stage to be compared with, and some of them stand in its
    // opening wave.
    if (s == 1) continue;
    SCOPED_TRACE("id " + std::to_string(id) + ", " + StageLabel(s));
    const Stage& stage = StageOf(s);
    const auto first = std::find_if(stage.begin(), stage.end(), [&](const Wave& wave) {
      return std::find(wave.begin(), wave.end(), id) != wave.end();
    });
    // Ends the test if the kind is absent, because the iterator is dereferenced below.
    ASSERT_NE(first, stage.end());
    EXPECT_NE(first, stage.begin());
    // The comparison is strict, so other kinds that are new in the same stage count as newcomers.
    // Id 6 first comes in a wave of 12 in stage 10 with four 6s and one 20, also new there, which
    // leaves 7 familiar enemies.
    const auto familiar = std::count_if(first->begin(), first->end(),
                                        [&](int other) { return kFirstStage[static_cast<size_t>(other)] < s; });
    // Doubling avoids a rounded half: 2 * 7 = 14 is above 12 and passes, while an exact half would
    // fail.
    EXPECT_GT(2 * familiar, static_cast<long>(first->size()));
  }
}

// Arrows hurt far more than blows: archers stay a small share of a wave and never lead it.
TEST(WaveTable, ArchersNeverLeadAWaveNorOutnumberAQuarterOfIt) {
  for (int s = 1; s <= 60; ++s) {
    const Stage& stage = StageOf(s);
    for (size_t w = 0; w < stage.size(); ++w) {
      const Wave& wave = stage[w];
      EXPECT_FALSE(IsArcher(wave[0]) || IsArcher(wave[1])) << StageLabel(s) << " wave " << w;
      const auto archers = std::count_if(wave.begin(), wave.end(), IsArcher);
      // Multiplying keeps the quarter exact. The boss wave of stage 30 sits on the limit: ids 15,
      // 16 and 17 are 3 archers among 12, and 4 * 3 = 12 passes. One more archer in place of
      // another enemy would fail.
      EXPECT_LE(4 * archers, static_cast<long>(wave.size())) << StageLabel(s) << " wave " << w;
    }
  }
}

// A stage ramps: its last wave before the boss (or its last wave) is never smaller than its first.
TEST(WaveTable, StagesEndNoSmallerThanTheyOpen) {
  for (int s = 1; s <= 60; ++s) {
    const Stage& stage = StageOf(s);
    // Stage 10 shows why the boss wave is skipped: it has 6 enemies against 12 in the opening
    // wave, while the wave before it has 12 and passes as equal. Taking size() - 2 needs a boss
    // stage of at least two waves.
    const Wave& closing = IsBossStage(s) ? stage[stage.size() - 2] : stage.back();
    EXPECT_GE(closing.size(), stage.front().size()) << StageLabel(s);
  }
}

}  // namespace
