// A saved game loads as it was stored, and the loaded game plays on exactly
// as the saved one does; whatever play leaves, the program takes back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/core/tick_time.h"
#include "platform/crt/crt.h"
#include "tests/game/saved_body.h"

namespace {

using bodytest::Bytes;
using bodytest::LoadBody;
using bodytest::Stage;
using bodytest::StoreBody;
using flowtest::Flow;
using flowtest::TurnFlow;

// With BG_FUZZ_SEED_DIR set (by hand, to refresh the fuzz target's seeds),
// the bodies saved here are also written there.
void OfferAsSeed(Stage stage, const Bytes& body) {
  const char* dir = std::getenv("BG_FUZZ_SEED_DIR");
  if (dir == nullptr || *dir == '\0') return;
  const auto path = std::filesystem::path(dir) / (std::string(bodytest::StageName(stage)) + ".body");
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
}

class SavedGameRoundTrip : public ::testing::TestWithParam<Stage> {};

TEST_P(SavedGameRoundTrip, StoreLoadStoreIsIdenticalAndTheGamePlaysOnAlike) {
  const Stage stage = GetParam();
  auto saved = bodytest::Staged(stage);
  const Bytes body = StoreBody(saved->game());
  ASSERT_EQ(body.size(), bodytest::kBodySize);
  OfferAsSeed(stage, body);
  // The saved game goes on first; the loaded one then starts from the same
  // clock and the same generator.
  const DWORD now = GetTickCount();
  const std::uint32_t generator = crt::GetRandState();
  const auto savedProblems = bodytest::PlayOn(*saved);
  EXPECT_TRUE(savedProblems.empty()) << savedProblems.front();
  const Bytes savedAfter = StoreBody(saved->game());
  saved.reset();

  auto loaded = bodytest::FlowFor(stage, now);
  LoadBody(loaded->game(), body);
  EXPECT_EQ(StoreBody(loaded->game()), body);
  crt::SetRandState(generator);
  const auto loadedProblems = bodytest::PlayOn(*loaded);
  EXPECT_TRUE(loadedProblems.empty()) << loadedProblems.front();
  const Bytes loadedAfter = StoreBody(loaded->game());
  EXPECT_NE(loadedAfter, body) << "nothing was played";
  EXPECT_EQ(loadedAfter, savedAfter);
}

TEST_P(SavedGameRoundTrip, TheStagedGameIsWhatItSaysItIs) {
  auto f = bodytest::Staged(GetParam());
  const CBackGammonGame& g = f->game();
  const Flow state = f->State();
  switch (GetParam()) {
    case Stage::Start:
      EXPECT_EQ(state, Flow::OpeningRoll);
      break;
    case Stage::HitOnTheBar:
      EXPECT_EQ(state, Flow::HumanMoving);
      EXPECT_GT(g.m_board.cells[0][kBarColumn].count + g.m_board.cells[1][kBarColumn].count, 0);
      break;
    case Stage::DoubledMatch:
      EXPECT_EQ(state, Flow::HumanMoving);
      EXPECT_EQ(g.m_match.m_bMatchInProgress, 1);
      EXPECT_EQ(g.m_match.m_nCubeValue, 2);
      EXPECT_NE(g.m_match.m_nCubeOwner, 0);
      EXPECT_EQ(g.m_match.m_bDoubled, 1);
      break;
    case Stage::HistoryFull:
      EXPECT_EQ(state, Flow::HumanMoving);
      EXPECT_TRUE(g.m_history.IsStopped());
      EXPECT_GE(g.m_history.m_nCurrent, CGameHistory::kEntryRoom - 3);
      break;
    case Stage::AfterHint:
      EXPECT_EQ(state, Flow::HumanMoving);
      EXPECT_FALSE(g.IsHintRunning());
      break;
    case Stage::GameOver:
      EXPECT_EQ(state, Flow::GameOver);
      EXPECT_GT(g.m_match.LeadScore(), 0);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, SavedGameRoundTrip, ::testing::ValuesIn(bodytest::kStages),
                         [](const auto& info) { return std::string(bodytest::StageName(info.param)); });

// Whether recording stopped is not in the body: a full history saved between
// turns goes on after a load as it would have gone on unsaved.
TEST(SavedGameRoundTrip, AFullHistoryStaysStoppedAfterALoad) {
  auto saved = bodytest::Staged(Stage::HistoryFull);
  ASSERT_TRUE(saved->FinishHumanTurn());
  saved->Gesture();
  ASSERT_EQ(saved->State(), Flow::HumanToRoll);
  const Bytes body = StoreBody(saved->game());
  const DWORD now = GetTickCount();
  const std::uint32_t generator = crt::GetRandState();
  EXPECT_TRUE(bodytest::PlayOn(*saved).empty());
  const Bytes savedAfter = StoreBody(saved->game());
  saved.reset();
  auto loaded = bodytest::FlowFor(Stage::HistoryFull, now);
  LoadBody(loaded->game(), body);
  EXPECT_TRUE(loaded->game().m_history.IsStopped());
  EXPECT_TRUE(loaded->game().m_moveLog.IsStopped());
  crt::SetRandState(generator);
  EXPECT_TRUE(bodytest::PlayOn(*loaded).empty());
  EXPECT_EQ(StoreBody(loaded->game()), savedAfter);
}

// The fuzz target's seeds are bodies this test once saved: each still loads
// and stores back byte for byte.
TEST(SavedGameSeeds, EveryCommittedSeedLoadsAndStoresBack) {
  const std::filesystem::path dir = std::filesystem::path(BG_SOURCE_DIR) / "tests/fuzz/corpus/saved_game_body";
  int seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const Bytes body{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    gametest::GameFixture f;
    ASSERT_NO_THROW(LoadBody(f.game(), body));
    EXPECT_EQ(StoreBody(f.game()), body);
    ++seeds;
  }
  EXPECT_EQ(seeds, static_cast<int>(std::size(bodytest::kStages)));
}

// Whatever play and the history commands leave, the program takes back:
// two humans and a human against the computer, saved at every rest of the
// flow, in the middle of turns taken back, and after looks through the
// history.
TEST(SavedGamePlay, EveryBodyThatPlayLeavesLoadsAndStoresBack) {
  int bodies = 0;
  gametest::GameFixture loaded;
  for (int game = 0; game < 10; ++game) {
    SCOPED_TRACE(game);
    auto f = bodytest::FlowFor(game % 2 == 0 ? Stage::HistoryFull : Stage::HitOnTheBar, 2000000 + 7919 * game);
    CBackGammonGame& g = f->game();
    const auto check = [&] {
      const Bytes body = StoreBody(g);
      ASSERT_NO_THROW(LoadBody(loaded.game(), body));
      ASSERT_EQ(StoreBody(loaded.game()), body);
      ++bodies;
    };
    for (int step = 0; step < 120 && f->State() != Flow::GameOver; ++step) {
      check();
      if (f->State() == Flow::HumanDone && crt::rand() % 3 == 0) {
        for (int back = crt::rand() % 4 + 1; back > 0; --back) g.TakeBack();
        check();
        if (crt::rand() % 2 == 0) g.Replay();
        if (crt::rand() % 4 == 0) g.GoToStart();
        check();
        // Back to where play stood: the turn taken back finished anew, or
        // the recorded end restored.
        if (f->State() == Flow::HumanMoving && crt::rand() % 2 == 0) {
          f->FinishHumanTurn();
        } else {
          g.GoToEnd();
        }
        check();
        if (f->State() == Flow::HumanMoving) f->FinishHumanTurn();
      }
      const auto problems = bodytest::PlayOn(*f, 1);
      ASSERT_TRUE(problems.empty()) << problems.front();
    }
    check();
  }
  EXPECT_GT(bodies, 800) << bodies;
}

}  // namespace
