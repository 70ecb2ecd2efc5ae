#include "tests/common/test_weights.h"

#include <filesystem>

#include "engine/neural_adapter.h"
#include "tests/common/test_environment.h"
#include "tests/common/guru_test_support.h"

namespace testweights {

void LoadTestWeights() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  namespace fs = std::filesystem;
  const fs::path dir = testenv::FreshDir("decision-weights");
  guru_test::WriteWeightsFile(dir / kGuruWeightsFileName, guru_test::RandomWeights(20261218, 0.1f));
  const fs::path old = fs::current_path();
  fs::current_path(dir);
  // Any neural request loads the file.
  BoardPoints opening{};
  opening.points[1] = {1, 15};
  opening.points[24] = {2, 15};
  ChooseNeuralMove(opening, EngineDice{{3, 1, 0, 0}}, 1);
  fs::current_path(old);
}

}  // namespace testweights
