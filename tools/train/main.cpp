// Temporal-difference self-play training of the neural player's network.
//
//   train --dir DIR [--games N] [--threads T] [--seed S]
//         [--check-every G] [--check-games C] [--opponent classic:R]
//         [--from FILE] [--expected [--look-ahead K]] [--lambda L] [--average-after G]
//
// --from starts from a weights file instead of small random weights;
// --expected steps each afterstate towards its value averaged over all 21
// rolls of the reply (21 move choices a ply, far less noise per step);
// --look-ahead K values the K best moves of each of those rolls again by the
// mean over the replies to them, and keeps the best (1 + 21K times the work);
// --lambda L steps every afterstate at the game's end towards its
// lambda-return, which mixes in the later targets down to the result;
// --average-after keeps, from game G on, the running mean of the weights as
// they stand every half second, and makes that mean the run's result (the
// strength checks then play it too).
//
// Threads play games side by side and step the shared weights as they go
// (each step is small and touches few weights, so they rarely collide).
// Every game's dice come from its number and the seed: with --threads 1 a run
// is reproduced exactly from its seed; with more threads the order in which
// steps land varies from run to run, so reruns differ in their weights. DIR keeps the checkpoint (weights.bin, state.txt),
// the log (log.csv) and the result (GURU.BIN); a run started again on the same
// DIR resumes from the checkpoint.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tools/train/self_play.h"
#include "tools/train/strength_check.h"

namespace fs = std::filesystem;

namespace {

struct Options {
  fs::path dir;
  long games = 1000000;
  int threads = 12;
  std::uint64_t seed = 1;
  long checkEvery = 50000;
  int checkGames = 1000;
  int checkWorkers = 3;
  std::string opponent = "classic:0";
  float rateOutput = 0.1f;
  float rateHidden = 0.03f;
  long rateHalfLife = 250000;  // games after which the rates have halved
  fs::path from;
  bool expected = false;
  int lookAhead = 0;
  float lambda = 0.0f;
  long averageAfter = -1;  // none
};

// The running mean of the weights, sampled while training goes on.
struct WeightAverage {
  std::vector<double> sum;
  long samples = 0;

  void Add(const std::vector<float>& w) {
    sum.resize(w.size(), 0.0);
    for (std::size_t k = 0; k < w.size(); ++k) sum[k] += w[k];
    ++samples;
  }
  void Restore(const std::vector<float>& mean, long count) {
    sum.assign(mean.size(), 0.0);
    for (std::size_t k = 0; k < mean.size(); ++k) sum[k] = static_cast<double>(mean[k]) * count;
    samples = count;
  }
  std::vector<float> Mean() const {
    std::vector<float> m(sum.size());
    for (std::size_t k = 0; k < sum.size(); ++k) m[k] = static_cast<float>(sum[k] / samples);
    return m;
  }
};

std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

train::LearningRates RatesAt(const Options& o, long games) {
  const float f = static_cast<float>(o.rateHalfLife) / static_cast<float>(o.rateHalfLife + games);
  return {o.rateOutput * f, o.rateHidden * f};
}

bool ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    auto need = [&]() {
      if (v == nullptr) {
        std::fprintf(stderr, "%s needs a value\n", a.c_str());
        std::exit(2);
      }
      ++i;
      return std::string(v);
    };
    if (a == "--dir") o.dir = need();
    else if (a == "--games") o.games = std::stol(need());
    else if (a == "--threads") o.threads = std::stoi(need());
    else if (a == "--seed") o.seed = std::stoull(need());
    else if (a == "--check-every") o.checkEvery = std::stol(need());
    else if (a == "--check-games") o.checkGames = std::stoi(need());
    else if (a == "--check-workers") o.checkWorkers = std::stoi(need());
    else if (a == "--opponent") o.opponent = need();
    else if (a == "--rate-output") o.rateOutput = std::stof(need());
    else if (a == "--rate-hidden") o.rateHidden = std::stof(need());
    else if (a == "--rate-half-life") o.rateHalfLife = std::stol(need());
    else if (a == "--from") o.from = need();
    else if (a == "--expected") o.expected = true;
    else if (a == "--look-ahead") o.lookAhead = std::stoi(need());
    else if (a == "--lambda") o.lambda = std::stof(need());
    else if (a == "--average-after") o.averageAfter = std::stol(need());
    else {
      std::fprintf(stderr, "unknown argument %s\n", a.c_str());
      return false;
    }
  }
  if (o.dir.empty() || o.threads < 1 || o.games < 1 || o.checkEvery < 1) {
    std::fprintf(stderr,
                 "usage: train --dir DIR [--games N] [--threads T] [--seed S]\n"
                 "             [--check-every G] [--check-games C] [--opponent classic:R]\n"
                 "             [--from FILE] [--expected [--look-ahead K]] [--lambda L]\n"
                 "             [--average-after G]\n");
    return false;
  }
  return true;
}

void SaveState(const Options& o, long done, long averaged) {
  const fs::path tmp = o.dir / "state.txt.tmp";
  {
    std::ofstream f(tmp);
    f << "games " << done << "\nseed " << o.seed << "\naveraged " << averaged << "\n";
  }
  fs::rename(tmp, o.dir / "state.txt");
}

