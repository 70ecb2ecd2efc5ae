// The saved game's load path under libFuzzer, as the document reads a file:
// the class record, its schema, then the body and its checks. Each input is
// read twice into a game that holds a game in progress: as a whole file, and
// as a body behind the class record the program writes.
//   - A file that is refused throws only the archive's exception and leaves
//     the game exactly as it was.
//   - A body that is taken stores back a body that loads again to the same
//     bytes, and the game goes on from it: the history commands, the rules'
//     queries and the match's arithmetic run on the loaded state, after
//     which the game still stores a body that loads.
// Seeds: the bodies of the round-trip test (corpus/saved_game_body/) and one
// whole file (seeds/). Run with -max_len=204800 so that a whole file fits.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "app/file/saved_game_file.h"
#include "game/backgammon_game.h"
#include "tests/common/archive_bytes.h"

namespace {

using testarchive::Bytes;

// The document's class record as the program registers it: its name and
// schema are what a file must carry.
CRuntimeClass g_docClass = {"CBackGammonDoc", VERSIONABLE_SCHEMA | kSavedGameSchema, RUNTIME_CLASS(CObject), nullptr,
                            nullptr};
const AFX_CLASSINIT g_docClassInit(&g_docClass);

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

bool LoadFile(CBackGammonGame& game, const unsigned char* data, std::size_t size) {
  try {
    testarchive::Load(data, size, [&](CArchive& ar) { LoadSavedGame(ar, &g_docClass, game); });
  } catch (const CArchiveException&) {
    return false;
  }
  return true;
}

Bytes ClassRecord() {
  return testarchive::Store([](CArchive& ar) { ar.SerializeClass(&g_docClass); });
}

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

// Every file finds the game at the start of a game: a refused file leaves
// it there, a taken one is followed by a load of the start again.
void ReadFile(const unsigned char* data, std::size_t size) {
  Games& games = TheGames();
  CBackGammonGame& game = *games.open;
  if (!LoadFile(game, data, size)) {
    Require(StoreBody(game) == games.start);
    return;
  }
  const Bytes taken = StoreBody(game);
  Require(LoadBody(*games.other, taken));
  Require(StoreBody(*games.other) == taken);
  GoOn(game);
  Require(LoadBody(*games.other, StoreBody(game)));
  Require(LoadBody(game, games.start));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ReadFile(data, size);
  static const Bytes record = ClassRecord();
  Bytes file(record);
  file.insert(file.end(), data, data + size);
  ReadFile(file.data(), file.size());
  return 0;
}
