// The board's view: what it does at its creation, with a paint and a size,
// the buttons and the keys, which cursor it shows, and its three commands,
// on the program's framework with the view's own messages.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>

#include <string>
#include <vector>

#include "app/view/view_cursor.h"
#include "game/move_badges.h"
#include "platform/gdi/surface.h"
#include "platform/wnd/cursor.h"
#include "platform/wnd/window_surface.h"
#include "platform/wnd/window_timers.h"
#include "res/command_table.h"
#include "tests/app/board_play.h"
#include "tests/common/test_support.h"

namespace {

using namespace viewtest;

// Only the press is sent, with a repeat count of 1; no WM_KEYUP follows.
void Key(BoardViewStack& s, UINT key) { s.view().SendMessage(WM_KEYDOWN, key, 1); }
// Messages sent straight to the view bring no WM_SETCURSOR with them, so a test that looks at the
// cursor or the capture has to ask for it here. The low word carries the hit-test code, the high
// word the mouse message that led to it.
void AskCursor(BoardViewStack& s, UINT hit = HTCLIENT) {
  s.view().SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(s.view().m_hWnd), MAKELPARAM(hit, WM_MOUSEMOVE));
}
TEST(BoardView, ItsCreationLoadsTheGraphicsAndStartsTheIdleTimer) {
  BoardViewStack s;
  CBackGammonGame& g = s.game();
  EXPECT_EQ(GetBackGammonApp()->m_pView, &s.view());
  EXPECT_EQ(g.m_hWndView, s.view().m_hWnd);
  EXPECT_NE(g.m_hOffscreenDC, nullptr);
  EXPECT_FALSE(g.m_bPaused);
  EXPECT_EQ(wnd::TimerPeriod(s.view().m_hWnd, kIdleWakeTimer), kIdleWakePeriodMs);
}

TEST(BoardView, ASizeLaysTheBoardOutForTheClientArea) {
  BoardViewStack s({}, {800, 500});
  EXPECT_EQ(s.game().m_sizeBlit.cx, 800);  // laid out for 740 x 460
  EXPECT_EQ(s.game().m_sizeBlit.cy, 500);
  EXPECT_EQ(s.game().m_nSizeIndex, 14);  // the first 435 high or less
  // The board is centred in what the client area leaves over: 160 / 2 = 80 across, and 65 / 2 = 32
  // down by integer division.
  EXPECT_EQ(s.game().m_ptOrigin.x, (800 - 640) / 2);
  EXPECT_EQ(s.game().m_ptOrigin.y, (500 - 435) / 2);
}

TEST(BoardView, APaintDrawsTheWholeBoardIntoTheWindow) {
  BoardViewStack s;
  CBackGammonGame& g = s.game();
  g.NewGame();
  gdi::Surface* window = wnd::WindowSurface(s.view().m_hWnd);
  ASSERT_NE(window, nullptr);
  const BoardGeometry& b = g.m_geometry[g.m_nSizeIndex];
  const RECT board{g.m_ptOrigin.x, g.m_ptOrigin.y, g.m_ptOrigin.x + b.nTotalWidth, g.m_ptOrigin.y + b.nBoardHeight};
  // Spoilt, then painted: the board and the tray come back.
  for (int y = board.top; y < board.bottom; ++y) std::fill_n(window->Row(y) + board.left, b.nTotalWidth, BYTE{0});
  s.view().SendMessage(WM_PAINT);
  EXPECT_FALSE(g.m_bRepaint);
  // The offscreen board is laid out in the window's own coordinates, so the same row and column
  // index both surfaces. Differences are counted and checked once, which gives one number on
  // failure instead of a message for every pixel.
  gdi::Surface* offscreen = gdi::BitmapSurface(g.m_hOffscreenBoard);
  int differ = 0;
  for (int y = board.top; y < board.bottom; ++y) {
    for (int x = board.left; x < board.right; ++x) differ += window->Row(y)[x] != offscreen->Row(y)[x];
  }
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(s.host.status[3], "Target is: 1");
}

