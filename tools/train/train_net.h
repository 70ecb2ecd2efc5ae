#pragma once
// The trainer's copy of the 275-160-4 network, in the engine's own network
// record and its layout; the gradient side uses an exact logistic. Several
// threads step it at once without a lock (each step touches few weights and
// steps rarely collide); every access goes through relaxed atomics.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "neural/guru_network.h"

namespace train {

inline constexpr int kInputs = kGuruInputCount;   // 275, the last one the bias
inline constexpr int kHidden = kGuruHiddenUnits;  // 160, plus a bias unit
inline constexpr int kOutputs = kGuruOutputCount; // 4
// Flat index of a weight, the order of the weights file: hidden (unit h,
// input i) at h * kInputs + i for the 161 rows, then output (output o, unit j)
// at kOutputBase + o * (kHidden + 1) + j.
inline constexpr int kOutputBase = (kHidden + 1) * kInputs;
inline constexpr int kWeightCount = kOutputBase + kOutputs * (kHidden + 1);

using Outputs = std::array<float, kOutputs>;

struct LearningRates {
  float output = 0.1f;
  float hidden = 0.02f;
};

class TrainNet {
 public:
  TrainNet();

  // Small random weights scaled by the fan-in; inputs that hold plain counts
  // get smaller columns.
  void Randomize(std::uint64_t seed);

  Outputs Forward(const GuruInputs& inputs) const;

  // One gradient step of the outputs for these inputs towards target.
  void Step(const GuruInputs& inputs, const Outputs& target, const LearningRates& rates);

  // The weights as they stand, prepared for the engine's move choice.
  void SnapshotTo(GuruNetwork& net) const;

  // All weights in the weights file's order (kWeightCount of them), and back.
  std::vector<float> Flat() const;
  void SetFlat(const std::vector<float>& flat);

  // The weights as the engine's move choice reads them; only while no step runs.
  const GuruNetwork& network();

  // Raw little-endian float32 in the weights file's layout (hidden rows of
  // 275 with row 160 zero, then output rows of 161), written to a temporary
  // file that replaces the target only when complete.
  bool SaveWeightsFile(const std::string& path) const;
  // Refuses a short file or one with a value that is not finite.
  bool LoadWeightsFile(const std::string& path);

 private:
  std::unique_ptr<GuruNetwork> net_;
};

}  // namespace train
