// Checks a weights file on positions it was not trained on:
//   netcheck GURU.BIN [--games N] [--seed S]
#include <cstdio>
#include <string>

#include "tools/train/net_checks.h"
#include "tools/train/train_net.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: netcheck GURU.BIN [--games N] [--seed S]\n");
    return 2;
  }
  int games = 500;
  unsigned long long seed = 99;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--games") games = std::stoi(argv[i + 1]);
    else if (a == "--seed") seed = std::stoull(argv[i + 1]);
  }
  train::TrainNet model;
  if (!model.LoadWeightsFile(argv[1])) {
    std::fprintf(stderr, "cannot read %s (missing, short, or holding a value that is not a number)\n", argv[1]);
    return 1;
  }
  std::fputs(train::CheckNetwork(model.network(), games, seed).Format().c_str(), stdout);
  return 0;
}
