#include "engine/engine_board.h"

#include <cstring>

#if defined(BG_ENGINE_SSE2)
#include <emmintrin.h>
#endif

PointList g_pointLists[3];

namespace {

constexpr int Dir(int side) { return side == 1 ? 1 : -1; }
constexpr int Bar(int side) { return side == 1 ? 0 : 25; }
constexpr bool IsPoint(int index) { return index >= 1 && index <= 24; }

// A set of indices as bits over their rank in one side's order of travel:
// bit r is index r for player 1 and index 25 - r for player 2, so that the
// side's rearmost place is always the lowest bit.
using Places = std::uint32_t;

template <int S>
constexpr int Rank(int index) {
  return S == 1 ? index : 25 - index;
}

// Bit i set where `test` holds for board[i] (each byte compared on its own).
template <typename Test>
inline Places IndexMask(const EngineBoard& board, Test test) {
  Places mask = 0;
  for (int i = 0; i <= 25; ++i) mask |= static_cast<Places>(test(board[i])) << i;
  return mask;
}

// Bit i to bit 25 - i: reverse the 32 bits, then drop the 6 below.
inline Places Reverse26(Places v) {
  v = ((v >> 1) & 0x55555555u) | ((v & 0x55555555u) << 1);
  v = ((v >> 2) & 0x33333333u) | ((v & 0x33333333u) << 2);
  v = ((v >> 4) & 0x0F0F0F0Fu) | ((v & 0x0F0F0F0Fu) << 4);
  return __builtin_bswap32(v) >> 6;
}

template <int S>
inline Places ToRanks(Places indexMask) {
  return S == 1 ? indexMask : Reverse26(indexMask);
}

#if defined(BG_ENGINE_SSE2)
// The 26 bytes as bytes 0..15 and 10..25 of two vectors.
inline Places MovemaskOf(__m128i low, __m128i high) {
  return static_cast<Places>(_mm_movemask_epi8(low)) |
         (static_cast<Places>(_mm_movemask_epi8(high)) << 10);
}
inline __m128i LowBytes(const EngineBoard& board) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(board.points));
}
inline __m128i HighBytes(const EngineBoard& board) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(board.points + 10));
}
#endif

// The side's occupied indices by rank.
template <int S>
inline Places OccupiedPlaces(const EngineBoard& board) {
#if defined(BG_ENGINE_SSE2)
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = LowBytes(board), high = HighBytes(board);
  const Places mask = S == 1 ? MovemaskOf(_mm_cmpgt_epi8(low, zero), _mm_cmpgt_epi8(high, zero))
                             : MovemaskOf(_mm_cmplt_epi8(low, zero), _mm_cmplt_epi8(high, zero));
#else
  const Places mask = IndexMask(board, [](int v) { return S == 1 ? v > 0 : v < 0; });
#endif
  return ToRanks<S>(mask);
}

// The opponent's points (two or more checkers) by the rank of the side.
template <int S>
inline Places BlockedPlaces(const EngineBoard& board) {
  constexpr Places kPoints = ((Places{1} << 25) - 1) & ~Places{1};  // indices 1..24
#if defined(BG_ENGINE_SSE2)
  const __m128i low = LowBytes(board), high = HighBytes(board);
  const __m128i limit = _mm_set1_epi8(S == 1 ? -1 : 1);
  const Places mask = S == 1 ? MovemaskOf(_mm_cmplt_epi8(low, limit), _mm_cmplt_epi8(high, limit))
                             : MovemaskOf(_mm_cmpgt_epi8(low, limit), _mm_cmpgt_epi8(high, limit));
#else
  const Places mask = IndexMask(board, [](int v) { return S == 1 ? v <= -2 : v >= 2; });
#endif
  return ToRanks<S>(mask & kPoints);
}

// The index of the side's rearmost place (places not empty).
template <int S>
inline int Rearmost(Places places) {
  return Rank<S>(__builtin_ctz(places));
}

// The places from `index` onward in the side's order.
template <int S>
inline Places FromOnward(Places places, int index) {
  return places & ~((Places{1} << Rank<S>(index)) - 1);
}

inline Places WithoutRearmost(Places places) { return places & (places - 1); }

template <int S>
inline Places Bit(int index) {
  return Places{1} << Rank<S>(index);
}

