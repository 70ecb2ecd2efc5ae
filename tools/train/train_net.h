#pragma once
// The trainer's copy of the 275-160-4 network. It lives in the engine's own
// network record, so the move choice plays on exactly the weights being
// trained; the gradient side uses an exact logistic.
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

  // One gradient step of the outputs for these inputs towards target, made
  // on the weights at once. The move choice reads the network as the last
  // Prepare() left it.
  void Step(const GuruInputs& inputs, const Outputs& target, const LearningRates& rates);
  // The same step added to delta (kWeightCount values, the file's order)
  // instead, for ApplySlice to add later.
  void AccumulateStep(const GuruInputs& inputs, const Outputs& target, const LearningRates& rates,
                      std::vector<float>& delta) const;
  // Adds the deltas' entries [begin, end) to the weights and clears them there.
  void ApplySlice(std::vector<std::vector<float>>& deltas, int begin, int end);
  void Prepare();

  // Weight k in the file's order (see kOutputBase).
  float& At(int k);
  float At(int k) const { return const_cast<TrainNet*>(this)->At(k); }

  // The weights as the engine's move choice reads them.
  const GuruNetwork& network() const { return *net_; }
  void CopyTo(GuruNetwork& net) const;
  void CopyInto(TrainNet& other) const { CopyTo(*other.net_); }

  // Raw little-endian float32 in the weights file's layout (hidden rows of
  // 275 with row 160 zero, then output rows of 161), written to a temporary
  // file that replaces the target only when complete.
  bool SaveWeightsFile(const std::string& path) const;
  // Refuses a short file or one with a value that is not finite.
  bool LoadWeightsFile(const std::string& path);

 private:
  void StepInto(const GuruInputs& inputs, const Outputs& target, const LearningRates& rates,
                float* hiddenSink, float* outputSink) const;
  std::unique_ptr<GuruNetwork> net_;
};

}  // namespace train
