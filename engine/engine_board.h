#pragma once
// The classic engine's rules core: a compact signed position, one sorted list
// of occupied places per side, single checker steps (test, make, unmake) and
// the generators that list every turn a side can play with a roll.
//
// Player 1 counts positive and moves upward: it enters from index 0, its home
// is 19..24 and it bears off past 24. Player 2 counts negative and moves
// downward: it enters from index 25, its home is 1..6 and it bears off below 1.
// A side's direction (+1 / -1) is also what one checker adds to a count.
//
// Everything here works on one engine-wide pair of point lists and is not
// reentrant. The generators make and unmake steps in place, so the board and
// the moving side's list are exactly as before when they return, and they
// allocate nothing.
#include <cstdint>

// The SSE2 board scans, where the compiler targets SSE2 and the build has not
// switched the vector paths off; elsewhere the plain loops give the same bits.
#if defined(__SSE2__) && !defined(BG_NO_SIMD)
#define BG_ENGINE_SSE2 1
#endif

struct EngineBoard {
  // 0: player 1's bar (>= 0); 1..24: the points; 25: player 2's bar (<= 0).
  std::int8_t points[26];

  std::int8_t& operator[](int index) { return points[index]; }
  const std::int8_t& operator[](int index) const { return points[index]; }
  friend bool operator==(const EngineBoard&, const EngineBoard&) = default;
};

// The dice of one roll: a non-double has its values in d[0], d[1] and zeros
// behind; a double its value in all four. A 0 is a die that may not be used.
// d[0] == d[1] selects the doubles rules.
struct EngineDice {
  std::int8_t d[4];

  std::int8_t& operator[](int index) { return d[index]; }
  const std::int8_t& operator[](int index) const { return d[index]; }
};

inline constexpr std::uint8_t kPointListEnd = 0xFF;

// A side's occupied places in its order of travel (player 1 ascending,
// player 2 descending), then kPointListEnd. A side can hold all 26 places
// only on a malformed board; there is still room for the terminator.
struct PointList {
  std::uint8_t entries[27];
  std::uint8_t count;
};

// The engine-wide pair, indexed by player (entry 0 unused).
extern PointList g_pointLists[3];

enum StepKind : std::uint8_t {
  StepIllegal = 0,
  StepPlain = 1,    // onto an empty point, own checkers (or, as a test, a blot)
  StepBearOff = 2,
  StepHit = 3,      // onto exactly one opposing checker
};

struct MoveStep {
  std::int8_t from;  // 0..25
  std::int8_t to;    // from + die * direction; 25..30 or 0..-5 when bearing off
  std::int8_t kind;  // StepKind as the step was made inside its turn
  std::int8_t die;   // 1..6
};

struct MoveCandidate {
  MoveStep steps[4];
  std::uint8_t stepCount;  // 1..4
  std::int32_t score;      // InitialScore() from the generators
};

// Room for every candidate the generators can write for a side of at most 15
// checkers. A double writes at most C(18,4) + C(17,3) + C(16,2) + 15 = 3875:
// its turns are non-decreasing tuples of places in a list that never holds
// more than 15 entries. A non-double writes at most 2 * (120 + 15) per die
// order, 540 for both. (The most found by searching positions is 2226, for
// 1-1 with fifteen single checkers in pairs, and 448 for a non-double in
// both orders.) Writes beyond the capacity, possible only on a malformed
// board, are dropped.
inline constexpr int kMoveListCapacity = 3875;

struct MoveList {
  MoveCandidate candidates[kMoveListCapacity];
  std::int32_t maxSteps;  // length of the last candidate written
  std::int32_t count;
};

int InitialScore();

void BuildPointListPlayer1(const EngineBoard& board);
void BuildPointListPlayer2(const EngineBoard& board);

void RemovePointPlayer1(int index);
void InsertPointPlayer1(int index);
void RemovePointPlayer2(int index);
void InsertPointPlayer2(int index);

// barIndex 0 means player 1, anything else player 2. 1 while the side still
// has a checker outside its home board (judged from its point list), else 0.
int CannotBearOff(int barIndex);

// StepIllegal, StepPlain or StepBearOff; changes nothing. Does not check that
// `from` holds a checker of the side.
StepKind CheckStepPlayer1(const EngineBoard& board, int from, int die);
StepKind CheckStepPlayer2(const EngineBoard& board, int from, int die);

// The step's kind; unless testOnly is non-zero or the step is illegal, plays
// it and keeps both point lists current.
StepKind MakeStepPlayer1(EngineBoard& board, int from, int die, int direction, int testOnly);
StepKind MakeStepPlayer2(EngineBoard& board, int from, int die, int direction, int testOnly);

// Exact inverse of the make that returned `kind` for target `to`.
void UndoStepPlayer1(EngineBoard& board, int kind, int to, int die, int direction);
void UndoStepPlayer2(EngineBoard& board, int kind, int to, int die, int direction);

// Every turn of the side for the dice, written into the list (appended when
// `append` is set, else into a fresh list). Shorter candidates found before the
// first longer one stay in the list; consumers keep stepCount == maxSteps.
void GenerateMovesPlayer1(EngineBoard& board, MoveList& list, const EngineDice& dice,
                          int rebuildLists, int append);
void GenerateMovesPlayer2(EngineBoard& board, MoveList& list, const EngineDice& dice,
                          int rebuildLists, int append);
void GenerateMovesPlayer1Plain(EngineBoard& board, MoveList& list, const EngineDice& dice,
                               int rebuildLists, int append);
void GenerateMovesPlayer2Plain(EngineBoard& board, MoveList& list, const EngineDice& dice,
                               int rebuildLists, int append);

// Side 1 or 2, lists rebuilt, fresh list; any other side does nothing.
void GenerateMoves(int side, EngineBoard& board, MoveList& list, const EngineDice& dice);

// The plain generator of the side with the dice as given, and for a
// non-double once more with the two dice exchanged, appended.
void GenerateMovesBothOrders(int direction, EngineBoard& board, MoveList& list,
                             const EngineDice& dice);

// Both orders, then only the longest kept; returns their number.
int ListLegalMoves(EngineBoard& board, MoveList& list, int direction, const EngineDice& dice);

// Drops the candidates shorter than maxSteps, keeping the order of the rest;
// returns how many it dropped.
int KeepLongestCandidates(MoveList& list);
