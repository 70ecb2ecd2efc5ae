// Plays computer players against each other, headless, on the same dice with
// the seats swapped in every second game.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "tools/matchrun/runner.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: matchrun A B [--games N] [--match LENGTH] [--no-crawford] [--seed S]\n"
               "                    [--workers W] [--quiet]\n"
               "  players: level:0..5  the computer at that engine level, neural share included\n"
               "           classic:0..5  the classic player alone at that level (its search row,\n"
               "                         its pick, its cube rules; a race take still goes neural)\n"
               "           neural  the neural player alone\n"
               "  --match LENGTH plays matches with the cube; without it, cubeless games.\n"
               "  --workers W  processes to play in (default: the cores, at most 6).\n");
}

}  // namespace

// Exit status 2 means bad arguments. Status 1 means units went missing or some were illegal or
// unfinished, and 0 means neither happened.
int main(int argc, char** argv) {
  matchrun::RunConfig cfg;
  // The machine is usually shared.
  cfg.workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 6);
  int positional = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Reads the value after the current option and moves i past it, so the loop doesn't take it
    // for a player. Text left over after the number, as in "4x", or a value outside lo..hi ends
    // the program with status 2.
    auto next = [&](long lo, long hi) -> long {
      if (i + 1 >= argc) {
        Usage();
        std::exit(2);
      }
      char* end = nullptr;
      const long v = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || v < lo || v > hi) {
        std::fprintf(stderr, "bad value for %s\n", arg.c_str());
        std::exit(2);
      }
      return v;
    };
    if (arg == "--games") {
      // Units are games, or whole matches once --match is given; the options may come in either
      // order.
      cfg.units = static_cast<int>(next(1, 100000000));
    } else if (arg == "--match") {
      cfg.matchLength = static_cast<int>(next(1, 999));
    } else if (arg == "--no-crawford") {
      cfg.crawford = false;
    } else if (arg == "--seed") {
      cfg.seed = static_cast<std::uint64_t>(next(0, 0x7FFFFFFF));
    } else if (arg == "--workers") {
      cfg.workers = static_cast<int>(next(1, 256));
    } else if (arg == "--quiet") {
      cfg.progress = false;
    } else if (positional < 2) {
      // The first free argument becomes A and the second B. A mistyped option also lands here and
      // is reported as an unknown player, as long as a name is still wanted.
      matchrun::SeatedPlayer& p = positional == 0 ? cfg.a : cfg.b;
      if (!matchrun::ParsePlayer(arg, &p)) {
        std::fprintf(stderr, "unknown player: %s\n", arg.c_str());
        Usage();
        return 2;
      }
      ++positional;
    } else {
      Usage();
      return 2;
    }
  }
  if (positional != 2) {
    Usage();
    return 2;
  }
  const matchrun::Summary s = matchrun::Run(cfg);
  std::fputs(s.Format(cfg).c_str(), stdout);
  // A worker that could not start or stopped early leaves its units out of the sum. The figures
  // are printed first, so the partial result can still be seen.
  if (s.units != cfg.units) {
    std::fprintf(stderr, "only %ld of %d %s came back from the workers\n", s.units, cfg.units,
                 cfg.matchLength > 0 ? "matches" : "games");
    return 1;
  }
  return s.illegal == 0 ? 0 : 1;
}
