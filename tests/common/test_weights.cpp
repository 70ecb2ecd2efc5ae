/*
 * Makes the neural player load a chosen weights file by switching the current folder and asking it
 * for one move. A flag shared by both entry points lets just the first call do this.
 */
#include "tests/common/test_weights.h"

#include <filesystem>

#include "engine/neural_adapter.h"
#include "tests/common/test_environment.h"
#include "tests/common/guru_test_support.h"

namespace testweights {

namespace {

bool g_loaded = false;

// Any neural request loads the file of the current folder, once per process.
void LoadFromCurrentFolder(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  g_loaded = true;
  const fs::path old = fs::current_path();
  fs::current_path(dir);
  BoardPoints opening{};
  opening.points[1] = {1, 15};
  opening.points[24] = {2, 15};
  // Called for its side effect, the loading; the chosen move is dropped.
  ChooseNeuralMove(opening, EngineDice{{3, 1, 0, 0}}, 1);
  // Restored so that later relative paths still resolve as before.
  fs::current_path(old);
}

}  // namespace

void LoadTestWeights() {
  if (g_loaded) return;
  const std::filesystem::path dir = testenv::FreshDir("decision-weights");
  guru_test::WriteWeightsFile(dir / kGuruWeightsFileName, guru_test::RandomWeights(20261218, 0.1f));
  LoadFromCurrentFolder(dir);
}

void LoadWeightsFrom(const std::filesystem::path& folder) {
  if (!g_loaded) LoadFromCurrentFolder(folder);
}

}  // namespace testweights
