#pragma once
// The neural player reads its weights once per process from the current
// folder. Tests that reach it through the engine's decisions load a small
// deterministic file first, from a temporary folder.
#include <gtest/gtest.h>

namespace testweights {

// Writes the file into a fresh folder and has the neural player load it;
// later calls do nothing.
void LoadTestWeights();

// For a suite whose every neural decision uses the test weights:
//   ::testing::AddGlobalTestEnvironment(new testweights::TestWeightsEnvironment);
class TestWeightsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { LoadTestWeights(); }
};

}  // namespace testweights