long LoadState(const Options& o, long* averaged) {
  std::ifstream f(o.dir / "state.txt");
  std::string key;
  long value = 0, games = 0;
  std::uint64_t seed = 0;
  *averaged = 0;
  while (f >> key) {
    if (key == "games") f >> games;
    else if (key == "seed") f >> seed;
    else if (key == "averaged") f >> *averaged;
    else f >> value;
  }
  if (seed != o.seed) {
    std::fprintf(stderr, "the checkpoint in %s was made with other settings; not resuming\n",
                 o.dir.c_str());
    std::exit(2);
  }
  return games;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseArgs(argc, argv, o)) return 2;
  fs::create_directories(o.dir);
  const fs::path self = fs::canonical("/proc/self/exe");

  train::TrainNet model;
  WeightAverage average;
  long done = 0;
  if (fs::exists(o.dir / "state.txt") && fs::exists(o.dir / "weights.bin")) {
    long averaged = 0;
    done = LoadState(o, &averaged);
    if (!model.LoadWeightsFile(o.dir / "weights.bin")) {
      std::fprintf(stderr, "cannot read the checkpoint %s\n", (o.dir / "weights.bin").c_str());
      return 1;
    }
    if (averaged > 0) {
      train::TrainNet mean;
      if (!mean.LoadWeightsFile(o.dir / "average.bin")) {
        std::fprintf(stderr, "cannot read the checkpoint %s\n", (o.dir / "average.bin").c_str());
        return 1;
      }
      average.Restore(mean.Flat(), averaged);
    }
    std::fprintf(stderr, "resuming after %ld games\n", done);
  } else {
    if (o.from.empty()) {
      model.Randomize(Mix(o.seed));
    } else if (!model.LoadWeightsFile(o.from)) {
      std::fprintf(stderr, "cannot read the weights file %s\n", o.from.c_str());
      return 1;
    }
    std::ofstream(o.dir / "log.csv") << "games,opponent,points_per_game,standard_error\n";
  }
  // What the run has made so far: the mean once there is one.
  train::TrainNet meanNet;
  auto result = [&]() -> const train::TrainNet& {
    if (average.samples == 0) return model;
    meanNet.SetFlat(average.Mean());
    return meanNet;
  };
  auto saveCheckpoint = [&]() {
    model.SaveWeightsFile(o.dir / "weights.bin");
    if (average.samples > 0) result().SaveWeightsFile(o.dir / "average.bin");
    SaveState(o, done, average.samples);
  };
  std::vector<train::PendingCheck> checks;
  auto logFinished = [&](bool wait) {
    for (auto it = checks.begin(); it != checks.end();) {
      train::CheckResult r;
      if (!train::FinishStrengthCheck(*it, wait, &r)) {
        ++it;
        continue;
      }
      if (r.ok) {
        std::ofstream(o.dir / "log.csv", std::ios::app)
            << it->games << "," << o.opponent << "," << r.pointsPerGame << "," << r.standardError << "\n";
        std::fprintf(stderr, "\ncheck after %ld games: %+.3f +- %.3f points a game against %s\n", it->games,
                     r.pointsPerGame, r.standardError, o.opponent.c_str());
      }
      it = checks.erase(it);
    }
  };
  if (done == 0) {
    checks.push_back(train::StartStrengthCheck(self, model, 0, o.opponent, o.checkGames, o.checkWorkers,
                                               o.seed, o.dir));
  }

  // Every thread takes the next game number, plays it with a snapshot of the
  // weights taken at its start, and makes its steps on the shared weights
  // straight away. The main thread reports, checkpoints and starts checks.
  std::atomic<long> claimed{done};
  std::atomic<long> finished{done};
  std::atomic<long> totalPlies{0};
  std::atomic<bool> stop{false};
  std::vector<std::thread> pool;
  for (int t = 0; t < o.threads; ++t) {
    pool.emplace_back([&]() {
      auto policy = std::make_unique<GuruNetwork>();
      train::TrainingGame game;
      game.set_expected_targets(o.expected);
      game.set_look_ahead(o.lookAhead);
      game.set_lambda(o.lambda);
      for (;;) {
        const long index = claimed.fetch_add(1);
        if (index >= o.games || stop.load()) break;
        const train::LearningRates rates = RatesAt(o, index);
        model.SnapshotTo(*policy);
        game.Start(Mix(o.seed * 0x100000001B3ull + static_cast<std::uint64_t>(index)));
        auto step = [&](const GuruInputs& in, const train::Outputs& target) { model.Step(in, target, rates); };
        while (game.PlayPly(*policy, step)) {
        }
        totalPlies += game.plies();
        ++finished;
      }
    });
  }
  const auto start = std::chrono::steady_clock::now();
  const long startDone = done;
  long nextCheck = (done / o.checkEvery + 1) * o.checkEvery;
  while (finished.load() < o.games) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    done = finished.load();
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "\r%ld games, %.0f games a second, %.1f plies a game   ", done,
                 (done - startDone) / std::max(secs, 1e-9),
                 static_cast<double>(totalPlies.load()) / std::max(1L, done - startDone));
    logFinished(false);
    if (o.averageAfter >= 0 && done >= o.averageAfter) average.Add(model.Flat());
    if (done >= nextCheck) {
      nextCheck = (done / o.checkEvery + 1) * o.checkEvery;
      saveCheckpoint();
      checks.push_back(train::StartStrengthCheck(self, result(), done, o.opponent, o.checkGames,
                                                 o.checkWorkers, o.seed + done, o.dir));
    }
  }
  stop = true;
  for (auto& th : pool) th.join();
  done = finished.load();
  checks.push_back(train::StartStrengthCheck(self, result(), done, o.opponent, o.checkGames, o.checkWorkers,
                                             o.seed + done, o.dir));
  logFinished(true);
  std::fprintf(stderr, "\n");

  saveCheckpoint();
  if (!result().SaveWeightsFile(o.dir / "GURU.BIN")) {
    std::fprintf(stderr, "cannot write %s\n", (o.dir / "GURU.BIN").c_str());
    return 1;
  }
  std::printf("%ld games; weights in %s\n", done, (o.dir / "GURU.BIN").c_str());
  return 0;
}
