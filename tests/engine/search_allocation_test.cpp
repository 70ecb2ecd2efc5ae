// The search runs at every computer move on the interface thread and must not
// allocate: every list and table it uses is preallocated.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/search.h"
#include "platform/crt/crt.h"
#include "tests/engine/evaluation_boards.h"

// The sanitizers bring their own allocator, which a replaced operator new
// cannot be mixed with; the plain build checks this.
#if !defined(__SANITIZE_ADDRESS__)

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Counts every allocation of this test program, then serves it as usual.
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

MoveList g_list;

TEST(SearchAllocationTest, ASearchAllocatesNothing) {
  EngineDice dice{};
  dice[0] = 2;
  dice[1] = 2;
  dice[2] = 2;
  dice[3] = 2;
  crt::srand(5);
  EngineBoard board = OpeningBoard();
  const long before = g_allocations.load();
  const int result = SearchBestMove(board, g_list, 1, 21, +1, dice, 3, 1);
  const long after = g_allocations.load();
  EXPECT_EQ(result, SearchExact);
  EXPECT_EQ(after, before);
}

}  // namespace

#endif  // !defined(__SANITIZE_ADDRESS__)