TEST(BoardView, AClickOnTheEmptyBoardAsksForANewGame) {
  BoardViewStack s;
  CBackGammonGame& g = s.game();
  // The stack answers No unless told otherwise, so this first press only brings up the question.
  Press(s, {300, 300});
  ASSERT_EQ(s.asked.size(), 1u);
  EXPECT_EQ(s.asked[0].text, "There is no game in progress. Do you want to start a new game?");
  EXPECT_EQ(s.asked[0].caption, "Vostrelle Backgammon");
  EXPECT_EQ(s.asked[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  EXPECT_TRUE(g.m_match.m_bGameOver);  // No: the empty board stays
  s.boxAnswer = IDYES;
  Press(s, {300, 300});
  EXPECT_FALSE(g.m_match.m_bGameOver);
  EXPECT_TRUE(g.m_bOpeningRoll);
  // This bit is expected after a start through the New Game command; the next test expects it
  // clear when a click goes on to the next game of a match.
  EXPECT_EQ(g.m_nFlags & 0x200, 0x200);
  EXPECT_TRUE(s.doc().IsModified());
  EXPECT_EQ(s.dialogs, std::vector<std::string>{"New Game"});
  EXPECT_EQ(s.CheckersOf(1), 15);
}

TEST(BoardView, AClickBetweenTwoGamesOfAMatchStartsTheNextGame) {
  BoardViewStack s;
  CBackGammonGame& g = s.game();
  // Set before NewMatch, so that the match it begins is one to 5 points.
  g.m_bIsPointGame = 1;
  g.m_nTotalGamePoints = 5;
  g.NewMatch();
  g.m_match.m_bGameOver = 1;  // a game of the match has ended
  s.boxAnswer = IDYES;
  Press(s, {300, 300});
  // The document's Next Game: no New Game dialog, the match goes on.
  EXPECT_TRUE(s.dialogs.empty());
  EXPECT_EQ(g.m_nFlags & 0x200, 0);
  EXPECT_FALSE(g.m_match.m_bGameOver);
  EXPECT_TRUE(g.m_match.m_bMatchInProgress);
}

// A state of the game and what a right click does in it. The setup works on a stack already built
// and may leave the dice timer running.
struct GestureCase {
  const char* name;
  std::function<void(BoardViewStack&)> setup;
  const char* outcome;  // "roll", "end", "nothing"
};

// gtest finds this overload by the argument's type and names the case in its messages; without it
// the struct would be printed as raw bytes.
void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.name; }

const GestureCase kRightButton[] = {
    {"the opening roll with a computer to play first",
     [](BoardViewStack& s) {
       // Kind 2 is a computer and 1 a human. The turn is then given to the computer by hand, and
       // the click must still throw the opening roll.
       s.SetPlayers(1, 2, 1);
       s.game().NewGame();
       s.game().m_match.m_diceRoll.m_nPlayer = 1;
     },
     "roll"},
    {"a human to roll",
     [](BoardViewStack& s) {
       HumanDone(s);
       s.game().EndTurn();
     },
     "roll"},
    {"a human's turn complete", HumanDone, "end"},
    {"a human with dice left", [](BoardViewStack& s) { Moving(s, kPlay, 1, 3, 1); }, "nothing"},
    {"a computer to roll",
     [](BoardViewStack& s) {
       // Player 2 turns into a computer before the turn passes, so dice may already be thrown by
       // EndTurn. Settle lets them land, and the pending roll is put back by hand: the click then
       // meets a roll still to be made with the timer at rest.
       HumanDone(s);
       s.game().m_match.m_nPlayerKind[2] = 2;
       s.game().EndTurn();
       s.Settle();
       s.game().m_match.m_diceRoll.m_nPlayer = 2;
       s.game().m_match.m_diceRoll.m_bRollPending = 1;
     },
     "nothing"},
    {"a die rolling",
     [](BoardViewStack& s) {
       HumanDone(s);
       s.game().EndTurn();
       // The timer already runs before the click, so this case can only tell whether the player to
       // move has changed.
       s.game().RollDice();
     },
     "nothing"},
    {"no game", [](BoardViewStack&) {}, "nothing"},
    // With "FreeGame" the dice may be thrown at any time, but not while a checker is held.
    {"a checker held in a free game",
     [](BoardViewStack& s) {
       HumanDone(s);
       s.game().EndTurn();
       s.game().m_bFreeGame = 1;
       Press(s, PointOf(s, 2, 13));
       // The held checker is the point of the case, since a free game would otherwise let the dice
       // be thrown. A failed ASSERT leaves only this lambda; the test itself goes on to the click.
       ASSERT_TRUE(s.game().IsCarrying());
     },
     "nothing"},
};

class RightButton : public ::testing::TestWithParam<GestureCase> {};

TEST_P(RightButton, RollsOrEndsTheTurn) {
  const GestureCase& c = GetParam();
  BoardViewStack s;
  c.setup(s);
  CBackGammonGame& g = s.game();
  // Taken after the setup and before the click: only a timer that the click itself started counts
  // as a roll, and only a change from this player counts as an end of turn.
  const bool rollingBefore = s.TimerRunning();
  const int player = g.m_match.m_diceRoll.m_nPlayer;
  s.view().SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
  const std::string outcome = s.TimerRunning() && !rollingBefore ? "roll"
                              : g.m_match.m_diceRoll.m_nPlayer != player ? "end"
                                                                          : "nothing";
  EXPECT_EQ(outcome, c.outcome);
}

INSTANTIATE_TEST_SUITE_P(States, RightButton, ::testing::ValuesIn(kRightButton), testsupport::CaseName());

TEST(BoardViewKeys, SpaceRollsForAHumanAndOnlySnapsThePointerForAComputer) {
  BoardViewStack s;
  HumanDone(s);
  CBackGammonGame& g = s.game();
  g.EndTurn();  // player 2 to roll
  // Changed only after EndTurn, which therefore still saw a human and left the dice to be thrown
  // by hand.
  g.m_match.m_nPlayerKind[2] = 2;
  POINT inView = s.CellPoint(0, 3);
  inView.y += 90;  // two slots below the top of that column
  POINT screen = inView;
  s.view().ClientToScreen(&screen);
  ::SetCursorPos(screen.x, screen.y);
  Key(s, VK_SPACE);
  EXPECT_FALSE(s.TimerRunning());
  POINT now{};
  ::GetCursorPos(&now);
  // The pointer was 90 pixels below this spot, so landing on it exactly shows that Space moved it
  // even though no roll came.
  s.view().ScreenToClient(&now);
  const POINT snapped = s.CellPoint(0, 3);
  EXPECT_EQ(now.x, snapped.x);
  EXPECT_EQ(now.y, snapped.y);
  // Only the kind changes between the two presses, so it alone decides whether the same key rolls.
  g.m_match.m_nPlayerKind[2] = 1;
  Key(s, VK_SPACE);
  EXPECT_TRUE(s.TimerRunning());
}

TEST(BoardViewKeys, KeysWithoutAnActionLeaveThePointerWhereItIs) {
  BoardViewStack s;
  Moving(s, kPlay, 1, 3, 1);
  POINT screen{300, 120};
  s.view().ClientToScreen(&screen);
  ::SetCursorPos(screen.x, screen.y);
  // The pointer is not put back between keys, so one that moves it fails the keys after it as
  // well; the key code in the message shows where it began.
  for (const UINT key : {VK_SHIFT, VK_CONTROL, UINT{'A'}, VK_F1, VK_HOME}) {
    Key(s, key);
    POINT now{};
    ::GetCursorPos(&now);
    EXPECT_EQ(now.x, screen.x) << key;
    EXPECT_EQ(now.y, screen.y) << key;
  }
}

TEST(BoardViewKeys, PageUpTakesBackAndPageDownReplays) {
  BoardViewStack s;
  Moving(s, kPlay, 1, 3, 1);
  CBackGammonGame& g = s.game();
  // From 20 to 23 uses the 3, which leaves an entry in the history to go back from.
  Press(s, PointOf(s, 1, 20));
  Release(s, PointOf(s, 1, 23));
  const BoardGrid moved = g.m_board;
  const int entry = g.m_history.m_nCurrent;
  Key(s, VK_PRIOR);
  // How many entries Page Up goes back is left open; Page Down has to return to exactly the same
  // entry and board.
  EXPECT_LT(g.m_history.m_nCurrent, entry);
  EXPECT_EQ(g.m_board.cells[0][10].count, 0);
  Key(s, VK_NEXT);
  EXPECT_EQ(g.m_history.m_nCurrent, entry);
  EXPECT_EQ(g.m_board, moved);
}

// Enter picks up and puts down where the pointer is; once the checker is
// down the mouse is free again.
TEST(BoardViewKeys, EnterCarriesACheckerAndTheMouseIsFreedAfterIt) {
  BoardViewStack s;
  Moving(s, kPlay, 1, 3, 1);
  CBackGammonGame& g = s.game();
  POINT screen = PointOf(s, 1, 20);
  s.view().ClientToScreen(&screen);
  ::SetCursorPos(screen.x, screen.y);
  Key(s, VK_RETURN);
  ASSERT_TRUE(g.IsCarrying());
  // The view captures the mouse and hides the pointer in its answer to this message, so it has to
  // come before the two checks.
  AskCursor(s);
  EXPECT_EQ(::GetCapture(), s.view().m_hWnd);
  EXPECT_EQ(::GetCursor(), nullptr);
  // Each press moves the pointer one column, and player 1's points rise to the right in this row:
  // three presses go from 20 to 23, the distance of the 3.
  Key(s, VK_RIGHT);
  Key(s, VK_RIGHT);
  Key(s, VK_RIGHT);
  Key(s, VK_RETURN);
  EXPECT_FALSE(g.IsCarrying());
  EXPECT_EQ(g.m_board.cells[0][10].count, 1);  // point 23
  // No cursor message was sent since the checker went down, so putting it down must itself have
  // let the mouse go.
  EXPECT_EQ(::GetCapture(), nullptr);
}

TEST(BoardViewMouse, APressCarriesTheCheckerUnderACapturedHiddenPointer) {
  BoardViewStack s;
  Moving(s, kPlay, 1, 3, 1);
  CBackGammonGame& g = s.game();
  Press(s, PointOf(s, 1, 20));
  ASSERT_TRUE(g.IsCarrying());
  AskCursor(s);
  EXPECT_EQ(::GetCapture(), s.view().m_hWnd);
  EXPECT_EQ(::GetCursor(), nullptr);
  const POINT to = PointOf(s, 1, 21);
  s.view().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(to));
  // The sprite's position is its left edge; half its size is added because the checker is carried
  // by its centre.
  EXPECT_EQ(g.m_sprite.m_x + g.m_sprite.m_nSize / 2, to.x);
  Release(s, to);
  EXPECT_FALSE(g.IsCarrying());
  // Column 8 of row 0 is point 21, reached from 20 with the 1.
  EXPECT_EQ(g.m_board.cells[0][8].count, 1);
  EXPECT_EQ(::GetCapture(), nullptr);
}