template <int S>
inline void BuildListFrom(Places places) {
  PointList& list = g_pointLists[S];
  int n = 0;
  for (; places != 0; places = WithoutRearmost(places))
    list.entries[n++] = static_cast<std::uint8_t>(Rearmost<S>(places));
  list.entries[n] = kPointListEnd;
  list.count = static_cast<std::uint8_t>(n);
}

template <int S>
inline void BuildList(const EngineBoard& board) {
  BuildListFrom<S>(OccupiedPlaces<S>(board));
}

// True when a lies beyond b in the side's order of travel.
template <int S>
constexpr bool Beyond(int a, int b) {
  return S == 1 ? a > b : a < b;
}

// Removes an index if listed, else changes nothing.
template <int S>
inline void RemovePoint(int index) {
  PointList& list = g_pointLists[S];
  const int n = list.count;
  for (int i = 0; i < n; ++i) {
    if (list.entries[i] == index) {
      for (int j = i; j < n; ++j) list.entries[j] = list.entries[j + 1];  // terminator included
      list.count = static_cast<std::uint8_t>(n - 1);
      return;
    }
  }
}

// Inserts an index in order unless it is already listed.
template <int S>
inline void InsertPoint(int index) {
  PointList& list = g_pointLists[S];
  const int n = list.count;
  int i = 0;
  for (; i < n; ++i) {
    const int entry = list.entries[i];
    if (entry == index) return;
    if (Beyond<S>(entry, index)) break;
  }
  if (n >= 26) return;  // every place is already listed
  for (int j = n; j >= i; --j) list.entries[j + 1] = list.entries[j];
  list.entries[i] = static_cast<std::uint8_t>(index);
  list.count = static_cast<std::uint8_t>(n + 1);
}

template <int S>
inline int CannotBearOffSide() {
  const int rear = g_pointLists[S].entries[0];
  return S == 1 ? (rear < 19) : (rear > 6);
}

template <int S>
inline StepKind CheckStep(const EngineBoard& board, int from, int die) {
  // Dice outside 1..6 and sources off the board never step (and never index
  // outside it).
  if (static_cast<unsigned>(die - 1) > 5u || static_cast<unsigned>(from) > 25u) return StepIllegal;
  const int to = S == 1 ? from + die : from - die;
  if (S == 1 ? to > 24 : to < 1) {
    if (CannotBearOffSide<S>()) return StepIllegal;
    if (to == (S == 1 ? 25 : 0)) return StepBearOff;
    // A larger die than needed bears off only from the rearmost point.
    return from == g_pointLists[S].entries[0] ? StepBearOff : StepIllegal;
  }
  if (board[Bar(S)] != 0 && from != Bar(S)) return StepIllegal;
  if (S == 1 ? board[to] >= -1 : board[to] <= 1) return StepPlain;
  return StepIllegal;
}

template <int S>
inline StepKind MakeStep(EngineBoard& board, int from, int die, int direction, bool testOnly) {
  StepKind kind = CheckStep<S>(board, from, die);
  if (kind == StepIllegal) return kind;
  const int to = from + die * direction;
  const bool onBoard = IsPoint(to);
  if (onBoard && board[to] == -Dir(S)) kind = StepHit;
  if (!onBoard) kind = StepBearOff;
  if (testOnly) return kind;

  board[from] = static_cast<std::int8_t>(board[from] - direction);
  if (board[from] == 0) RemovePoint<S>(from);
  if (kind == StepHit) {
    constexpr int kOppBar = Bar(3 - S);
    board[kOppBar] = static_cast<std::int8_t>(board[kOppBar] - direction);
    board[to] = static_cast<std::int8_t>(direction);
    InsertPoint<3 - S>(kOppBar);
    RemovePoint<3 - S>(to);
    InsertPoint<S>(to);
  } else if (onBoard) {
    const bool wasEmpty = board[to] == 0;
    board[to] = static_cast<std::int8_t>(board[to] + direction);
    if (wasEmpty) InsertPoint<S>(to);
  }
  return kind;
}

