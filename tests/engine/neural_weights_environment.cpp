// Every neural decision of the engine's tests uses the test weights.
#include <gtest/gtest.h>

#include "tests/engine/test_weights.h"

namespace {

class TestWeightsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { testweights::LoadTestWeights(); }
};

const ::testing::Environment* const kTestWeights =
    ::testing::AddGlobalTestEnvironment(new TestWeightsEnvironment);

}  // namespace