// The second press of a fast double click never reaches the board.
TEST(BoardViewMouse, TheSecondPressOfADoubleClickIsDropped) {
  BoardViewStack s;
  Moving(s, kPlay, 1, 3, 1);
  EXPECT_EQ(s.view().GetDoubleClick(), CView::DoubleClick::asDoubleClick);
  // A plain press on this same point picks up a checker in the tests above, so an empty hand here
  // comes from the kind of message and not from the place.
  s.view().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(PointOf(s, 1, 20)));
  EXPECT_FALSE(s.game().IsCarrying());
}

// A state of the game, the hit-test code asked with, and the expected choice. A null cursor means
// a hidden pointer.
struct CursorCase {
  const char* name;
  std::function<void(BoardViewStack&)> setup;
  UINT hit;
  LPCSTR cursor;
  bool capture;
  BOOL result;
};

void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }

// Neighbouring cases differ in little, to show what decides: the same rolling die gives an arrow
// outside the client area and an hourglass inside it, and a computer to move gives the hourglass
// except at the opening roll and after the game.
const CursorCase kCursors[] = {
    {"no game", [](BoardViewStack&) {}, HTCLIENT, IDC_ARROW, false, FALSE},
    {"outside the client area while a die rolls",
     [](BoardViewStack& s) {
       HumanDone(s);
       s.game().EndTurn();
       s.game().RollDice();
     },
     0, IDC_ARROW, false, TRUE},
    {"a die rolling",
     [](BoardViewStack& s) {
       HumanDone(s);
       s.game().EndTurn();
       s.game().RollDice();
     },
     HTCLIENT, IDC_WAIT, false, TRUE},
    {"a checker carried",
     [](BoardViewStack& s) {
       Moving(s, kPlay, 1, 3, 1);
       Press(s, PointOf(s, 1, 20));
     },
     HTCLIENT, nullptr, true, FALSE},
    {"a human to move", [](BoardViewStack& s) { Moving(s, kPlay, 1, 3, 1); }, HTCLIENT, IDC_ARROW, false, FALSE},
    {"a computer to move",
     [](BoardViewStack& s) {
       // Changed after Moving, which sets up a game between two humans.
       Moving(s, kPlay, 1, 3, 1);
       s.game().m_match.m_nPlayerKind[1] = 2;
     },
     HTCLIENT, IDC_WAIT, false, FALSE},
    {"a computer to move at the opening roll",
     [](BoardViewStack& s) {
       s.SetPlayers(1, 2, 1);
       s.game().NewGame();
       s.game().m_match.m_diceRoll.m_nPlayer = 1;
     },
     HTCLIENT, IDC_ARROW, false, FALSE},
    {"a computer to move after the game",
     [](BoardViewStack& s) {
       Moving(s, kPlay, 1, 3, 1);
       s.game().m_match.m_nPlayerKind[1] = 2;
       s.game().m_match.m_bGameOver = 1;
     },
     HTCLIENT, IDC_ARROW, false, FALSE},
};

