// Which commands of the menu are enabled in each state of a game, asked the
// way the menu asks (through the frame, the view, the document and the
// application), and the Next Game command's question.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_frame.h"
#include "platform/afx/file_dialog.h"
#include "res/command_table.h"
#include "tests/app/board_play.h"
#include "tests/app/saved_files.h"

namespace {

using namespace viewtest;

// The commands whose enabling follows the game, by a short name.
const std::map<UINT, const char*> kGameCommands = {
    {ID_FILE_NEW, "new"},
    {ID_FILE_NEXT_GAME, "next"},
    {ID_FILE_OPEN, "load"},
    {ID_FILE_SAVE, "save"},
    {ID_FILE_SAVE_AS, "saveas"},
    {ID_GAME_GO_TO_START, "start"},
    {ID_GAME_TAKE_BACK, "back"},
    {ID_GAME_REPLAY, "replay"},
    {ID_GAME_GO_TO_END, "end"},
    {ID_GAME_DOUBLE, "double"},
    {ID_GAME_HINT, "hint"},
    {ID_OPTIONS_GAME_SETTINGS, "settings"},
};

bool EnabledNow(BoardViewStack& s, UINT id) {
  CTestCmdUI ui;
  ui.m_nID = id;
  ui.DoUpdate(&s.frame(), TRUE);
  return ui.m_bEnabled != FALSE;
}

// Every command of the menu: the names of the game's commands that are
// enabled, in menu order; the others by id, enabled or not.
struct Enabling {
  std::string game;
  std::map<UINT, bool> others;
};

Enabling EnablingNow(BoardViewStack& s) {
  Enabling e;
  for (const CommandRow& row : res::MainFrameCommands()) {
    if (row.id == 0 || row.menu == nullptr) continue;
    const bool on = EnabledNow(s, row.id);
    const auto named = kGameCommands.find(row.id);
    if (named == kGameCommands.end()) {
      e.others[row.id] = on;
    } else if (on) {
      e.game += e.game.empty() ? "" : " ";
      e.game += named->second;
    }
  }
  return e;
}

struct StateCase {
  const char* name;
  void (*make)(BoardViewStack& s);
  const char* enabled;
};

void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

void NoGameYet(BoardViewStack&) {}

// Player 1's turn done and ended: player 2 (a human) to roll.
void HumanToRoll(BoardViewStack& s) {
  HumanDone(s);
  s.game().EndTurn();
  ASSERT_TRUE(s.game().m_match.m_diceRoll.m_bRollPending);
}

void DiceRolling(BoardViewStack& s) {
  HumanToRoll(s);
  s.game().RollDice();
  ASSERT_TRUE(s.game().m_die[0].m_bRolling || s.game().m_die[1].m_bRolling);
}

void HumanRolled(BoardViewStack& s) {
  HumanToRoll(s);
  s.NextRollShows(6, 5);
  s.game().RollDice();
  ASSERT_TRUE(s.Settle());
}

// Player 2 rolled, then took back player 1's last move.
void TookBack(BoardViewStack& s) {
  HumanRolled(s);
  const int current = s.game().m_history.m_nCurrent;
  s.frame().SendMessage(WM_COMMAND, ID_GAME_TAKE_BACK, 0);
  ASSERT_LT(s.game().m_history.m_nCurrent, current);
}

void CheckerCarried(BoardViewStack& s) {
  HumanRolled(s);
  Press(s, PointOf(s, 2, 13));
  ASSERT_TRUE(s.game().IsCarrying());
}

// Player 1's turn done and ended, player 2 the computer: its roll is in the air.
void ComputerToMove(BoardViewStack& s) {
  HumanDone(s);
  s.game().m_match.m_nPlayerKind[2] = 2;
  s.game().EndTurn();
  ASSERT_EQ(s.game().m_match.m_diceRoll.m_nPlayer, 2);
}

// The menu as the idle update finds it while the hint plays.
Enabling g_duringHint;

void HintRunning(BoardViewStack& s) {
  HumanRolled(s);
  bool seen = false;
  s.host.whileIdle = [&s, &seen] {
    if (seen || !s.game().IsHintRunning()) return;
    seen = true;
    g_duringHint = EnablingNow(s);
  };
  s.frame().SendMessage(WM_COMMAND, ID_GAME_HINT, 0);
  s.host.whileIdle = nullptr;
  ASSERT_TRUE(seen);
}

void GameOverInAMatch(BoardViewStack& s) {
  LastCheckerOff(s, 5);
  ASSERT_TRUE(s.game().m_match.m_bMatchInProgress);
}

void MatchOver(BoardViewStack& s) {
  LastCheckerOff(s, 1);
  ASSERT_FALSE(s.game().m_match.m_bMatchInProgress);
}

const StateCase kStates[] = {
    {"no_game_yet", NoGameYet, "new load settings"},
    {"opening_roll_pending", AtTheStart, "new load settings"},
    {"dice_rolling", DiceRolling, "new load settings"},
    // Going back waits for the roll.
    {"human_to_roll", HumanToRoll, "new load double settings"},
    {"human_rolled", HumanRolled, "new load save saveas start back hint settings"},
    {"human_took_back", TookBack, "new load save saveas start back replay end hint settings"},
    {"checker_carried", CheckerCarried, ""},
    {"computer_to_move", ComputerToMove, "new load settings"},
    {"hint_running", HintRunning, "new load save saveas start back settings"},
    {"game_over_in_a_match", GameOverInAMatch, "new next load save saveas start back settings"},
    {"match_over", MatchOver, "new load save saveas start back settings"},
};

class CommandEnabling : public ::testing::TestWithParam<StateCase> {};

// The game's commands as the state allows them; every other command of the
// menu the same in every state (the frame's, the sound's, the sizes').
TEST_P(CommandEnabling, FollowsTheStateOfTheGame) {
  BoardViewStack s;
  const Enabling idle = EnablingNow(s);
  GetParam().make(s);
  if (HasFatalFailure()) return;
  const Enabling now = GetParam().make == HintRunning ? g_duringHint : EnablingNow(s);
  EXPECT_EQ(now.game, GetParam().enabled);
  EXPECT_EQ(now.others, idle.others);
  EXPECT_TRUE(now.others.at(ID_APP_EXIT));
  EXPECT_TRUE(now.others.at(ID_OPTIONS_SOUND_SETTINGS));
  EXPECT_TRUE(now.others.at(ID_APP_ABOUT));
  EXPECT_TRUE(now.others.at(ID_VIEW_SCREEN_SIZE_640));
  EXPECT_EQ(now.others.at(ID_VIEW_SCREEN_SIZE_800), CMainFrame::GetMaxScreenSize() >= 1);
  EXPECT_EQ(now.others.at(ID_VIEW_SCREEN_SIZE_1024), CMainFrame::GetMaxScreenSize() >= 2);
  EXPECT_TRUE(now.others.at(ID_HELP_ONLINE_HELP));  // it changes nothing in the game
}

INSTANTIATE_TEST_SUITE_P(States, CommandEnabling, ::testing::ValuesIn(kStates),
                         [](const auto& info) { return std::string(info.param.name); });

// A disabled command sent as its key sends it does nothing at all: no box,
// no dialog, no prompt, the game and the document as they were.
class DisabledCommand : public ::testing::TestWithParam<StateCase> {};

TEST_P(DisabledCommand, DoesNothing) {
  BoardViewStack s;
  GetParam().make(s);
  if (HasFatalFailure()) return;
  s.asked.clear();
  s.dialogs.clear();
  int prompts = 0;
  CFileDialog::SetAnswer([&prompts](CFileDialog&) {
    ++prompts;
    return IDCANCEL;
  });
  for (const CommandRow& row : res::MainFrameCommands()) {
    if (row.id == 0 || row.menu == nullptr || EnabledNow(s, row.id)) continue;
    SCOPED_TRACE(row.text);
    const filetest::DocState before = filetest::StateOf(s.doc());
    const bool carrying = s.game().IsCarrying();
    s.frame().SendMessage(WM_COMMAND, MAKEWPARAM(row.id, 1), 0);
    EXPECT_EQ(filetest::StateOf(s.doc()), before);
    EXPECT_EQ(s.game().IsCarrying(), carrying);
    EXPECT_TRUE(s.asked.empty());
    EXPECT_TRUE(s.dialogs.empty());
    EXPECT_EQ(prompts, 0);
  }
  CFileDialog::SetAnswer(nullptr);
}

// Every state but the hint's, which ends with the hint.
std::vector<StateCase> RestingStates() {
  std::vector<StateCase> states;
  for (const StateCase& c : kStates) {
    if (c.make != HintRunning) states.push_back(c);
  }
  return states;
}

INSTANTIATE_TEST_SUITE_P(States, DisabledCommand, ::testing::ValuesIn(RestingStates()),
                         [](const auto& info) { return std::string(info.param.name); });

// Next Game asks while a game of the match is going on: No keeps it, Yes
// starts the match's next game; between two games it starts at once.
TEST(NextGame, AsksBeforeEndingTheGameInProgress) {
  const struct {
    const char* name;
    void (*make)(BoardViewStack& s);
    int answer;
    bool asks;
    bool starts;
  } cases[] = {
      {"in progress, no", DoubledAndOwned, IDNO, true, false},
      {"in progress, yes", DoubledAndOwned, IDYES, true, true},
      {"between two games", GameOverInAMatch, IDYES, false, true},
      {"match over", MatchOver, IDYES, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BoardViewStack s;
    c.make(s);
    CBackGammonGame& g = s.game();
    const filetest::Bytes before = filetest::BodyOf(g);
    const int scores[3] = {0, g.m_match.ScoreOf(1), g.m_match.ScoreOf(2)};
    s.asked.clear();
    s.boxAnswer = c.answer;
    s.doc().OnNextGame();
    if (c.asks) {
      ASSERT_EQ(s.asked.size(), 1u);
      EXPECT_EQ(s.asked[0].text, "End the game in Progress?");
      EXPECT_EQ(s.asked[0].caption, "Game in Progress");
      EXPECT_EQ(s.asked[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    } else {
      EXPECT_TRUE(s.asked.empty());
    }
    if (c.starts) {
      EXPECT_FALSE(g.m_match.m_bGameOver);
      EXPECT_TRUE(g.m_bOpeningRoll);
      EXPECT_TRUE(g.m_match.m_bMatchInProgress);
      EXPECT_EQ(g.m_match.m_nCubeValue, 1);
      EXPECT_EQ(g.m_match.ScoreOf(1), scores[1]);  // the match goes on
      EXPECT_EQ(g.m_match.ScoreOf(2), scores[2]);
      EXPECT_EQ(s.CheckersOf(1), 15);
      EXPECT_TRUE(s.dialogs.empty());  // not the New Game dialog
    } else {
      EXPECT_EQ(filetest::BodyOf(g), before);
    }
  }
}

}  // namespace
