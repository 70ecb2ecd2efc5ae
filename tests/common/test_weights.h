#pragma once
// The neural player reads its weights once per process from the current
// folder. Tests that reach it through the engine's decisions load a small
// deterministic file first, from a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>

namespace testweights {

// Writes the file into a fresh folder and has the neural player load it;
// later calls do nothing.
void LoadTestWeights();

// Has the neural player load the weights file of `folder` instead (the
// trained weights the program ships, for instance); later calls, and
// LoadTestWeights after it, do nothing.
void LoadWeightsFrom(const std::filesystem::path& folder);

// For a suite whose every neural decision uses the test weights:
//   ::testing::AddGlobalTestEnvironment(new testweights::TestWeightsEnvironment);
class TestWeightsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { LoadTestWeights(); }
};

}  // namespace testweights