template <int S>
inline void UndoStep(EngineBoard& board, int kind, int to, int die, int direction) {
  const int from = to - die * direction;
  if (static_cast<unsigned>(from) > 25u) return;
  const bool wasEmpty = board[from] == 0;
  board[from] = static_cast<std::int8_t>(board[from] + direction);
  if (wasEmpty) InsertPoint<S>(from);
  if (!IsPoint(to)) return;
  if (kind == StepHit) {
    constexpr int kOppBar = Bar(3 - S);
    board[kOppBar] = static_cast<std::int8_t>(board[kOppBar] + direction);
    board[to] = static_cast<std::int8_t>(-direction);
    RemovePoint<S>(to);
    InsertPoint<3 - S>(to);
    if (board[kOppBar] == 0) RemovePoint<3 - S>(kOppBar);
  } else {
    board[to] = static_cast<std::int8_t>(board[to] - direction);
    if (board[to] == 0) RemovePoint<S>(to);
  }
}

inline MoveStep Step(int from, int to, StepKind kind, int die) {
  return MoveStep{static_cast<std::int8_t>(from), static_cast<std::int8_t>(to),
                  static_cast<std::int8_t>(kind), static_cast<std::int8_t>(die)};
}

// The list's count and maxSteps live in registers while a generator runs:
// every board write is a byte store, which the compiler must assume could
// change anything in memory.
struct ListWriter {
  MoveCandidate* candidates;
  int count;
  int maxSteps;

  explicit ListWriter(MoveList& list)
      : candidates(list.candidates), count(list.count), maxSteps(list.maxSteps) {}
  void Finish(MoveList& list) const {
    list.count = count;
    list.maxSteps = maxSteps;
  }

  template <int N>
  void Write(const MoveStep (&path)[4]) {
    if (count >= kMoveListCapacity) return;
    MoveCandidate& candidate = candidates[count++];
    std::memcpy(candidate.steps, path, sizeof(MoveStep) * N);
    if constexpr (N < 4) std::memset(candidate.steps + N, 0, sizeof(MoveStep) * (4 - N));
    candidate.stepCount = N;
    candidate.score = -10000;
    maxSteps = N;
  }
};

// ---- The generators' own stepping -------------------------------------------
//
// A level's walk over "the moving side's list as it stands after the steps
// above, from the place the level above stands on" is the walk over the
// side's occupied places from the source of the level above onward (upward
// for player 1, downward for player 2): a step only empties its source and
// fills a place beyond it, so the entries before that place never change.
// The generators therefore work on bit sets over ranks (see Places): the
// side's occupied places, kept current by each step with a bit or two, and
// the points the opponent blocks, which no step of the side can change. The
// sources that may play a die then follow from a few bit operations. The
// point lists are left alone; every step is taken back, so they are as before
// when a generator returns.

// The sources from which the side may play die d now: what the step test
// allows, as a bit set over ranks.
template <int S>
__attribute__((always_inline)) inline Places LegalSources(Places own, Places blocked, int d) {
  constexpr Places kBar = 1;
  const Places open = ~(blocked >> d);
  // A checker on the bar must enter first.
  if (own & kBar) return open & kBar;
  // Ranks whose target stays on the board (rank + d <= 24).
  Places legal = own & open & ((Places{1} << (25 - d)) - 1);
  // All home (nothing below rank 19): the exact die bears off from its point,
  // a larger one from the rearmost point only.
  if (own != 0 && (own & ((Places{1} << 19) - 1)) == 0) {
    legal |= own & (Places{1} << (25 - d));
    const int rear = __builtin_ctz(own);
    if (rear + d > 25) legal |= Places{1} << rear;
  }
  return legal;
}

// The kind of a step known to be legal: a bear-off beyond the board, a hit
// onto a single opposing checker, else plain.
template <int S>
__attribute__((always_inline)) inline StepKind KindOf(const EngineBoard& board, int from, int die) {
  const int to = S == 1 ? from + die : from - die;
  if (!IsPoint(to)) return StepBearOff;
  return static_cast<StepKind>(StepPlain + (StepHit - StepPlain) * (board[to] == -Dir(S)));
}

