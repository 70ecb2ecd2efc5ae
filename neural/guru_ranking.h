#pragma once
// Move ranking: every kept move is valued by the network on the position
// after it, with the opponent on roll, or by a pip rule for a straggler in a
// race. Values are seen from X's side: X picks the highest, O the lowest.
#include <array>
#include <cstdint>
#include <memory>

#include "neural/guru_inputs.h"
#include "neural/guru_moves.h"
#include "neural/guru_network.h"

// Per kept move, in kept-list order: value, outputs, and the order that
// sorts the values ascending.
struct GuruMoveValues {
  std::array<float, kGuruMoveCapacity> values;
  std::array<GuruOutputs, kGuruMoveCapacity> outputs;
  std::array<std::int32_t, kGuruMoveCapacity> order;
};

inline constexpr int kGuruMaxCandidates = 3;

struct GuruCandidate {
  std::int32_t halfMoveCount = 0;
  GuruMove halfMoves{};
  float value = 0.0f;
  GuruOutputs outputs{};
};

struct GuruCandidates {
  std::array<GuruCandidate, kGuruMaxCandidates> best;  // best first
  // With the two-ply look-ahead: its value per candidate and their ascending order.
  std::array<float, kGuruMaxCandidates> twoPlyValue{};
  std::array<std::int32_t, kGuruMaxCandidates> twoPlyOrder{};
};

// The working storage of one move choice. Each thread has its own
// (GuruThreadScratch), so move choices may run on several threads at once.
struct GuruScratch {
  GuruMoveList moves;
  GuruMoveValues ranking;
  GuruInputs inputs;
  GuruHiddenActivations hidden;
};

GuruScratch& GuruThreadScratch();

void GuruOutputsToEquity(int k, const GuruOutputs& outputs, float* values);

// order[0..n] sorts values[0..n] ascending; ties fall as this heap sort leaves them.
void GuruSortByValue(int n, const float* values, std::int32_t* order);

void GuruEvaluateMoves(int side, const GuruBoard& board, const GuruMoveList& list, int count,
                       const GuruNetwork& net, GuruMoveValues& ranking, GuruInputs& inputs,
                       GuruHiddenActivations& hidden, const GuruRollTable& rolls,
                       const GuruRollWeightTable& weights);

// Lists, values and sorts the moves of side for the roll and fills up to
// three candidates, best first; count is -1 when the roll cannot be played.
// With twoPly the candidates are also valued by a look-ahead over the
// opponent's 21 rolls. Uses the calling thread's scratch storage.
void GuruFindBestMove(int side, const GuruBoard& board, int die1, int die2, const GuruNetwork& net,
                      bool twoPly, int& count, const GuruRollTable& rolls,
                      const GuruRollWeightTable& weights, GuruCandidates& candidates);
