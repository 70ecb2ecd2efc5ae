#pragma once
// The classic player's lookahead: an expectiminimax search over a sample of
// the opponent's rolls and its best replies, with the static evaluation at
// the leaves, deepened one ply at a time inside an aspiration window.
//
// The search works in place on the caller's board and on preallocated lists,
// allocates nothing, and is not reentrant. Its random draws (the sample of
// rolls, drawn once per search) come from the program's generator.
#include <cstdint>

#include "engine/engine_board.h"

struct RollEntry {
  std::int32_t die1;
  std::int32_t die2;
};

// The 15 non-doubles, the 6 doubles, then the terminator {0, 0}.
inline constexpr int kDistinctRolls = 21;
extern const RollEntry RollTable[kDistinctRolls + 1];

// Scores the search writes into candidates.
inline constexpr std::int32_t kUnsearchedScore = -750100;  // not searched by this root pass
inline constexpr std::int32_t kShortTurnScore = -20000;    // shorter than the list's longest
inline constexpr std::int32_t kSearchBound = 1501;         // one beyond any evaluation

// One list per ply below the root; so the search goes at most this deep.
inline constexpr int kPlyListCount = 8;

enum SearchResult : std::int32_t {
  SearchFailHigh = 0,  // a candidate reached beta; the list is sorted
  SearchFailLow = 1,   // nothing rose above alpha; the list is as it was
  SearchExact = 2,     // the best score lies inside the window; the list is sorted
  SearchNoMove = 3,    // no legal turn; the list is empty
};

struct TopCandidate {
  std::int16_t index;
  std::int32_t score;
};

// Lists every turn of the side, scores them with a search that deepens to
// maxDepth + 1 plies, and leaves the list sorted best first with only the
// longest turns. SearchExact, or SearchNoMove when the side cannot move. The
// board is as before when it returns. maxDepth above kPlyListCount is taken
// as kPlyListCount. A root filter, when given, runs on the generated list
// before any pass, so that the search ranks only the turns it leaves.
using RootFilter = int (*)(MoveList& list, const EngineDice& dice);
std::int32_t SearchBestMove(EngineBoard& board, MoveList& list, int maxDepth, int sampledRolls,
                            int direction, const EngineDice& dice, int style, int allRolls,
                            RootFilter rootFilter = nullptr);

// One pass over the root turns (all at depth 1, the first five deeper).
std::int32_t SearchRoot(EngineBoard& board, MoveList& list, int alpha, int beta, int depth,
                        int sampledRolls, int direction, int style);

// The value, for the opponent on roll, of the position after the side named
// by direction has moved.
std::int32_t SearchReplies(EngineBoard& board, int alpha, int beta, MoveList& plyList, int depth,
                           int sampledRolls, int direction, int style);

// Highest score first; equal scores keep their order.
void SortByScore(MoveList& list);
int CompareByScore(const MoveCandidate& first, const MoveCandidate& second);

// The n best candidates by score, best first; on equal scores the earlier
// candidate stays ahead. Entries not filled hold {-1, -36000}.
void SelectTopCandidates(int n, const MoveList& list, TopCandidate* top);
void InsertTopCandidate(int n, TopCandidate* top, int index, int score);

// The side's turns for one roll (a double when both dice match).
void GenerateForRoll(EngineBoard& board, MoveList& list, int direction, int die1, int die2);
void GenerateForDice(EngineBoard& board, MoveList& list, int direction, const EngineDice& dice);

// Play or take back a whole turn of the side named by direction.
void ApplyCandidate(EngineBoard& board, const MoveCandidate& candidate, int direction);
void RevertCandidate(EngineBoard& board, const MoveCandidate& candidate, int direction);
inline void ApplyReplyCandidate(EngineBoard& board, const MoveCandidate& candidate,
                                int direction) {
  ApplyCandidate(board, candidate, direction);
}
inline void RevertReplyCandidate(EngineBoard& board, const MoveCandidate& candidate,
                                 int direction) {
  RevertCandidate(board, candidate, direction);
}

// Refill the working roll table and shuffle its first 21 entries (allRolls
// non-zero) or its first 15, the non-doubles.
void ShuffleRolls(int allRolls);
// The working roll table as the last shuffle left it (22 entries).
const RollEntry* WorkingRolls();

int RandomBelow(int n);

// What the last search did, for the bench figure and the tests.
struct SearchStats {
  std::uint64_t nodes;        // turns played on the board, root and replies
  std::uint64_t evaluations;  // static evaluations
  std::uint32_t rollsSampled[7][7];  // chance-node rolls taken, by die values
};
const SearchStats& LastSearchStats();