class Cursor : public ::testing::TestWithParam<CursorCase> {};

TEST_P(Cursor, FollowsTheStateOfTheGame) {
  const CursorCase& c = GetParam();
  BoardViewStack s;
  c.setup(s);
  // The choice is checked on its own first, then through the view's message, so a failure tells a
  // wrong decision from one wrongly carried out.
  const ViewCursor choice = ChooseViewCursor(s.game(), c.hit);
  EXPECT_EQ(choice.cursor, c.cursor);
  EXPECT_EQ(choice.capture, c.capture);
  EXPECT_EQ(choice.result, c.result);
  // And as the view shows it.
  ReleaseCapture();
  // The setup's press may have left a capture behind; it has just been released, so the one looked
  // for below can only come from this message.
  AskCursor(s, c.hit);
  EXPECT_EQ(::GetCursor(), c.cursor != nullptr ? LoadCursor(nullptr, c.cursor) : nullptr);
  EXPECT_EQ(::GetCapture() == s.view().m_hWnd, c.capture);
  // The capture outlives the case unless released, and a later test would find it still held.
  ReleaseCapture();
}

INSTANTIATE_TEST_SUITE_P(States, Cursor, ::testing::ValuesIn(kCursors), testsupport::CaseName());

// The view's commands, as the menu or an accelerator sends them, while a
// checker is in the player's hand: nothing changes and nothing is lost.
TEST(BoardViewCommands, WaitForACarriedCheckerToBePutDown) {
  // A fresh stack for each command, so that what one leaves behind cannot hide what the next one
  // does.
  for (const UINT id : {ID_FILE_NEW, ID_GAME_HINT, ID_OPTIONS_GAME_SETTINGS}) {
    SCOPED_TRACE(id);
    BoardViewStack s;
    Moving(s, kPlay, 1, 3, 1);
    CBackGammonGame& g = s.game();
    // Setting up the position may mark the document as modified; cleared here, the mark can only
    // come from the command.
    s.doc().SetModifiedFlag(FALSE);
    const POINT from = PointOf(s, 1, 20);
    Press(s, from);
    ASSERT_TRUE(g.IsCarrying());
    // Copied while the checker is in the hand, so the comparison is with the board and the move
    // record in mid-carry, not with the position before the press.
    const BoardGrid held = g.m_board;
    const MoveRecord carried = g.m_move[0];
    s.host.sounds.clear();
    // The dialogs pause the dice and set them going again afterwards.
    g.m_bPaused = 1;
    s.frame().SendMessage(WM_COMMAND, id, 0);
    EXPECT_TRUE(g.IsCarrying());
    EXPECT_EQ(g.m_board, held);
    EXPECT_EQ(g.m_move[0], carried);
    EXPECT_TRUE(g.m_bPaused);
    EXPECT_FALSE(s.doc().IsModified());
    EXPECT_TRUE(s.host.sounds.empty());
    g.m_bPaused = 0;
    // Let go on the point it came from, the checker goes back there, and both sides must still
    // count 15.
    Release(s, from);
    EXPECT_EQ(s.CheckersOf(1), 15);
    EXPECT_EQ(s.CheckersOf(2), 15);
    // Once it is down the command runs.
    s.frame().SendMessage(WM_COMMAND, id, 0);
    EXPECT_FALSE(g.m_bPaused);
  }
}

