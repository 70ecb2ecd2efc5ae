/*
 * Checks the C runtime replacements: the random generator, whose whole state is one 32-bit value
 * that can be seeded, saved and put back, and the reading of a leading number from text, which
 * clamps instead of wrapping.
 */
#include "platform/crt/crt.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "platform/crt/leading_number.h"

TEST(CrtRand, SeedOneGivesTheClassicSequence) {
  crt::srand(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
  for (int value : expected) {
    EXPECT_EQ(crt::rand(), value);
  }
}

TEST(CrtRand, SameSeedReplaysAndResultsStayInRange) {
  crt::srand(12345);
  int first[64];
  for (int& v : first) v = crt::rand();
  crt::srand(12345);
  for (int v : first) EXPECT_EQ(crt::rand(), v);
  // The largest seed must not push a result below 0 or above kRandMax.
  crt::srand(0xFFFFFFFFu);
  for (int i = 0; i < 100000; ++i) {
    int v = crt::rand();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, crt::kRandMax);
  }
}

TEST(CrtRand, StateCanBeSavedAndRestored) {
  crt::srand(7);
  crt::rand();
  // Saved after one draw, so the restore must resume in mid-sequence and not at the seed.
  std::uint32_t saved = crt::GetRandState();
  int a = crt::rand(), b = crt::rand();
  crt::SetRandState(saved);
  EXPECT_EQ(crt::rand(), a);
  EXPECT_EQ(crt::rand(), b);
}

TEST(CrtLeadingNumber, SaturatesAtTheEndsOfSixtyFourAndThirtyTwoBits) {
  constexpr std::int64_t kMax = INT64_MAX;
  constexpr std::int64_t kMin = INT64_MIN;
  struct Case {
    const char* text;
    std::int64_t wide;
    int narrow;
  } cases[] = {
      {"2147483647", 2147483647, INT_MAX},
      {"2147483648", 2147483648, INT_MAX},
      {"-2147483648", -2147483648LL, INT_MIN},
      {"-2147483649", -2147483649LL, INT_MIN},
      {"4294967296", 4294967296LL, INT_MAX},
      {"9223372036854775807", kMax, INT_MAX},
      {"9223372036854775808", kMax, INT_MAX},
      {"-9223372036854775808", kMin, INT_MIN},
      {"-9223372036854775809", kMin, INT_MIN},
      {"18446744073709551615", kMax, INT_MAX},
      {"18446744073709551616", kMax, INT_MAX},
      {"36893488147419103232", kMax, INT_MAX},
      {"-18446744073709551616", kMin, INT_MIN},
      {"999999999999999999999999999999999999999", kMax, INT_MAX},
      {"00000000000000000000000000000000000042", 42, 42},
      {" \t+17 pauses", 17, 17},
      {"-0", 0, 0},
      {"- 5", 0, 0},
      {"+", 0, 0},
      {"abc", 0, 0},
      {"", 0, 0},
  };
  // Each text is read at both widths. 4294967296 is 2^32, whose low 32 bits are 0, yet the narrow
  // result must be INT_MAX; 2^64 and 2^65 test the same for the wide one. Leading zeros do not
  // count as overflow, and a sign must touch its digits, so "- 5" gives 0.
  for (const Case& c : cases) {
    EXPECT_EQ(crt::LeadingNumber(c.text), c.wide) << c.text;
    EXPECT_EQ(crt::LeadingInt(c.text), c.narrow) << c.text;
  }
  EXPECT_EQ(crt::LeadingNumber(nullptr), 0);
  EXPECT_EQ(crt::LeadingInt(nullptr), 0);
}
