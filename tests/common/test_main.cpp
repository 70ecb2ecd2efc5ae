/*
 * Prepares the temporary environment, then runs the registered GoogleTest tests.
 */
#include <gtest/gtest.h>

#include "tests/common/test_environment.h"

int main(int argc, char** argv) {
  testenv::Prepare();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
