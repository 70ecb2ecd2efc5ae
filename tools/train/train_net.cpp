/*
 * Holds, trains and stores a network with one hidden layer. Forward and Step both list the
 * non-zero inputs and run Activations over them; Step then passes the output error back into the
 * weights. Steps write the shared weights directly and leave GuruPrepareNetwork to the calls that
 * hand a network out or replace its weights. Flat fixes the weight order that SetFlat reads back
 * and SaveWeightsFile writes.
 */
#include "tools/train/train_net.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

#include "neural/guru_weights_file.h"

namespace train {
namespace {

inline float Logistic(float x) { return 1.0f / (1.0f + std::exp(-x)); }

// Columns of inputs that are plain counts rather than 0..1 start smaller.
float InputScale(int i) {
  // The first 240 inputs come in groups of ten, with units 4 and 9 of each scaled down: input 14
  // gives unit 4 and 0.25, input 15 gives unit 5 and 1.
  if (i < 240) {
    const int unit = i % 10;
    return unit == 4 || unit == 9 ? 0.25f : 1.0f;  // men beyond four on a point
  }
  if (i == 241 || i == 243 || i == 244 || i == 245) return 0.1f;  // bar and borne-off counts
  if (i >= 262 && i <= 273) return 0.3f;                           // blots and points per zone
  return 1.0f;
}

// Fills nz with the indices of the non-zero inputs and returns how many there are. The bias, the
// last input, is left out because Activations and Step handle it separately; nz needs room for
// kInputs - 1 entries.
int NonZeroInputs(const GuruInputs& in, int* nz) {
  int n = 0;
  for (int i = 0; i < kInputs - 1; ++i) {
    if (in[i] != 0.0f) nz[n++] = i;
  }
  return n;
}

}  // namespace

// The weight blocks must be plain floats without padding: 161 * 275 = 44275 hidden and 4 * 161 =
// 644 output weights, 44919 in all.
static_assert(sizeof(GuruHiddenWeights) == sizeof(float) * (kHidden + 1) * kInputs);
static_assert(sizeof(GuruOutputWeights) == sizeof(float) * kOutputs * (kHidden + 1));

TrainNet::TrainNet() : net_(std::make_unique<GuruNetwork>()) {}

void TrainNet::Randomize(std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<float> uni(-1.0f, 1.0f);
  // About 0.09 for 275 inputs, so a column scaled by 0.1 starts within roughly 0.009 of zero.
  const float hiddenRange = 1.5f / std::sqrt(static_cast<float>(kInputs));
  const float outputRange = 1.0f / std::sqrt(static_cast<float>(kHidden + 1));
  for (int h = 0; h <= kHidden; ++h) {
    for (int i = 0; i < kInputs; ++i) {
      // The extra row stays zero and draws no random number, so the output weights follow directly
      // in the seed's sequence.
      net_->hiddenWeights[h][i] = h < kHidden ? uni(rng) * hiddenRange * InputScale(i) : 0.0f;
    }
  }
  for (auto& row : net_->outputWeights) {
    for (float& w : row) w = uni(rng) * outputRange;
  }
  GuruPrepareNetwork(*net_);
}

// Prepares the network on each call because steps since the last one may have changed weights. The
// reference is to the live network and dangles once LoadWeightsFile succeeds.
const GuruNetwork& TrainNet::network() {
  GuruPrepareNetwork(*net_);
  return *net_;
}

namespace {

inline float Get(const float& f) { return std::atomic_ref<const float>(f).load(std::memory_order_relaxed); }
// The load and the store are separate operations, so when two threads add to the same weight at
// once, one addition can be lost; the value itself is never torn.
inline void Add(float& f, float d) {
  std::atomic_ref<float> r(f);
  r.store(r.load(std::memory_order_relaxed) + d, std::memory_order_relaxed);
}

// Hidden activations (exact logistic) and output sums of the inputs.
void Activations(const GuruNetwork& net, const GuruInputs& in, const int* nz, int n,
                 std::array<float, kHidden>& act, std::array<float, kOutputs>& sums) {
  for (int h = 0; h < kHidden; ++h) {
    const auto& row = net.hiddenWeights[h];
    // The bias weight is added as it stands, which takes the bias input to be 1 whatever the array
    // holds there.
    float s = Get(row[kInputs - 1]);
    for (int k = 0; k < n; ++k) s += Get(row[nz[k]]) * in[nz[k]];
    act[h] = Logistic(s);
  }
  for (int o = 0; o < kOutputs; ++o) {
    const auto& row = net.outputWeights[o];
    float s = Get(row[kHidden]);
    for (int h = 0; h < kHidden; ++h) s += Get(row[h]) * act[h];
    sums[o] = s;
  }
}

}  // namespace

Outputs TrainNet::Forward(const GuruInputs& in) const {
  int nz[kInputs];
  const int n = NonZeroInputs(in, nz);
  std::array<float, kHidden> act;
  Outputs out;
  // out first receives the raw sums and is then squashed in place.
  Activations(*net_, in, nz, n, act, out);
  for (float& y : out) y = Logistic(y);
  return out;
}

void TrainNet::Step(const GuruInputs& in, const Outputs& target, const LearningRates& rates) {
  int nz[kInputs];
  const int n = NonZeroInputs(in, nz);
  std::array<float, kHidden> act;
  std::array<float, kOutputs> sums;
  Activations(*net_, in, nz, n, act, sums);
  std::array<float, kOutputs> grad;
  for (int o = 0; o < kOutputs; ++o) {
    const float v = Logistic(sums[o]);
    // Slope of the squared error through the logistic: with v = 0.5 and a target of 1 it is 0.5 *
    // 0.25 = 0.125, which at an output rate of 0.1 moves the bias weight by 0.0125.
    grad[o] = (target[o] - v) * v * (1.0f - v);
  }
  // The hidden layer goes first, since its error must be passed back through the output weights
  // before this step changes them.
  for (int h = 0; h < kHidden; ++h) {
    float back = 0.0f;
    for (int o = 0; o < kOutputs; ++o) back += grad[o] * Get(net_->outputWeights[o][h]);
    const float g = back * act[h] * (1.0f - act[h]) * rates.hidden;
    // A unit saturated at exactly 0 or 1, or one that receives no error, has nothing to change, so
    // the writes to shared weights are skipped.
    if (g == 0.0f) continue;
    auto& d = net_->hiddenWeights[h];
    for (int k = 0; k < n; ++k) Add(d[nz[k]], g * in[nz[k]]);
    Add(d[kInputs - 1], g);
  }
  for (int o = 0; o < kOutputs; ++o) {
    const float g = grad[o] * rates.output;
    auto& d = net_->outputWeights[o];
    for (int h = 0; h < kHidden; ++h) Add(d[h], g * act[h]);
    Add(d[kHidden], g);
  }
}

// May run while other threads step: each weight is loaded atomically, but the copy as a whole can
// mix weights from before and after a step. Only the caller's network is prepared, so it must not
// be in use elsewhere.
void TrainNet::SnapshotTo(GuruNetwork& net) const {
  for (int h = 0; h <= kHidden; ++h) {
    for (int i = 0; i < kInputs; ++i) net.hiddenWeights[h][i] = Get(net_->hiddenWeights[h][i]);
  }
  for (int o = 0; o < kOutputs; ++o) {
    for (int j = 0; j <= kHidden; ++j) net.outputWeights[o][j] = Get(net_->outputWeights[o][j]);
  }
  GuruPrepareNetwork(net);
}

std::vector<float> TrainNet::Flat() const {
  std::vector<float> flat;
  flat.reserve(kWeightCount);
  for (int h = 0; h <= kHidden; ++h) {
    for (int i = 0; i < kInputs; ++i) flat.push_back(h < kHidden ? Get(net_->hiddenWeights[h][i]) : 0.0f);
  }
  for (int o = 0; o < kOutputs; ++o) {
    for (int j = 0; j <= kHidden; ++j) flat.push_back(Get(net_->outputWeights[o][j]));
  }
  return flat;
}

void TrainNet::SetFlat(const std::vector<float>& flat) {
  // A list of the wrong length is ignored without notice and the network keeps its weights.
  if (flat.size() != static_cast<std::size_t>(kWeightCount)) return;
  std::size_t k = 0;
  for (int h = 0; h <= kHidden; ++h) {
    for (int i = 0; i < kInputs; ++i, ++k) net_->hiddenWeights[h][i] = h < kHidden ? flat[k] : 0.0f;
  }
  for (int o = 0; o < kOutputs; ++o) {
    for (int j = 0; j <= kHidden; ++j, ++k) net_->outputWeights[o][j] = flat[k];
  }
  GuruPrepareNetwork(*net_);
}

bool TrainNet::SaveWeightsFile(const std::string& path) const {
  const std::vector<float> flat = Flat();
  const std::string tmp = path + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (f == nullptr) return false;
  std::vector<unsigned char> bytes(4 * flat.size());
  for (std::size_t k = 0; k < flat.size(); ++k) {
    std::uint32_t bits;
    std::memcpy(&bits, &flat[k], 4);
    // Shifting puts the low byte first whatever the host's byte order: 1.0f, bits 0x3F800000,
    // becomes 00 00 80 3F.
    for (int b = 0; b < 4; ++b) bytes[4 * k + b] = static_cast<unsigned char>(bits >> (8 * b));
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first in the condition so that the file is closed even after a failed write; it
  // can also report an error when flushing buffered data.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    std::remove(tmp.c_str());
    return false;
  }
  return std::rename(tmp.c_str(), path.c_str()) == 0;
}

bool TrainNet::LoadWeightsFile(const std::string& path) {
  // Loading into a separate network leaves the current one intact if the file is refused. The swap
  // below is not synchronised, so no other thread may be using the network.
  auto loaded = std::make_unique<GuruNetwork>();
  if (!GuruLoadWeights(path, loaded->hiddenWeights, loaded->outputWeights)) return false;
  GuruPrepareNetwork(*loaded);
  net_ = std::move(loaded);
  return true;
}

}  // namespace train
