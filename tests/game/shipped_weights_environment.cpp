// The game's computer decisions in these tests use the trained weights the
// program ships with.
#include "tests/common/test_weights.h"

namespace {

class ShippedWeights : public ::testing::Environment {
 public:
  void SetUp() override { testweights::LoadWeightsFrom(std::filesystem::path(BG_SOURCE_DIR) / "data"); }
};

const ::testing::Environment* const kShippedWeights = ::testing::AddGlobalTestEnvironment(new ShippedWeights);

}  // namespace