template <int S>
__attribute__((always_inline)) inline void WalkMake(EngineBoard& board, Places& own, StepKind kind,
                                                    int from, int die) {
  constexpr int dir = Dir(S);
  const int to = from + die * dir;
  board[from] = static_cast<std::int8_t>(board[from] - dir);
  if (board[from] == 0) own &= ~Bit<S>(from);
  if (kind == StepHit) {
    constexpr int kOppBar = Bar(3 - S);
    board[kOppBar] = static_cast<std::int8_t>(board[kOppBar] - dir);
    board[to] = static_cast<std::int8_t>(dir);
    own |= Bit<S>(to);
  } else if (kind == StepPlain) {
    board[to] = static_cast<std::int8_t>(board[to] + dir);
    own |= Bit<S>(to);
  }
}

template <int S>
__attribute__((always_inline)) inline void WalkUndo(EngineBoard& board, Places& own, StepKind kind,
                                                    int from, int die) {
  constexpr int dir = Dir(S);
  const int to = from + die * dir;
  board[from] = static_cast<std::int8_t>(board[from] + dir);
  own |= Bit<S>(from);
  if (kind == StepHit) {
    constexpr int kOppBar = Bar(3 - S);
    board[kOppBar] = static_cast<std::int8_t>(board[kOppBar] + dir);
    board[to] = static_cast<std::int8_t>(-dir);
    own &= ~Bit<S>(to);
  } else if (kind == StepPlain) {
    board[to] = static_cast<std::int8_t>(board[to] - dir);
    own &= ~(static_cast<Places>(board[to] == 0) << Rank<S>(to));  // without a branch
  }
}

template <int S>
void GenerateDoubles(EngineBoard& board, ListWriter& list, const EngineDice& dice, Places own,
                     Places blocked) {
  constexpr int dir = Dir(S);
  const int d = dice[0];
  if (d == 0) return;
  const int delta = d * dir;
  MoveStep path[4];
  for (Places w1 = LegalSources<S>(own, blocked, d); w1 != 0; w1 = WithoutRearmost(w1)) {
    const int s1 = Rearmost<S>(w1);
    const StepKind k1 = KindOf<S>(board, s1, d);
    WalkMake<S>(board, own, k1, s1, d);
    path[0] = Step(s1, s1 + delta, k1, d);
    const Places legal2 =
        dice[1] != 0 ? FromOnward<S>(LegalSources<S>(own, blocked, d), s1) : Places{0};
    for (Places w2 = legal2; w2 != 0; w2 = WithoutRearmost(w2)) {
      const int s2 = Rearmost<S>(w2);
      const StepKind k2 = KindOf<S>(board, s2, d);
      WalkMake<S>(board, own, k2, s2, d);
      path[1] = Step(s2, s2 + delta, k2, d);
      const Places legal3 =
          dice[2] != 0 ? FromOnward<S>(LegalSources<S>(own, blocked, d), s2) : Places{0};
      for (Places w3 = legal3; w3 != 0; w3 = WithoutRearmost(w3)) {
        const int s3 = Rearmost<S>(w3);
        const StepKind k3 = KindOf<S>(board, s3, d);
        WalkMake<S>(board, own, k3, s3, d);
        path[2] = Step(s3, s3 + delta, k3, d);
        const Places legal4 =
            dice[3] != 0 ? FromOnward<S>(LegalSources<S>(own, blocked, d), s3) : Places{0};
        for (Places w4 = legal4; w4 != 0; w4 = WithoutRearmost(w4)) {
          const int s4 = Rearmost<S>(w4);
          path[3] = Step(s4, s4 + delta, KindOf<S>(board, s4, d), d);
          list.Write<4>(path);
        }
        if (legal4 == 0 && list.maxSteps < 4) list.Write<3>(path);
        WalkUndo<S>(board, own, k3, s3, d);
      }
      if (legal3 == 0 && list.maxSteps < 3) list.Write<2>(path);
      WalkUndo<S>(board, own, k2, s2, d);
    }
    if (legal2 == 0 && list.maxSteps < 2) list.Write<1>(path);
    WalkUndo<S>(board, own, k1, s1, d);
  }
}

