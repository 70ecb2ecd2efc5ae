#pragma once
// The hand-set constants of the static evaluation.
#include <array>
#include <cstdint>

// Weight of a hitter at distance 1..12 from a blot (entry 0 is distance 1).
inline constexpr std::array<std::int32_t, 12> ShotWeights = {8, 10, 12, 14, 12, 16, 6, 8, 6, 4, 2, 4};
// By the sextant (t - 1) / 6 of a blot's travel.
inline constexpr std::array<std::int32_t, 5> BlotSextantWeights = {1, 3, 4, 8, 5};
// By the number of made points already in the current run.
inline constexpr std::array<std::int32_t, 9> PrimeBonus = {0, 3, 4, 5, 8, 10, 12, 15, 18};
// By the number of the opponent's home-board points.
inline constexpr std::array<std::int32_t, 9> BarCheckerWeights = {0, 2, 6, 8, 16, 18, 20, 22, 24};
// By the sextant t / 6 of a blocking point's travel.
inline constexpr std::array<std::int32_t, 5> MadePointWeights = {0, 1, 2, 3, 3};
// By the sextant (d - 1) / 6 of a checker's pip distance.
inline constexpr std::array<std::int32_t, 5> RacePipWeights = {1, 2, 3, 4, 5};
// By the difference of the checkers left on the board.
inline constexpr std::array<std::int32_t, 18> BearOffCountBonus = {
    0, 0, 0, 0, 40, 40, 60, 60, 100, 100, 200, 200, 300, 300, 500, 500, 500, 500};

// One evaluation style. The fields marked unused take part in no formula;
// they hold their places so that each row of the table below lists all 19
// weights in order.
struct StyleWeights {
  std::int16_t blotRiskScale;
  std::int16_t blotRiskDivisor;
  std::int16_t blotCost;
  std::int16_t unused3;
  std::int16_t unused4;
  std::int16_t primeWeight;
  std::int16_t unused6;
  std::int16_t barWeight;
  std::int16_t unused8;
  std::int16_t unused9;
  std::int16_t raceCheckerWeight;
  std::int16_t unused11;
  std::int16_t initiativeBonus;
  std::int16_t blockadeDistance;
  std::int16_t safeShotLimit;
  std::int16_t spreadWeight;
  std::int16_t backCheckerWeight;
  std::int16_t barAttackWeight;
  std::int16_t blockadeWeight;
};

inline constexpr std::int32_t kStyleRecords = 5;

inline constexpr std::array<StyleWeights, kStyleRecords> StyleWeightTable = {{
    {5, 3, 6, 2, 12, 2, 1, 2, 15, 5, 10, 2, 7, 5, 10, 3, 20, 0, 4},
    {4, 3, 6, 2, 10, 2, 1, 2, 15, 4, 10, 2, 9, 5, 14, 4, 18, 5, 4},
    {3, 5, 4, 2, 2, 2, 1, 5, 15, 3, 10, 2, 21, 4, 15, 7, 18, 10, 3},
    {3, 7, 4, 3, 2, 2, 1, 4, 15, 3, 10, 2, 26, 5, 18, 6, 15, 15, 3},
    {3, 7, 4, 3, 2, 5, 1, 11, 15, 3, 10, 2, 31, 5, 22, 6, 14, 20, 2},
}};

// floor(100 x square root of k), exact for every k >= 0.
constexpr std::int32_t HundredTimesSquareRoot(std::int64_t k) {
  if (k <= 0) return 0;
  const std::int64_t n = 10000 * k;
  // Newton's method on integers converges from above to floor(sqrt(n)).
  std::int64_t x = n;
  std::int64_t y = (x + 1) / 2;
  while (y < x) {
    x = y;
    y = (x + n / x) / 2;
  }
  return static_cast<std::int32_t>(x);
}

inline constexpr std::int32_t kSqrtTableSize = 7000;

inline constexpr std::array<std::int16_t, kSqrtTableSize> SqrtTable = [] {
  std::array<std::int16_t, kSqrtTableSize> table{};
  for (std::int32_t k = 0; k < kSqrtTableSize; ++k) {
    table[k] = static_cast<std::int16_t>(HundredTimesSquareRoot(k));
  }
  return table;
}();

// The table's value for a spread sum, also for sums beyond its end (tall
// stacks on low points reach about 16,200), which get the same formula.
inline std::int32_t SqrtTableValue(std::int32_t k) {
  if (k < 0) return 0;
  if (k < kSqrtTableSize) return SqrtTable[k];
  return HundredTimesSquareRoot(k);
}
