// The search's bench figure: the nodes searched and a checksum of the turns
// chosen over a fixed corpus at every level row, with fixed seeds. A change
// to either figure is a change of what the computer plays; when it is meant,
// run bench_search and copy its figures here.
#include <gtest/gtest.h>

#include <cstdint>

#include "tools/bench/search_corpus.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The deep rows take minutes under the sanitizers; the plain build checks them.
constexpr int kRowsChecked = 3;
#else
constexpr int kRowsChecked = kCustomLevel + 1;
#endif

MoveList g_list;

TEST(SearchBenchTest, FiguresOfEveryLevelRow) {
  const BenchFigure expected[] = {
      {56, 0x8b90657e},     {2985, 0x92c6801f},   {4915, 0x23765f87},
      {122686, 0x0adf8695}, {299850, 0x90c9f644}, {815515, 0xde4a85ad},
  };
  for (int row = 0; row < kRowsChecked; ++row) {
    const BenchFigure figure = SearchBenchFigure(BenchRow(row), g_list);
    EXPECT_EQ(figure.nodes, expected[row].nodes) << "row " << row;
    EXPECT_EQ(figure.checksum, expected[row].checksum) << "row " << row;
  }
}

}  // namespace