// One checker playing both dice without hitting, and two checkers leaving
// one point, are listed once (from the first pass); a hit on the way lists
// both orders, since they pass different points.
template <int S>
void GenerateNonDoubles(EngineBoard& board, ListWriter& list, int a, int b, Places own,
                        Places blocked) {
  constexpr int dir = Dir(S);
  const Places firstA = a != 0 ? LegalSources<S>(own, blocked, a) : Places{0};
  const Places firstB = b != 0 ? LegalSources<S>(own, blocked, b) : Places{0};
  bool wroteTwo = false;
  MoveStep path[4] = {};
  for (Places w = firstA | firstB; w != 0; w = WithoutRearmost(w)) {
    const int x = Rearmost<S>(w);
    const Places bit = Bit<S>(x);
    bool sameChecker = false;
    bool samePoint = false;

    if (firstA & bit) {
      const StepKind k1 = KindOf<S>(board, x, a);
      WalkMake<S>(board, own, k1, x, a);
      path[0] = Step(x, x + a * dir, k1, a);
      if (b != 0) {
        const Places second = FromOnward<S>(LegalSources<S>(own, blocked, b), x);
        for (Places v = second; v != 0; v = WithoutRearmost(v)) {
          const int y = Rearmost<S>(v);
          path[1] = Step(y, y + b * dir, KindOf<S>(board, y, b), b);
          list.Write<2>(path);
        }
        if (second != 0) {
          wroteTwo = true;
          if (k1 != StepHit) {
            sameChecker = IsPoint(x + a * dir) && (second & Bit<S>(x + a * dir)) != 0;
            samePoint = (second & bit) != 0;
          }
        }
      }
      if (!wroteTwo) list.Write<1>(path);
      WalkUndo<S>(board, own, k1, x, a);
    }

    if (firstB & bit) {
      const StepKind k1 = KindOf<S>(board, x, b);
      WalkMake<S>(board, own, k1, x, b);
      path[0] = Step(x, x + b * dir, k1, b);
      if (a != 0) {
        Places second = FromOnward<S>(LegalSources<S>(own, blocked, a), x);
        if (k1 != StepHit) {
          // Already listed by the first pass.
          if (sameChecker && IsPoint(x + b * dir)) second &= ~Bit<S>(x + b * dir);
          if (samePoint) second &= ~bit;
        }
        for (Places v = second; v != 0; v = WithoutRearmost(v)) {
          const int y = Rearmost<S>(v);
          path[1] = Step(y, y + a * dir, KindOf<S>(board, y, a), a);
          list.Write<2>(path);
          wroteTwo = true;
        }
      }
      if (!wroteTwo) list.Write<1>(path);
      WalkUndo<S>(board, own, k1, x, b);
    }
  }
}

enum class DieOrder { Plain, BySide };

template <int S, DieOrder Order>
void Generate(EngineBoard& board, MoveList& list, const EngineDice& dice, int rebuildLists,
              int append) {
  if (!append) {
    list.count = 0;
    list.maxSteps = 0;
  }
  const Places own = OccupiedPlaces<S>(board);
  const Places blocked = BlockedPlaces<S>(board);
  if (rebuildLists) {
    // Player 2's steps read only its own list; player 1's generators rebuild both.
    BuildListFrom<S>(own);
    if (S == 1) BuildList<2>(board);
  }
  // A die outside 1..6 counts as absent.
  const auto valid = [](int die) { return die >= 1 && die <= 6 ? die : 0; };
  const EngineDice checked{{static_cast<std::int8_t>(valid(dice[0])),
                            static_cast<std::int8_t>(valid(dice[1])),
                            static_cast<std::int8_t>(valid(dice[2])),
                            static_cast<std::int8_t>(valid(dice[3]))}};
  const int d0 = checked[0];
  const int d1 = checked[1];
  ListWriter writer(list);
  if (d0 == d1) {
    GenerateDoubles<S>(board, writer, checked, own, blocked);
    writer.Finish(list);
    return;
  }
  int a = d0;
  int b = d1;
  if (Order == DieOrder::BySide && d0 < d1) {
    const int rear = g_pointLists[S].entries[0];  // 0xFF when the side has no checker
    // The two sides' conditions are deliberately not mirror images.
    const bool exchange = S == 1 ? rear + d1 < 19 : rear - d0 < 6;
    if (exchange) {
      a = d1;
      b = d0;
    }
  }
  GenerateNonDoubles<S>(board, writer, a, b, own, blocked);
  writer.Finish(list);
}

}  // namespace

int InitialScore() { return -10000; }

