// Every neural decision of the engine's tests uses the test weights.
#include "tests/common/test_weights.h"

namespace {

const ::testing::Environment* const kTestWeights =
    ::testing::AddGlobalTestEnvironment(new testweights::TestWeightsEnvironment);

}  // namespace
