// The match, the roll, the history and the move log as the saved game holds
// them: their sizes and offsets, a round trip, and files cut short.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "game/game_history.h"
#include "game/match.h"
#include "game/move_log.h"
#include "platform/afx/archive.h"
#include "tests/common/test_environment.h"

namespace {

using Bytes = std::vector<unsigned char>;

class SavedRecords : public ::testing::Test {
 protected:
  template <typename Object>
  Bytes Store(const Object& object) {
    const std::string path = (dir_ / "body.bin").string();
    {
      CFile file;
      EXPECT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
      CArchive ar(&file, CArchive::store);
      object.Save(ar);
      ar.Close();
      file.Close();
    }
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }

  template <typename Object>
  void LoadFrom(const Bytes& bytes, Object& object) {
    const std::string path = (dir_ / "in.bin").string();
    {
      std::ofstream out(path, std::ios::binary);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    CArchive ar(&file, CArchive::load);
    object.Load(ar);
  }

  static std::int32_t WordAt(const Bytes& b, std::size_t at) {
    return static_cast<std::int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                                     static_cast<std::uint32_t>(b[at + 3]) << 24);
  }

  std::filesystem::path dir_ = testenv::FreshDir();
};

TEST_F(SavedRecords, MatchAndRollKeepTheirOffsets) {
  CMatch match;
  match.m_nGameMode = 2;
  match.NewMatch(5);
  match.m_nScore[2] = 3;
  match.m_nPlayerKind[1] = match.m_nPlayerKind[2] = 1;
  match.m_diceRoll.m_nPlayer = 1;
  match.NewRoll(6, 6, 3, 6);
  const Bytes b = Store(match);
  ASSERT_EQ(b.size(), 972u + 240u);
  EXPECT_EQ(WordAt(b, 0), 1);                  // match in progress
  EXPECT_EQ(WordAt(b, 158448 - 158436), 2);    // game mode
  EXPECT_EQ(WordAt(b, 158464 - 158436), 5);    // target
  EXPECT_EQ(WordAt(b, 158508 - 158436), 3);    // player 2's score
  EXPECT_EQ(WordAt(b, 159408 - 158436), 4);    // dice in the roll
  EXPECT_EQ(WordAt(b, 159420 - 158436), 2);    // the player to move
  EXPECT_EQ(WordAt(b, 159440 - 158436), 3);    // playable dice
  EXPECT_EQ(WordAt(b, 159448 - 158436), 6);    // first die's value
  EXPECT_EQ(WordAt(b, 159448 - 158436 + 28), 1);  // the fourth die is used
  CMatch loaded;
  LoadFrom(b, loaded);
  EXPECT_EQ(Store(loaded), b);
  EXPECT_TRUE(loaded.IsWithinLimits());
}

TEST_F(SavedRecords, HistoryAndLogRoundTrip) {
  auto history = std::make_unique<CGameHistory>();
  history->SetStartPosition();
  BoardGrid grid = history->m_positions[0];
  // Each position with the cube of its moment, as the game writes it.
  history->PushPosition(grid, 3, 5, 2, 2, 0);
  history->m_cubeValue[1] = 1;
  MoveRecord move{11, 8, 1, 1, 3, 0, 1, 1, 1};
  history->PushMove(move);
  history->PushPosition(grid, 3, 5, 2, 2, 0);
  history->m_cubeValue[3] = 2;
  history->m_cubeOwner[3] = 1;
  history->m_diceTable[0] = 5;
  const Bytes h = Store(*history);
  ASSERT_EQ(h.size(), 44088u);
  EXPECT_EQ(WordAt(h, 0), 3);                             // current entry
  EXPECT_EQ(h[183668 - 159648 + 2], 2);                   // m_turn[1]
  EXPECT_EQ(WordAt(h, 184468 - 159648 + 2 * 36 + 16), 3);  // m_moves[2].die
  EXPECT_EQ(WordAt(h, 203704 - 159648), 5);               // the dice table
  auto loadedHistory = std::make_unique<CGameHistory>();
  LoadFrom(h, *loadedHistory);
  EXPECT_EQ(Store(*loadedHistory), h);
  EXPECT_TRUE(loadedHistory->IsWithinLimits());

  auto log = std::make_unique<CMoveLog>();
  log->Reset();
  log->AppendRoll(5, 3, 2);
  log->AppendStep(move);
  const Bytes l = Store(*log);
  ASSERT_EQ(l.size(), 152016u);
  EXPECT_EQ(WordAt(l, 12), 1);            // move cursor
  EXPECT_EQ(l[16 + 4], 3);                // roll 1's lower die
  EXPECT_EQ(WordAt(l, 4016 + 16), 3);     // the first record's die
  EXPECT_EQ(l[148016 + 2], 2);            // roll 1's playable dice
  auto loadedLog = std::make_unique<CMoveLog>();
  LoadFrom(l, *loadedLog);
  EXPECT_EQ(Store(*loadedLog), l);
  EXPECT_TRUE(loadedLog->IsWithinLimits());
}

TEST_F(SavedRecords, ABlockCutShortThrows) {
  auto history = std::make_unique<CGameHistory>();
  history->SetStartPosition();
  history->PushPosition(history->m_positions[0], 3, 5, 2, 2, 0);
  const Bytes whole = Store(*history);
  // The five words, one grid and part of the next; one byte short of the
  // last block.
  for (std::size_t size : {std::size_t{20 + 56 + 7}, whole.size() - 1}) {
    Bytes h = whole;
    h.resize(size);
    auto loaded = std::make_unique<CGameHistory>();
    EXPECT_THROW(LoadFrom(h, *loaded), CArchiveException) << size;
  }
}

TEST_F(SavedRecords, AWordCutShortThrows) {
  CMatch match;
  Bytes b = Store(match);
  b.resize(10);
  CMatch loaded;
  EXPECT_THROW(LoadFrom(b, loaded), CArchiveException);
}

TEST_F(SavedRecords, LimitsRefuseWhatPlayCannotUse) {
  auto log = std::make_unique<CMoveLog>();
  log->Reset();
  EXPECT_TRUE(log->IsWithinLimits());
  for (auto bad : {std::pair{1000, 0}, {-1, 0}, {0, 4000}, {0, -2}}) {
    log->lastRoll = log->curRoll = bad.first;
    log->lastMove = log->curMove = bad.second;
    EXPECT_FALSE(log->IsWithinLimits()) << bad.first << " " << bad.second;
  }
  CMatch match;
  match.m_nGameMode = 1;
  match.m_nPlayerKind[1] = 2;
  match.m_nPlayerKind[2] = 1;
  // A cube of 0 (no game yet) is no cube a game can go on with.
  EXPECT_FALSE(match.IsWithinLimits());
  match.NewGame();
  EXPECT_TRUE(match.IsWithinLimits());
  match.m_nWinner = 3;
  EXPECT_FALSE(match.IsWithinLimits());
  match.m_nWinner = 0;
  match.m_diceRoll.m_nDiceCount = 5;
  EXPECT_FALSE(match.IsWithinLimits());
  match.m_diceRoll.m_nDiceCount = 2;
  match.m_diceRoll.m_dice[1].value = 7;
  EXPECT_FALSE(match.IsWithinLimits());

  auto history = std::make_unique<CGameHistory>();
  history->SetStartPosition();
  EXPECT_TRUE(history->IsWithinLimits());
  BoardGrid grid = history->m_positions[0];
  grid.cells[0][0].count = 6;  // a sixteenth checker
  history->PushPosition(grid, 3, 5, 2, 2, 0);
  history->m_cubeValue[1] = 1;
  EXPECT_FALSE(history->IsWithinLimits());
  history->m_positions[1] = history->m_positions[0];
  EXPECT_TRUE(history->IsWithinLimits());
  history->m_nLastPosition = 400;
  EXPECT_FALSE(history->IsWithinLimits());
}

// Values that passed the records' limits and then overflowed in play, or
// reached std::abs as INT_MIN: each is refused now.
TEST_F(SavedRecords, OutsideValuesThatBrokePlayAreRefused) {
  const auto playableMatch = [] {
    CMatch match;
    match.m_nGameMode = 2;
    match.m_nPlayerKind[1] = match.m_nPlayerKind[2] = 1;
    match.NewMatch(5);
    return match;
  };
  ASSERT_TRUE(playableMatch().IsWithinLimits());
  const struct {
    const char* name;
    void (*damage)(CMatch&);
  } matches[] = {
      {"target INT_MIN", [](CMatch& m) { m.m_nTarget = INT_MIN; }},
      {"player 1's score INT_MAX, the winner", [](CMatch& m) { m.m_nScore[1] = INT_MAX; m.m_nWinner = 1; }},
      {"cube 1225384160", [](CMatch& m) { m.m_nCubeValue = 1225384160; }},
      {"first die INT_MIN", [](CMatch& m) { m.m_diceRoll.m_dice[0].value = INT_MIN; }},
      {"a roll record's die INT_MIN", [](CMatch& m) { m.m_diceRoll.m_moves[1].die = INT_MIN; }},
  };
  for (const auto& c : matches) {
    CMatch match = playableMatch();
    c.damage(match);
    EXPECT_FALSE(match.IsWithinLimits()) << c.name;
  }
  auto log = std::make_unique<CMoveLog>();
  log->Reset();
  log->AppendRoll(5, 3, 2);
  log->AppendStep(MoveRecord{11, 8, 1, 1, 3, 0, 1, 1, 1});
  ASSERT_TRUE(log->IsWithinLimits());
  log->moves[0].die = INT_MIN;
  EXPECT_FALSE(log->IsWithinLimits());
  log->moves[0].die = 3;
  log->dice[1][0] = 0xFFFF;
  EXPECT_FALSE(log->IsWithinLimits());
}

// At the edges of what passes, the match's arithmetic stays exact; past
// them (values no file can bring now) it still cannot overflow.
TEST_F(SavedRecords, TheMatchsArithmeticCannotOverflow) {
  CMatch match;
  match.m_nGameMode = 2;
  match.m_nPlayerKind[1] = match.m_nPlayerKind[2] = 1;
  match.NewMatch(kMaxMatchTarget);
  match.m_nScore[1] = kMaxMatchTarget - 1;
  match.m_nCubeValue = kMaxCubeValue;
  match.m_nWinner = 1;
  match.m_diceRoll.m_nPlayer = 1;
  EXPECT_EQ(match.DoubleWinsMatch(1), 1);
  match.AddPoints(kMaxGamePoints);
  EXPECT_EQ(match.m_nScore[1], kMaxScore);
  EXPECT_EQ(match.m_bMatchOver, 1);
  EXPECT_TRUE(match.IsWithinLimits());

  match.m_nScore[1] = INT_MAX;
  match.AddPoints(kMaxGamePoints);
  EXPECT_EQ(match.m_nScore[1], kMaxScore);
  match.m_nTarget = INT_MIN;
  match.m_nCubeValue = INT_MAX;
  EXPECT_EQ(match.DoubleWinsMatch(1), 1);
  match.m_bCrawfordPlayed = 0;
  match.m_bCrawfordGame = 0;
  match.NewGame();
  EXPECT_EQ(match.m_bCrawfordGame, 0);
}

}  // namespace
