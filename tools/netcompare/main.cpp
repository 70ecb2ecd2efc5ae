// Plays two weights files against each other with the neural player's move
// choice: netcompare A.BIN B.BIN [--games N] [--seed S]
#include <cstdio>
#include <string>

#include "tools/train/self_play.h"
#include "tools/train/train_net.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: netcompare A.BIN B.BIN [--games N] [--seed S]\n");
    return 2;
  }
  int games = 2000;
  unsigned long long seed = 1;
  for (int i = 3; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--games") games = std::stoi(argv[i + 1]);
    else if (a == "--seed") seed = std::stoull(argv[i + 1]);
  }
  train::TrainNet ma, mb;
  if (!ma.LoadWeightsFile(argv[1]) || !mb.LoadWeightsFile(argv[2])) {
    std::fprintf(stderr, "cannot read a weights file\n");
    return 1;
  }
  const train::Comparison c = train::CompareNetworks(ma.network(), mb.network(), games, seed);
  std::printf("%s against %s: %+.4f +- %.4f points a game over %d games\n", argv[1], argv[2], c.mean,
              c.standardError, games);
  return 0;
}
