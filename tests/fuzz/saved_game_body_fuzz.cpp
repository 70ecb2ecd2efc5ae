// The saved game's load path under libFuzzer: any bytes as a body inside an
// archive, loaded into a game that holds a game in progress.
//   - A body that is refused throws only the archive's exception and leaves
//     the game exactly as it was.
//   - A body that is taken stores back a body that loads again to the same
//     bytes, and the game goes on from it: the history commands, the rules'
//     queries and the match's arithmetic run on the loaded state, after
//     which the game still stores a body that loads.
// Seeds: the bodies of the round-trip test (corpus/saved_game_body/). Run
// with -max_len=204800 so that a whole body fits.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "game/backgammon_game.h"
#include "tests/common/archive_bytes.h"

namespace {

using testarchive::Bytes;

Bytes StoreBody(const CBackGammonGame& game) {
  return testarchive::Store([&](CArchive& ar) { game.Store(ar); });
}

bool LoadBody(CBackGammonGame& game, const unsigned char* data, std::size_t size) {
  try {
    testarchive::Load(data, size, [&](CArchive& ar) { game.Load(ar); });
  } catch (const CArchiveException&) {
    return false;
  }
  return true;
}

bool LoadBody(CBackGammonGame& game, const Bytes& body) { return LoadBody(game, body.data(), body.size()); }

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// A game without a window: nothing is drawn, the board's origin is 0.
std::unique_ptr<CBackGammonGame> NewGameObject() {
  auto game = std::make_unique<CBackGammonGame>();
  game->m_ptOrigin = {0, 0};
  return game;
}

struct Games {
  Games() : open(NewGameObject()), other(NewGameObject()) {
    open->NewGame();
    start = StoreBody(*open);
  }
  std::unique_ptr<CBackGammonGame> open;
  std::unique_ptr<CBackGammonGame> other;
  Bytes start;
};

Games& TheGames() {
  static Games games;
  return games;
}

// What a player can do with a loaded game without rolling: look through the
// history, count pips, ask where a checker may go and what the cube allows.
void GoOn(CBackGammonGame& game) {
  game.TakeBack();
  game.Replay();
  game.GoToStart();
  game.GoToEnd();
  game.TakeBack();
  game.PipCount(1);
  game.PipCount(2);
  MoveRecord reachable[9];
  game.ComputeReachableCells(reachable);
  game.IsLegalHumanMove();
  CMatch& match = game.m_match;
  match.DoubleWinsMatch(game.m_nComputerLevel);
  match.LeadScore();
  for (int v = 1; v <= 6; ++v) match.m_diceRoll.CountUnused(v);
  match.m_diceRoll.IsAllUsed();
  game.UpdateStatusBar();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Every input finds the game at the start of a game: a refused body leaves
  // it there, a taken one is followed by a load of the start again.
  Games& games = TheGames();
  CBackGammonGame& game = *games.open;
  if (!LoadBody(game, data, size)) {
    Require(StoreBody(game) == games.start);
    return 0;
  }
  const Bytes taken = StoreBody(game);
  Require(LoadBody(*games.other, taken));
  Require(StoreBody(*games.other) == taken);
  GoOn(game);
  Require(LoadBody(*games.other, StoreBody(game)));
  Require(LoadBody(game, games.start));
  return 0;
}
