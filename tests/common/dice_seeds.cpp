/*
 * Replays a throw of two dice on the shared random generator: it seeds the generator, starts both
 * dice, ticks them in turn until both have landed and then puts the caller's generator state back.
 * Both dice draw from one sequence, so the order and number of the draws decide the faces. The
 * seed search repeats this replay for one seed after another until the faces match.
 */
#include "tests/common/dice_seeds.h"

#include "platform/crt/crt.h"

namespace dicetest {

namespace {

const int kTumble[25] = {6, 7, 8, 7, 6, 9, 10, 11, 10, 9, 12, 13, 14, 13, 12, 15, 16, 11, 16, 15, 10, 11, 8, 11, 10};

// One die by the algorithm of the tumble, written out again here.
struct Die {
  int steps = 0, sequence = 0, face = 18;
  bool rolling = false;
  void Start(bool animated) {
    steps = 0;
    if (animated) {
      steps = crt::rand() * 4 / 32768 + 2;
      sequence = crt::rand() * 5 / 32768;
      // Scaled draws 0 to 2 of 0..99 replace the usual 2..5 with 1..8, so a die tumbles 12 to 30
      // steps, rarely 6 to 48.
      if (crt::rand() * 100 / 32768 < 3) steps = crt::rand() * 8 / 32768 + 1;
      steps *= 6;
    }
    rolling = true;
  }
  void Step() {
    face = kTumble[steps % 5 + 5 * sequence] + 1;
    int r = 0;
    if (steps % 6 == 0) r = static_cast<int>(crt::rand() * (1.0 / 32768) * 6.0);
    if (steps == 0) {
      face = r + 1;
      rolling = false;
      return;
    }
    if (steps % 6 == 0) sequence = static_cast<int>(crt::rand() * (1.0 / 32768) * 5.0);
    --steps;
  }
};

}  // namespace

ThrownDice PredictRoll(DWORD seed, bool animated) {
  const std::uint32_t kept = crt::GetRandState();
  crt::srand(seed);
  Die dice[2];
  dice[0].Start(animated);
  dice[1].Start(animated);
  ThrownDice out;
  while (dice[0].rolling || dice[1].rolling) {
    ++out.ticks;
    for (Die& d : dice) {
      if (!d.rolling) continue;
      out.evenSounds.push_back(crt::rand() % 2 == 0);
      crt::rand();
      d.Step();
    }
  }
  out.face0 = dice[0].face;
  out.face1 = dice[1].face;
  out.stateAfter = crt::GetRandState();
  crt::SetRandState(kept);
  return out;
}

DWORD SeedFor(int face0, int face1, DWORD from, bool animated) {
  // Ends only on a match, so both faces must lie in 1..6.
  for (DWORD t = from;; ++t) {
    const ThrownDice d = PredictRoll(t, animated);
    if (d.face0 == face0 && d.face1 == face1) return t;
  }
}

}  // namespace dicetest