void BuildPointListPlayer1(const EngineBoard& board) { BuildList<1>(board); }
void BuildPointListPlayer2(const EngineBoard& board) { BuildList<2>(board); }

void RemovePointPlayer1(int index) { RemovePoint<1>(index); }
void RemovePointPlayer2(int index) { RemovePoint<2>(index); }
void InsertPointPlayer1(int index) {
  if (static_cast<unsigned>(index) <= 25u) InsertPoint<1>(index);
}
void InsertPointPlayer2(int index) {
  if (static_cast<unsigned>(index) <= 25u) InsertPoint<2>(index);
}

int CannotBearOff(int barIndex) {
  return barIndex == 0 ? CannotBearOffSide<1>() : CannotBearOffSide<2>();
}

StepKind CheckStepPlayer1(const EngineBoard& board, int from, int die) {
  return CheckStep<1>(board, from, die);
}
StepKind CheckStepPlayer2(const EngineBoard& board, int from, int die) {
  return CheckStep<2>(board, from, die);
}

StepKind MakeStepPlayer1(EngineBoard& board, int from, int die, int direction, int testOnly) {
  return MakeStep<1>(board, from, die, direction, testOnly != 0);
}
StepKind MakeStepPlayer2(EngineBoard& board, int from, int die, int direction, int testOnly) {
  return MakeStep<2>(board, from, die, direction, testOnly != 0);
}

void UndoStepPlayer1(EngineBoard& board, int kind, int to, int die, int direction) {
  UndoStep<1>(board, kind, to, die, direction);
}
void UndoStepPlayer2(EngineBoard& board, int kind, int to, int die, int direction) {
  UndoStep<2>(board, kind, to, die, direction);
}

void GenerateMovesPlayer1(EngineBoard& board, MoveList& list, const EngineDice& dice,
                          int rebuildLists, int append) {
  Generate<1, DieOrder::BySide>(board, list, dice, rebuildLists, append);
}
void GenerateMovesPlayer2(EngineBoard& board, MoveList& list, const EngineDice& dice,
                          int rebuildLists, int append) {
  Generate<2, DieOrder::BySide>(board, list, dice, rebuildLists, append);
}
void GenerateMovesPlayer1Plain(EngineBoard& board, MoveList& list, const EngineDice& dice,
                               int rebuildLists, int append) {
  Generate<1, DieOrder::Plain>(board, list, dice, rebuildLists, append);
}
void GenerateMovesPlayer2Plain(EngineBoard& board, MoveList& list, const EngineDice& dice,
                               int rebuildLists, int append) {
  Generate<2, DieOrder::Plain>(board, list, dice, rebuildLists, append);
}

void GenerateMoves(int side, EngineBoard& board, MoveList& list, const EngineDice& dice) {
  if (side == 1)
    GenerateMovesPlayer1(board, list, dice, 1, 0);
  else if (side == 2)
    GenerateMovesPlayer2(board, list, dice, 1, 0);
}

void GenerateMovesBothOrders(int direction, EngineBoard& board, MoveList& list,
                             const EngineDice& dice) {
  const EngineDice swapped{{dice[1], dice[0], dice[2], dice[3]}};
  if (direction == 1) {
    GenerateMovesPlayer1Plain(board, list, dice, 1, 0);
    if (dice[0] != dice[1]) GenerateMovesPlayer1Plain(board, list, swapped, 0, 1);
  } else if (direction == -1) {
    GenerateMovesPlayer2Plain(board, list, dice, 1, 0);
    if (dice[0] != dice[1]) GenerateMovesPlayer2Plain(board, list, swapped, 0, 1);
  }
}

int ListLegalMoves(EngineBoard& board, MoveList& list, int direction, const EngineDice& dice) {
  GenerateMovesBothOrders(direction, board, list, dice);
  KeepLongestCandidates(list);
  return list.count;
}

int KeepLongestCandidates(MoveList& list) {
  if (list.maxSteps == 0 || list.count < 2) return 0;
  int kept = 0;
  for (int i = 0; i < list.count; ++i) {
    if (list.candidates[i].stepCount == list.maxSteps) {
      if (kept != i) list.candidates[kept] = list.candidates[i];
      ++kept;
    }
  }
  const int removed = list.count - kept;
  list.count = kept;
  return removed;
}
