/*
 * Steps one shared 32-bit state, wrapping modulo 2^32, and returns bits 16 to 30 of it; seeding
 * merely overwrites that state.
 */
#include "platform/crt/crt.h"

namespace crt {
namespace {
std::uint32_t g_state = 1;
}

void srand(unsigned int seed) { g_state = seed; }

int rand() {
  // From state 1 this gives 2745024, so the first result is 41.
  g_state = g_state * 214013u + 2531011u;
  return static_cast<int>((g_state >> 16) & 0x7FFF);
}

std::uint32_t GetRandState() { return g_state; }
void SetRandState(std::uint32_t state) { g_state = state; }

}  // namespace crt
