/*
 * Spreads units over forked processes, each of which plays its share and sends fixed-size results
 * back through its own pipe. The parent polls the pipes and adds each result to a Summary as it
 * arrives. Seeds depend on the unit's pair and not on the worker, so the split doesn't alter the
 * dice or engine seeds. Statistics are grouped by pair, which lets results come in out of order.
 */
#include "tools/matchrun/runner.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace matchrun {
namespace {

// The SplitMix64 mixing step: neighbouring inputs, such as consecutive pair numbers, give widely
// different seeds.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// An illegal game still counts towards games and turns but is a win for neither side. A passed
// double has result 0, so it adds a plain win.
void Count(UnitResult& r, const GameOutcome& g, int seatOfA) {
  ++r.games;
  r.turns += g.turns;
  if (g.illegal) {
    ++r.illegal;
    return;
  }
  const bool aWon = g.winner == seatOfA;
  (aWon ? r.aWins : r.bWins) += 1;
  if (g.result == 2) (aWon ? r.aGammons : r.bGammons) += 1;
  if (g.result == 3) (aWon ? r.aBackgammons : r.bBackgammons) += 1;
}

}  // namespace

UnitResult PlayUnit(const RunConfig& cfg, int unit, const TurnObserver& observer) {
  // Units 6 and 7 are both pair 3; A sits in seat 0 in the first and seat 1 in the second.
  const int pair = unit / 2;
  const int seatOfA = unit % 2;
  SeatedPlayer seats[2];
  seats[seatOfA] = cfg.a;
  seats[1 - seatOfA] = cfg.b;
  DiceStream dice(Mix(cfg.seed * 1000003ull + static_cast<std::uint64_t>(pair)));
  UnitResult r;
  r.unit = unit;

  if (cfg.matchLength <= 0) {
    CubeState none;
    const auto engineSeed = static_cast<std::uint32_t>(Mix(cfg.seed ^ (pair * 7919ull + 1)));
    GameOutcome g = PlayGame(seats, dice, engineSeed, none, observer);
    Count(r, g, seatOfA);
    if (!g.illegal) r.aPoints = g.winner == seatOfA ? g.points : -g.points;
    return r;
  }

  CubeState cs;
  cs.enabled = true;
  cs.matchLength = cfg.matchLength;
  bool crawfordPlayed = false;
  for (int game = 0; game < 10000; ++game) {
    const bool someoneAtMatchPoint =
        cs.score[0] == cfg.matchLength - 1 || cs.score[1] == cfg.matchLength - 1;
    // The cube is barred for one game, the first with a side one point from winning. In a match to
    // 7 that is the game after someone reaches 6; later games allow doubling again.
    cs.crawford = cfg.crawford && someoneAtMatchPoint && !crawfordPlayed;
    if (cs.crawford) crawfordPlayed = true;
    // The game number changes the engine seed within a match, while the dice stream simply runs on
    // from game to game.
    const auto engineSeed =
        static_cast<std::uint32_t>(Mix(cfg.seed ^ (pair * 7919ull + 1) ^ (game * 104729ull)));
    GameOutcome g = PlayGame(seats, dice, engineSeed, cs, observer);
    Count(r, g, seatOfA);
    // Has to come before the scoring, since an illegal game has winner -1, which can't index the
    // score.
    if (g.illegal) return r;
    cs.score[g.winner] += g.points;
    if (cs.score[g.winner] >= cfg.matchLength) {
      r.aPoints = g.winner == seatOfA ? 1 : -1;
      return r;
    }
  }
  // A match still undecided after 10000 games is counted with the illegal ones.
  ++r.illegal;
  return r;
}

// Units arrive in whatever order the workers finish, so the vectors grow on demand. Unit 5 goes to
// entry 2, and the entries before it stay at zero until their units come in.
void PairedMean::Add(int unit, double value) {
  const std::size_t pair = static_cast<std::size_t>(unit / 2);
  if (pair >= pairSum_.size()) {
    pairSum_.resize(pair + 1, 0.0);
    pairUnits_.resize(pair + 1, 0);
  }
  pairSum_[pair] += value;
  ++pairUnits_[pair];
}

double PairedMean::Mean() const {
  double sum = 0;
  long n = 0;
  for (std::size_t p = 0; p < pairSum_.size(); ++p) {
    sum += pairSum_[p];
    n += pairUnits_[p];
  }
  return n > 0 ? sum / n : 0.0;
}

// Each pair with at least one unit counts as a single sample, the mean of its units. Pair means 1,
// -1 and 0 have variance 2 / 2 = 1, so the error is sqrt(1 / 3), about 0.577. Fewer than two pairs
// give 0, as no spread can be measured.
double PairedMean::StdError() const {
  std::vector<double> means;
  for (std::size_t p = 0; p < pairSum_.size(); ++p) {
    if (pairUnits_[p] > 0) means.push_back(pairSum_[p] / pairUnits_[p]);
  }
  if (means.size() < 2) return 0.0;
  double mean = 0;
  for (double m : means) mean += m;
  mean /= static_cast<double>(means.size());
  double var = 0;
  for (double m : means) var += (m - mean) * (m - mean);
  var /= static_cast<double>(means.size() - 1);
  return std::sqrt(var / static_cast<double>(means.size()));
}

