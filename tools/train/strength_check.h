#pragma once
// The trainer's yardstick: the network as it stood after some number of games
// plays the match runner's cubeless games against a fixed opponent, in a
// process of its own, while training goes on.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "tools/train/train_net.h"

namespace train {

struct CheckResult {
  double pointsPerGame = 0.0;
  double standardError = 0.0;
  bool ok = false;
};

struct PendingCheck {
  pid_t pid = -1;
  long games = 0;  // games trained when the weights were taken
  std::filesystem::path report;
};

// Writes the weights as GURU.BIN into a folder of their own below work and
// starts the match runner found beside the trainer there.
PendingCheck StartStrengthCheck(const std::filesystem::path& trainer, const TrainNet& model, long trained,
                                const std::string& opponent, int games, int workers, std::uint64_t seed,
                                const std::filesystem::path& work);

// Waits for the check (or only looks, when wait is false); true once it has
// ended, with its result.
bool FinishStrengthCheck(PendingCheck& check, bool wait, CheckResult* out);

// Reads "points per game for neural: +0.1234 +- 0.0123" from the runner's report.
bool ParseRunnerReport(const std::string& text, CheckResult* out);

}  // namespace train
