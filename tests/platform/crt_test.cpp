#include "platform/crt/crt.h"

#include <gtest/gtest.h>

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
  std::uint32_t saved = crt::GetRandState();
  int a = crt::rand(), b = crt::rand();
  crt::SetRandState(saved);
  EXPECT_EQ(crt::rand(), a);
  EXPECT_EQ(crt::rand(), b);
}