void Summary::Add(const UnitResult& r) {
  ++units;
  games += r.games;
  points.Add(r.unit, r.aPoints);
  unitWins.Add(r.unit, r.aPoints > 0 ? 1.0 : 0.0);
  aWins += r.aWins;
  bWins += r.bWins;
  aGammons += r.aGammons;
  bGammons += r.bGammons;
  aBackgammons += r.aBackgammons;
  bBackgammons += r.bBackgammons;
  illegal += r.illegal;
  turns += r.turns;
}

std::string Summary::Format(const RunConfig& cfg) const {
  char buf[1024];
  const bool matches = cfg.matchLength > 0;
  const std::string a = cfg.a.Name();
  const std::string b = cfg.b.Name();
  std::snprintf(buf, sizeof buf,
                "%s vs %s: %ld %s, %ld games\n"
                "  %s for %s: %+.4f +- %.4f (standard error over pairs on the same dice)\n"
                "  %s won by %s: %.4f +- %.4f\n"
                "  %s wins %ld games (gammons %ld, backgammons %ld)\n"
                "  %s wins %ld games (gammons %ld, backgammons %ld)\n"
                "  illegal or unfinished: %ld; turns per game %.1f\n",
                a.c_str(), b.c_str(), units, matches ? "matches" : "games", games,
                matches ? "match result (+1/-1) per match" : "points per game", a.c_str(),
                points.Mean(), points.StdError(), matches ? "share of matches" : "share of games",
                a.c_str(), unitWins.Mean(), unitWins.StdError(), a.c_str(), aWins, aGammons,
                aBackgammons, b.c_str(), bWins, bGammons, bBackgammons, illegal,
                games > 0 ? static_cast<double>(turns) / games : 0.0);
  return buf;
}

Summary Run(const RunConfig& cfg) {
  const int workers = std::max(1, cfg.workers);
  struct Worker {
    pid_t pid;
    int fd;
  };
  std::vector<Worker> pool;
  for (int w = 0; w < workers; ++w) {
    int fds[2];
    if (pipe(fds) != 0) {
      std::perror("pipe");
      break;
    }
    // Emptied before the fork so that the child doesn't inherit a copy of pending output.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      // Worker w takes units w, w + workers and so on: with four workers, worker 1 plays 1, 5 and
      // 9. No unit is played twice.
      for (int unit = w; unit < cfg.units; unit += workers) {
        const UnitResult r = PlayUnit(cfg, unit);
        if (write(fds[1], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) _exit(2);
      }
      close(fds[1]);
      // _exit leaves without running the exit handlers and stdio clean-up copied from the parent.
      _exit(0);
    }
    // The parent must drop its copy of the write end, or the pipe would never report end of file
    // when the child finishes.
    close(fds[1]);
    if (pid < 0) {
      std::perror("fork");
      close(fds[0]);
      break;
    }
    pool.push_back({pid, fds[0]});
  }

  Summary s;
  const auto start = std::chrono::steady_clock::now();
  auto lastPrint = start;
  std::vector<pollfd> polls;
  for (const Worker& w : pool) polls.push_back({w.fd, POLLIN, 0});
  std::size_t open = polls.size();
  while (open > 0) {
    // The one-second timeout keeps the progress line moving while no results arrive.
    if (poll(polls.data(), polls.size(), 1000) < 0) break;
    for (pollfd& p : polls) {
      if (p.fd < 0 || (p.revents & (POLLIN | POLLHUP)) == 0) continue;
      UnitResult r;
      const ssize_t n = read(p.fd, &r, sizeof r);
      // A result is far below the size up to which pipe writes are atomic, so records arrive
      // whole. Any other count, including 0 at end of file, closes this worker's pipe.
      if (n == static_cast<ssize_t>(sizeof r)) {
        s.Add(r);
      } else {
        close(p.fd);
        // poll skips negative descriptors, so the entry can stay in the list.
        p.fd = -1;
        --open;
      }
    }
    const auto now = std::chrono::steady_clock::now();
    if (cfg.progress && (now - lastPrint > std::chrono::seconds(1) || open == 0)) {
      lastPrint = now;
      const double secs = std::chrono::duration<double>(now - start).count();
      std::fprintf(stderr, "\r%ld/%d %s, %.1f a second, %s %+.3f +- %.3f   ", s.units, cfg.units,
                   cfg.matchLength > 0 ? "matches" : "games", secs > 0 ? s.units / secs : 0.0,
                   cfg.a.Name().c_str(), s.points.Mean(), s.points.StdError());
    }
  }
  if (cfg.progress) std::fprintf(stderr, "\n");
  // Collects the finished children so that they don't remain as zombies.
  for (const Worker& w : pool) waitpid(w.pid, nullptr, 0);
  return s;
}

}  // namespace matchrun
