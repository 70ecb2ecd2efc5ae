#pragma once
// The program's one random generator: the classic linear congruential sequence
// with results 0..32767. Every draw of the game and the engines comes from here,
// so that a seed replays the same dice and the same computer choices.
#include <cstdint>

namespace crt {

inline constexpr int kRandMax = 0x7FFF;

void srand(unsigned int seed);
int rand();

// The generator's whole state, for tools that save and restore a sequence.
std::uint32_t GetRandState();
void SetRandState(std::uint32_t state);

}  // namespace crt
