#pragma once
// Self-play of the neural player against itself, one ply at a time, choosing
// every move as the program's own ranking does, and the temporal-difference
// steps it teaches: each afterstate towards the value of the next one, its
// mirror image with the other side on roll as well, and the final position
// towards the game's result.
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "neural/guru_ranking.h"
#include "tools/train/train_net.h"

namespace train {

// The dice of one roll; an opening roll is rolled again until the dice differ.
void RollDice(std::mt19937_64& rng, bool opening, int& d1, int& d2);

// Plays on board (the side to move as X) the move the program's ranking
// chooses on policy; the chosen candidate, or null when the roll cannot be played.
// With ranked, also how many of the best candidates it holds (0 to 3).
const GuruCandidate* PlayRankedMove(const GuruNetwork& policy, GuruBoard& board, int d1, int d2,
                                    GuruCandidates& candidates, int* ranked = nullptr);

// The value of board (the side to move as X) before its roll: the mean, over
// the 21 rolls weighted by their chances, of the policy's afterstate's value
// to that side (the result once the game has ended, else the network's
// outputs with the other side on roll). With a look-ahead of k, the policy's
// k best moves of each roll are valued by the mean over the other side's
// replies, and the best of them stands for the roll.
Outputs ExpectedReplyValue(const GuruNetwork& policy, const GuruBoard& board, int lookAhead = 0);

class TrainingGame {
 public:
  // A new game on dice from this seed.
  void Start(std::uint64_t diceSeed);

  // With expected targets, each afterstate steps towards the mean, over all
  // 21 rolls, of the value after the reply the policy would choose, in place
  // of the value after the one roll that came: the dice's noise leaves the
  // target, at 21 move choices a ply.
  void set_expected_targets(bool on) { expected_ = on; }
  // With expected targets and a look-ahead of k, the policy's k best moves
  // of each roll are valued by the mean over the other side's replies, and
  // the best of them by that value stands for the roll (1 + 21k move choices
  // a roll in place of 1).
  void set_look_ahead(int k) { lookahead_ = k; }
  // With lambda above 0, the steps wait for the game's end and each
  // afterstate steps towards its lambda-return: (1 - lambda) times its
  // one-step target plus lambda times the next afterstate's return, the last
  // one's being the result.
  void set_lambda(float lambda) { lambda_ = lambda; }

  // A step of learning: the network's outputs for these inputs towards target.
  using StepFn = std::function<void(const GuruInputs& inputs, const Outputs& target)>;

  // Plays the next ply, choosing the move on policy, and hands its steps to
  // step; false once the game has ended (then winner() and result() tell how).
  bool PlayPly(const GuruNetwork& policy, const StepFn& step);

  int plies() const { return plies_; }
  int winner() const { return winner_; }  // 0 the side that rolled first, 1 the other
  int result() const { return result_; }  // 1 single, 2 gammon, 3 backgammon

 private:
  std::mt19937_64 dice_;
  GuruBoard board_{};     // seen by the side to move, as X
  GuruBoard previous_{};  // the last afterstate, seen by the side that made it
  bool havePrevious_ = false;
  bool expected_ = false;
  int lookahead_ = 0;
  float lambda_ = 0.0f;
  struct Seen {
    GuruBoard board;
    Outputs target;
  };
  std::vector<Seen> trajectory_;
  int mover_ = 0;
  int plies_ = 0;
  int winner_ = -1;
  int result_ = 0;
  int firstD1_ = 0, firstD2_ = 0;

  void Teach(const GuruBoard& after, const Outputs& target, const StepFn& step);
  void TeachReturns(const StepFn& step);
};

// One cubeless game between two networks on these dice, each choosing its
// moves as the program's ranking does. Returns the points the first network
// scores: +1..+3 for a win, -1..-3 for a loss, 0 if unfinished.
int PlayEvaluationGame(const GuruNetwork& first, const GuruNetwork& second, std::mt19937_64& dice);

struct Comparison {
  double mean = 0.0;
  double standardError = 0.0;
};
// Mean points a game of a against b, on shared dice with the seats swapped
// in every second game.
Comparison CompareNetworks(const GuruNetwork& a, const GuruNetwork& b, int games, std::uint64_t seed);

}  // namespace train