TEST(BoardViewCommands, NewGameStartsAGameWithThePlayersItWasGiven) {
  BoardViewStack s;
  CBackGammonGame& g = s.game();
  s.SetPlayers(1, 1, 2);
  g.m_bIsPointGame = 1;
  g.m_nTotalGamePoints = 5;
  // Turned on only to show that starting a match turns it off.
  g.m_bAutomaticDoubling = 1;
  s.frame().SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
  EXPECT_EQ(g.m_match.m_nPlayerKind[1], 1);
  EXPECT_EQ(g.m_match.m_nPlayerKind[2], 2);
  EXPECT_FALSE(g.m_bAutomaticDoubling);  // never in match play
  EXPECT_TRUE(g.m_match.m_bMatchInProgress);
  EXPECT_TRUE(g.m_bOpeningRoll);
  EXPECT_FALSE(g.m_bPaused);
  EXPECT_TRUE(s.doc().IsModified());
}

TEST(BoardViewCommands, GameSettingsHandsItsEightSettingsBack) {
  BoardViewStack s;
  CBackGammonGame& g = s.game();
  // The stack closes the dialog with its default button, untouched, so these values must survive
  // the way in and back out. The two speeds differ, so that a swap between them would show.
  g.m_nAnimationSpeed = 7;
  g.m_nComputerSpeed = 9;
  g.m_bAnimationDisabled = 1;
  g.m_bAutomaticDoubling = 1;
  g.m_bDoublingEnabled = 0;
  g.m_bCrawfordRule = 1;
  g.m_bFreeGame = 1;
  s.frame().SendMessage(WM_COMMAND, ID_OPTIONS_GAME_SETTINGS, 0);
  EXPECT_EQ(g.m_nAnimationSpeed, 7);
  EXPECT_EQ(g.m_nComputerSpeed, 9);
  EXPECT_TRUE(g.m_bAnimationDisabled);
  EXPECT_TRUE(g.m_bAutomaticDoubling);
  EXPECT_FALSE(g.m_bDoublingEnabled);
  EXPECT_TRUE(g.m_bCrawfordRule);
  EXPECT_FALSE(g.m_bFreeGame);  // the dialog clears it whenever it opens
  EXPECT_FALSE(g.m_bPaused);
  EXPECT_EQ(s.dialogs, std::vector<std::string>{"Options"});
}

TEST(BoardViewCommands, HintPlaysTheSuggestionAndPutsThePositionBack) {
  BoardViewStack s;
  Moving(s, kPlay, 1, 3, 1);
  CBackGammonGame& g = s.game();
  const BoardGrid before = g.m_board;
  // Setting up the position may have made sounds of its own. The hint leaves the board as it was,
  // so the sounds after this point are the evidence that checkers were moved at all.
  s.host.sounds.clear();
  s.frame().SendMessage(WM_COMMAND, ID_GAME_HINT, 0);
  EXPECT_FALSE(s.host.sounds.empty());  // the suggested checkers were set down
  EXPECT_EQ(g.m_board, before);
  // Taking the suggestion back also gives back the dice: the 3 and the 1 are both still to be
  // played.
  EXPECT_EQ(g.m_match.m_diceRoll.m_nUsed, 0);
}

}  // namespace
