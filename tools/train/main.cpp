// Temporal-difference self-play training of the neural player's network.
//
//   train --dir DIR [--games N] [--threads T] [--lanes L] [--seed S]
//         [--check-every G] [--check-games C] [--opponent classic:R]
//
// T threads each play L games side by side, one ply at a time in step: after
// every ply the steps of all threads are added to the weights, slice by slice
// in thread order; every game's dice come from its number and the seed, so a
// run is reproducible from its seed, T and L. DIR keeps the checkpoint (weights.bin, state.txt),
// the log (log.csv) and the result (GURU.BIN); a run started again on the same
// DIR resumes from the checkpoint.
#include <unistd.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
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
  int lanes = 2;  // games each thread plays side by side
  std::uint64_t seed = 1;
  long checkEvery = 50000;
  int checkGames = 1000;
  int checkWorkers = 3;
  std::string opponent = "classic:0";
  float rateOutput = 0.1f;
  float rateHidden = 0.03f;
  long rateHalfLife = 250000;  // games after which the rates have halved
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
    else if (a == "--lanes") o.lanes = std::stoi(need());
    else if (a == "--seed") o.seed = std::stoull(need());
    else if (a == "--check-every") o.checkEvery = std::stol(need());
    else if (a == "--check-games") o.checkGames = std::stoi(need());
    else if (a == "--check-workers") o.checkWorkers = std::stoi(need());
    else if (a == "--opponent") o.opponent = need();
    else if (a == "--rate-output") o.rateOutput = std::stof(need());
    else if (a == "--rate-hidden") o.rateHidden = std::stof(need());
    else if (a == "--rate-half-life") o.rateHalfLife = std::stol(need());
    else {
      std::fprintf(stderr, "unknown argument %s\n", a.c_str());
      return false;
    }
  }
  if (o.dir.empty() || o.threads < 1 || o.lanes < 1 || o.games < 1 || o.checkEvery < 1) {
    std::fprintf(stderr,
                 "usage: train --dir DIR [--games N] [--threads T] [--lanes L] [--seed S]\n"
                 "             [--check-every G] [--check-games C] [--opponent classic:R]\n");
    return false;
  }
  return true;
}

void SaveState(const Options& o, long done) {
  const fs::path tmp = o.dir / "state.txt.tmp";
  {
    std::ofstream f(tmp);
    f << "games " << done << "\nseed " << o.seed << "\nthreads " << o.threads << "\nlanes " << o.lanes << "\n";
  }
  fs::rename(tmp, o.dir / "state.txt");
}

long LoadState(const Options& o) {
  std::ifstream f(o.dir / "state.txt");
  std::string key;
  long value = 0, games = 0;
  std::uint64_t seed = 0;
  int threads = 0, lanes = 0;
  while (f >> key) {
    if (key == "games") f >> games;
    else if (key == "seed") f >> seed;
    else if (key == "threads") f >> threads;
    else if (key == "lanes") f >> lanes;
    else f >> value;
  }
  if (seed != o.seed || threads != o.threads || lanes != o.lanes) {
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
  long done = 0;
  if (fs::exists(o.dir / "state.txt") && fs::exists(o.dir / "weights.bin")) {
    done = LoadState(o);
    if (!model.LoadWeightsFile(o.dir / "weights.bin")) {
      std::fprintf(stderr, "cannot read the checkpoint %s\n", (o.dir / "weights.bin").c_str());
      return 1;
    }
    std::fprintf(stderr, "resuming after %ld games\n", done);
  } else {
    model.Randomize(Mix(o.seed));
    std::ofstream(o.dir / "log.csv") << "games,opponent,points_per_game,standard_error\n";
  }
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

  // Thread t plays the games of its lanes side by side, one ply at a time in
  // step with the other threads; a lane starts its next game (the lane's
  // number plus a multiple of all lanes) when one ends.
  const int lanes = o.threads * o.lanes;
  std::vector<std::vector<float>> deltas(o.threads, std::vector<float>(train::kWeightCount, 0.0f));
  std::vector<train::TrainingGame> games(lanes);
  std::vector<long> nextGame(lanes);
  std::vector<long> finished(o.threads, 0), plies(o.threads, 0);
  for (int l = 0; l < lanes; ++l) {
    nextGame[l] = done + l;
    games[l].Start(Mix(o.seed * 0x100000001B3ull + static_cast<std::uint64_t>(nextGame[l])));
    nextGame[l] += lanes;
  }
  bool stop = false;
  train::LearningRates rates = RatesAt(o, done);
  const auto start = std::chrono::steady_clock::now();
  const long startDone = done;
  long nextCheck = (done / o.checkEvery + 1) * o.checkEvery;
  long nextPrint = done + 1000;

  // After every thread has played its plies: count finished games, report,
  // checkpoint, decide whether to stop. The steps are applied afterwards.
  auto afterPly = [&]() noexcept {
    long total = startDone;
    long totalPlies = 0;
    for (int t = 0; t < o.threads; ++t) {
      total += finished[t];
      totalPlies += plies[t];
    }
    done = total;
    rates = RatesAt(o, done);
    if (done >= nextPrint || done >= o.games) {
      nextPrint = done + 1000;
      const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      std::fprintf(stderr, "\r%ld games, %.0f games a second, %.1f plies a game   ", done,
                   (done - startDone) / std::max(secs, 1e-9),
                   static_cast<double>(totalPlies) / std::max(1L, done - startDone));
    }
    logFinished(false);
    if (done >= nextCheck || done >= o.games) {
      nextCheck = (done / o.checkEvery + 1) * o.checkEvery;
      model.SaveWeightsFile(o.dir / "weights.bin");
      SaveState(o, done);
      checks.push_back(train::StartStrengthCheck(self, model, done, o.opponent, o.checkGames,
                                                 o.checkWorkers, o.seed + done, o.dir));
    }
    if (done >= o.games) stop = true;
  };
  auto afterApply = [&]() noexcept { model.Prepare(); };
  std::barrier plyDone(o.threads, afterPly);
  std::barrier applied(o.threads, afterApply);

  std::vector<std::thread> pool;
  for (int t = 0; t < o.threads; ++t) {
    pool.emplace_back([&, t]() {
      const int begin = static_cast<int>(static_cast<long>(train::kWeightCount) * t / o.threads);
      const int end = static_cast<int>(static_cast<long>(train::kWeightCount) * (t + 1) / o.threads);
      for (;;) {
        for (int l = t * o.lanes; l < (t + 1) * o.lanes; ++l) {
          if (games[l].PlayPly(model, rates, deltas[t])) continue;
          ++finished[t];
          plies[t] += games[l].plies();
          games[l].Start(Mix(o.seed * 0x100000001B3ull + static_cast<std::uint64_t>(nextGame[l])));
          nextGame[l] += lanes;
        }
        plyDone.arrive_and_wait();
        model.ApplySlice(deltas, begin, end);
        applied.arrive_and_wait();
        if (stop) break;
      }
    });
  }
  for (auto& th : pool) th.join();
  logFinished(true);
  std::fprintf(stderr, "\n");

  model.SaveWeightsFile(o.dir / "weights.bin");
  SaveState(o, done);
  if (!model.SaveWeightsFile(o.dir / "GURU.BIN")) {
    std::fprintf(stderr, "cannot write %s\n", (o.dir / "GURU.BIN").c_str());
    return 1;
  }
  std::printf("%ld games; weights in %s\n", done, (o.dir / "GURU.BIN").c_str());
  return 0;
}
