// The turn flow as a state machine: from each state, each event leads to the
// next state with the timer, the texts, the boxes, the notices and the log
// and history entries the rules give.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/tick_time.h"
#include "platform/core/win_user_constants.h"
#include "platform/wnd/screen.h"
#include "platform/wnd/window_timers.h"
#include "tests/game/turn_flow.h"

namespace {

using flowtest::Flow;
using flowtest::Settings;
using flowtest::TurnFlow;
using gametest::Stack;

// Drives the turn flow through a table of transitions and compares what happened with what the
// table expects. A row's setup brings a fresh TurnFlow to its starting state, one event then acts
// on it, and the test loop reads back the state, the timer, what the host recorded and how far the
// log and history grew. The setups stack small helpers: Begin or BeginMatch first, since a new
// game puts the opening roll back, then a helper that lays out a position, then the roll. Time is
// virtual, so nothing lands or moves on until an event or helper runs the timers.
const std::vector<Stack>& kStart = testsupport::kStartPosition;
// Player 1 well ahead with contact: at level 0 it doubles.
const std::vector<Stack> kWhiteAhead = {{19, 1, 2}, {20, 1, 3}, {21, 1, 3}, {22, 1, 3}, {23, 1, 2}, {13, 1, 2},
                                        {24, 2, 2}, {6, 2, 4},  {5, 2, 3},  {4, 2, 3},  {8, 2, 3}};
// Player 1 on the bar against a closed board: it cannot move, and passes a double.
const std::vector<Stack> kWhiteShutOut = {{0, 1, 1},  {19, 1, 2}, {20, 1, 2}, {21, 1, 2}, {22, 1, 2},
                                          {23, 1, 2}, {24, 1, 2}, {12, 1, 2}, {1, 2, 2},  {2, 2, 2},
                                          {3, 2, 2},  {4, 2, 2},  {5, 2, 2},  {6, 2, 3},  {8, 2, 2}};
// Player 2 on the bar against a closed board.
const std::vector<Stack> kBlackShutOut = {{19, 1, 3}, {20, 1, 2}, {21, 1, 2}, {22, 1, 2}, {23, 1, 2},
                                          {24, 1, 2}, {18, 1, 2}, {25, 2, 2}, {6, 2, 4},  {5, 2, 3},
                                          {4, 2, 3},  {3, 2, 3}};
// Player 2's last checker on its 1 point; player 1 has borne one off.
const std::vector<Stack> kBlackLastChecker = {{1, 2, 1}, {19, 1, 14}};

// A new game of the mode, the kinds as the New Game dialog sets them, the
// computer at the lowest level (its cube decisions are then the classic ones).
void Begin(TurnFlow& f, int mode) {
  // The last two arguments are the kinds of player 1 and player 2, with 1 for a human and 2 for
  // the computer. Mode 1 gives 2 and 1, so White is the computer and Black the human; mode 2 gives
  // 1 and 1, mode 3 gives 2 and 2.
  f.SetPlayers(mode, mode == 2 ? 1 : 2, mode == 3 ? 2 : 1);
  f.game().m_nComputerLevel = 0;
  f.game().NewGame();
}

// Starts a match up to `target` points. The scores are written after NewMatch, so they stand
// whatever it leaves there; 0 and 4 with a target of 5 put Black one point short of the match.
void BeginMatch(TurnFlow& f, int mode, int target, int score1, int score2) {
  f.SetPlayers(mode, mode == 2 ? 1 : 2, mode == 3 ? 2 : 1);
  CBackGammonGame& g = f.game();
  g.m_nComputerLevel = 0;
  g.m_bIsPointGame = 1;
  g.m_nTotalGamePoints = target;
  g.NewMatch();
  g.m_match.m_nScore[1] = score1;
  g.m_match.m_nScore[2] = score2;
}

// The human `player` to roll in the position, two steps already in the log.
void HumanToRoll(TurnFlow& f, const std::vector<Stack>& stacks, int player = 2) {
  CBackGammonGame& g = f.game();
  // With the opening flag still set, the next gesture would start an opening roll instead of this
  // player's own turn.
  g.m_bOpeningRoll = 0;
  f.SetPosition(stacks);
  g.m_match.m_diceRoll.m_nPlayer = player;
  for (CDieSprite& die : g.m_die) die.m_nOwner = player;
  // The two steps let OnDouble get past its check on the log: with fewer than two it returns
  // without a box. They are in place before the test loop takes its starting counts, so they don't
  // show in a row's numbers.
  g.m_moveLog.AppendRoll(1, 3, 2);
  g.m_moveLog.AppendStep(MoveRecord{0, 0, 0, 0, 3, 0, 1, 2, 1});
  g.m_moveLog.AppendStep(MoveRecord{0, 0, 0, 0, 1, 0, 1, 2, 1});
}

// The faces have to be chosen before the gesture, because the gesture starts the roll. The dice
// are still in the air on return.
void RollNow(TurnFlow& f, int face0, int face1) {
  f.NextRollShows(face0, face1);
  f.Gesture();
}

// Also waits for the dice to land. It leads to HumanMoving only when the roll can be played; a
// shut-out player ends in HumanDone instead.
void HumanMoving(TurnFlow& f, const std::vector<Stack>& stacks, int face0, int face1) {
  HumanToRoll(f, stacks);
  RollNow(f, face0, face1);
  f.Settle();
}

// The human to move has played every die of a roll (here one with nothing to play).
void HumanDone(TurnFlow& f, const std::vector<Stack>& stacks) {
  HumanToRoll(f, stacks);
  CBackGammonGame& g = f.game();
  // The face numbers stand one below the dice given to NewRoll: 4 and 1 here for the 5 and 2
  // there.
  g.m_die[0].SetFace(4);
  g.m_die[1].SetFace(1);
  // NewRoll hands the turn to the other side, so player 1 is set first to make the finished turn
  // player 2's. The gesture that follows in the rows then passes it to player 1.
  g.m_match.m_diceRoll.m_nPlayer = 1;
  g.m_match.NewRoll(5, 2, 0, 0);
}

// The computer (player 1) has just rolled in the position.
void ComputerRolling(TurnFlow& f, const std::vector<Stack>& stacks) {
  // Needs a mode where player 1 is the computer. RollDice starts the roll directly, as no gesture
  // is involved. No faces are chosen: with points 1 to 6 closed in kWhiteShutOut, the man on the
  // bar cannot enter on any roll.
  HumanToRoll(f, stacks, 1);
  f.game().RollDice();
}

// One transition. `from` is checked before the event, so a setup that goes astray is reported as
// such. `rolls`, `steps` and `entries` are increases during the event, not totals. `check` comes
// last with an empty default, so a row without further expectations can leave it out.
struct Row {
  const char* name;
  Flow from;
  std::function<void(TurnFlow&)> setup;
  std::vector<int> answers;  // the boxes' buttons, in order
  std::function<void(TurnFlow&)> event;
  Flow to;
  bool timer;  // timer 1 runs afterwards
  std::vector<std::string> boxes;
  std::vector<std::string> notices;
  int rolls;    // rolls logged
  int steps;    // steps logged
  int entries;  // history entries added, up to the last position
  std::function<void(TurnFlow&)> check = {};
};

// Enough virtual time for one tick: the row that uses it expects two sounds, one from each die.
void Tick(TurnFlow&) { wnd::RunVirtualTimers(15); }
// The landing of a tie pauses a second before the dice roll again.
void UntilTheTieLands(TurnFlow&) {
  // The one-second sleep is the sign that the tie has landed. Sleeps of other lengths neither
  // count nor undo it, and the 10000 ms limit ends the wait if it never comes.
  bool slept = false;
  core::SetVirtualSleepListener([&](DWORD ms) { slept |= ms == 1000; });
  wnd::RunVirtualTimersUntil([&] { return slept; }, 10000);
  // The listener holds a reference to the local `slept`, so it must be removed before the function
  // returns.
  core::SetVirtualSleepListener({});
  EXPECT_TRUE(slept);
}
void Settle(TurnFlow& f) { EXPECT_TRUE(f.Settle()); }
void Gesture(TurnFlow& f) { f.Gesture(); }
void Double(TurnFlow& f) { f.game().OnDouble(); }

// The scores are those after the win has been added. EndText("Black", 1, 0, 1, 5) gives Black
// winning by 1, White 0, Black 1 and a target of 5.
std::string EndText(const char* winner, int points, int white, int black, int target) {
  return std::string(winner) + " wins by : " + std::to_string(points) + "\n\nWhite : " + std::to_string(white) +
         "   Black : " + std::to_string(black) + "\n\nTarget is : " + std::to_string(target);
}

// An empty `answers` does not mean that no box opens: boxes without a choice may be left
// unanswered. The refused double, for one, queues only the yes and the no but expects four boxes.
std::vector<Row> Rows() {
  const char* const notOwner = "You do not own the doubling cube";
  const char* const confirm = "Are you sure you want to double the game?";
  const char* const whiteAsked = "White  do you accept double?";
  const char* const doubled = "Game has been doubled.";
  return {
      {"a new game", Flow::NoGameYet, [](TurnFlow& f) { f.SetPlayers(1, 2, 1); }, {},
       [](TurnFlow& f) { f.game().NewGame(); }, Flow::OpeningRoll, false, {}, {}, 0, 0, 0,
       [](TurnFlow& f) {
         EXPECT_EQ(f.host.status[1], "White Comp.: 0");
         EXPECT_EQ(f.host.status[2], "Black Human: 0");
         // A single game counts as a match to one point, which is why the end texts of the
         // single-game rows below also carry a target of 1.
         EXPECT_EQ(f.host.status[3], "Target is: 1");
       }},
      {"the opening gesture", Flow::OpeningRoll, [](TurnFlow& f) { Begin(f, 1); }, {}, Gesture, Flow::Rolling,
       true, {}, {}, 0, 0, 0},
      {"a tick while a menu is open", Flow::Rolling,
       [](TurnFlow& f) {
         Begin(f, 1);
         RollNow(f, 5, 2);
         f.game().m_bPaused = 1;
       },
       {},
       [](TurnFlow& f) {
         // The timer keeps running while the game is paused, so the row still expects it on
         // afterwards. What must stand still is the dice: 300 ms is twenty times the span of Tick,
         // yet no step is taken and no sound played.
         const int steps = f.game().m_die[0].m_nSteps;
         wnd::RunVirtualTimers(300);
         EXPECT_EQ(f.game().m_die[0].m_nSteps, steps);
         EXPECT_TRUE(f.host.sounds.empty());
         // Cleared here because the test loop expects no row to end paused.
         f.game().m_bPaused = 0;
       },
       Flow::Rolling, true, {}, {}, 0, 0, 0},
      {"a tick of both dice tumbling", Flow::Rolling, [](TurnFlow& f) { Begin(f, 1), RollNow(f, 5, 2); }, {}, Tick,
       Flow::Rolling, true, {}, {}, 0, 0, 0, [](TurnFlow& f) { EXPECT_EQ(f.host.sounds.size(), 2u); }},
      {"an opening tie", Flow::Rolling, [](TurnFlow& f) { Begin(f, 1), RollNow(f, 3, 3); }, {},
UntilTheTieLands,
       Flow::Rolling, true, {}, {}, 0, 0, 0,
       [](TurnFlow& f) {
         EXPECT_EQ(f.game().m_match.m_nCubeValue, 1);
         EXPECT_EQ(f.game().m_bOpeningRoll, 1);
       }},
      {"an opening tie with automatic doubling", Flow::Rolling,
       [](TurnFlow& f) {
         Begin(f, 1);
         // With this option a tied opening doubles the cube, here from 1 to 2; the row before
         // shows it staying at 1 without it. Either way the dice roll again.
         f.game().m_bAutomaticDoubling = 1;
         RollNow(f, 6, 6);
       },
       {},
UntilTheTieLands,
       Flow::Rolling, true, {}, {}, 0, 0, 0, [](TurnFlow& f) { EXPECT_EQ(f.game().m_match.m_nCubeValue, 2); }},
      {"the opening to the human", Flow::Rolling,
       [](TurnFlow& f) {
         Begin(f, 1);
         // The first face is Black's die and the second White's, so 4 and 2 let Black begin, and 2
         // and 4 in the next row let White begin.
         RollNow(f, 4, 2);
         // The notice is modal: the timer goes on ticking while it is up.
         f.host.whileShown = [](const std::string&) { wnd::RunVirtualTimers(3000); };
       },
       {}, Settle, Flow::HumanMoving, false, {}, {"Black goes first."}, 1, 0, 1,
       [](TurnFlow& f) {
         const testhost::Notice& n = f.host.notices.at(0);
         // In view coordinates this is 339 across and 310 down. The width of 140 is centred on
         // 409, while the top edge lies 40 above 350. ClientToScreen then moves the point to where
         // the notice is really placed.
         POINT at{738 / 2 + 40 - 70, 618 / 2 + 41 - 40};
         ClientToScreen(f.view(), &at);
         EXPECT_EQ(n.x, at.x);
         EXPECT_EQ(n.y, at.y);
         EXPECT_EQ(n.cx, 140);
         EXPECT_EQ(n.cy, 100);
         EXPECT_EQ(n.timeout, 3000u);
         EXPECT_EQ(n.caption, "");
         EXPECT_EQ(f.host.status[0], "4 2");
         CBackGammonGame& g = f.game();
         EXPECT_EQ(g.m_match.m_diceRoll.m_nPlayer, 2);
         EXPECT_EQ(g.m_die[0].m_nOwner, 2);
         EXPECT_EQ(g.m_die[1].m_nOwner, 2);
         // The log holds the pair the other way round from the status text: "4 2" is stored as 2,
         // then 4. A new game's first roll goes in at index 1.
         EXPECT_EQ(g.m_moveLog.dice[1][0], 2);
         EXPECT_EQ(g.m_moveLog.dice[1][1], 4);
         EXPECT_EQ(g.m_moveLog.movesInRoll[1], 2);
         EXPECT_EQ(g.m_nCursorState, 2);
       }},
      {"the opening to the computer", Flow::Rolling, [](TurnFlow& f) { Begin(f, 1), RollNow(f, 2, 4); }, {}, Settle,
       Flow::HumanToRoll, false, {}, {"White goes first."}, 1, 2, 0,
       [](TurnFlow& f) {
         EXPECT_EQ(f.host.status[0], "2 4");
         EXPECT_EQ(f.game().m_match.m_diceRoll.m_nPlayer, 2);
         EXPECT_EQ(f.game().m_die[0].m_nFace, 18);
       }},
      {"the human's roll gesture", Flow::HumanToRoll, [](TurnFlow& f) { Begin(f, 2), HumanToRoll(f, kStart); }, {},
       Gesture, Flow::Rolling, true, {}, {}, 0, 0, 0},
      {"a human roll that cannot be played", Flow::Rolling,
       [](TurnFlow& f) { Begin(f, 1), HumanToRoll(f, kBlackShutOut), RollNow(f, 6, 5); }, {}, Settle,
       Flow::HumanDone, false, {}, {}, 1, 0, 0, [](TurnFlow& f) { EXPECT_EQ(f.host.status[0], "6 5"); }},
      {"the end of a turn to the other human", Flow::HumanDone,
       [](TurnFlow& f) { Begin(f, 2), HumanDone(f, kBlackShutOut); }, {}, Gesture, Flow::HumanToRoll, false, {}, {},
       0, 0, 0,
       [](TurnFlow& f) {
         CBackGammonGame& g = f.game();
         EXPECT_EQ(g.m_match.m_diceRoll.m_nPlayer, 1);
         // Ending the turn adds no history entry, as the row's count of 0 shows; it marks the
         // current entry instead.
         EXPECT_EQ(g.m_history.m_turnEnd[g.m_history.m_nCurrent], 1);
         EXPECT_EQ(g.m_die[0].m_nFace, 18);
         EXPECT_EQ(g.m_die[0].m_nOwner, 1);
       }},
      {"the end of a turn to the computer, no double", Flow::HumanDone,
       [](TurnFlow& f) { Begin(f, 1), HumanDone(f, kStart); }, {}, Gesture, Flow::Rolling, true, {}, {}, 0, 0, 0,
       [](TurnFlow& f) { EXPECT_EQ(f.game().m_match.m_diceRoll.m_nPlayer, 1); }},
      {"a roll gesture with dice left", Flow::HumanMoving, [](TurnFlow& f) { Begin(f, 2), HumanMoving(f, kStart, 3, 1); },
       {}, Gesture, Flow::HumanMoving, false, {}, {}, 0, 0, 0},
      {"a double before two steps are logged", Flow::HumanToRoll,
       [](TurnFlow& f) {
         Begin(f, 2);
         HumanToRoll(f, kStart);
         // HumanToRoll has logged two steps, so this takes the log back to one. The double is then
         // ignored without a box, unlike the refusals below, which tell the player why.
         f.game().m_moveLog.curMove = 1;
       },
       {}, Double, Flow::HumanToRoll, false, {}, {}, 0, 0, 0},
      {"a double with the cube on the other side", Flow::HumanToRoll,
       [](TurnFlow& f) {
         Begin(f, 2);
         HumanToRoll(f, kStart);
         f.game().m_match.m_nCubeOwner = 1;
       },
       {}, Double, Flow::HumanToRoll, false, {notOwner}, {}, 0, 0, 0},
      {"a double after rolling", Flow::HumanMoving, [](TurnFlow& f) { Begin(f, 2), HumanMoving(f, kStart, 3, 1); }, {},
       Double, Flow::HumanMoving, false, {notOwner}, {}, 0, 0, 0},
      {"a double while the dice roll", Flow::Rolling,
       [](TurnFlow& f) { Begin(f, 2), HumanToRoll(f, kStart), RollNow(f, 3, 1); }, {}, Double, Flow::Rolling, true, {},
       {}, 0, 0, 0, [](TurnFlow& f) { EXPECT_EQ(f.game().m_match.m_nCubeValue, 1); }},
      {"a double in the Crawford game", Flow::HumanToRoll,
       [](TurnFlow& f) {
         Begin(f, 2);
         HumanToRoll(f, kStart);
         f.game().m_bCrawfordRule = 1;
         f.game().m_match.m_bCrawfordGame = 1;
       },
       {}, Double, Flow::HumanToRoll, false,
       {"Under the Crawford rule you cannot Double the game, since a player needs only one point to win."}, {}, 0, 0,
       0},
      {"a double not confirmed", Flow::HumanToRoll, [](TurnFlow& f) { Begin(f, 2), HumanToRoll(f, kStart); }, {IDNO},
       Double, Flow::HumanToRoll, false, {confirm}, {}, 0, 0, 0},
      {"a double the other human takes", Flow::HumanToRoll, [](TurnFlow& f) { Begin(f, 2), HumanToRoll(f, kStart); },
       {IDYES, IDYES}, Double, Flow::HumanToRoll, false, {confirm, whiteAsked}, {doubled}, 0, 0, 0,
       [](TurnFlow& f) {
         CBackGammonGame& g = f.game();
         EXPECT_EQ(g.m_match.m_nCubeValue, 2);
         // The cube goes to the side that took the double, while player 2, who offered it, still
         // has the roll to make.
         EXPECT_EQ(g.m_match.m_nCubeOwner, 1);
         EXPECT_EQ(g.m_match.m_bDoubled, 1);
         const testhost::Notice& n = f.host.notices.at(0);
         EXPECT_EQ(n.caption, "Doubling Request");
         EXPECT_EQ(n.cx, 180);
         EXPECT_EQ(n.cy, 120);
         EXPECT_EQ(n.timeout, 3500u);
         // This is 319 across and 290 down, so the notice of 180 by 120 is centred on 409, 350.
         POINT at{738 / 2 + 40 - 90, 618 / 2 + 41 - 60};
         ClientToScreen(f.view(), &at);
         EXPECT_EQ(n.x, at.x);
         EXPECT_EQ(n.y, at.y);
         for (const testhost::Box& b : f.host.boxes) EXPECT_EQ(b.caption, "Doubling Request");
       }},
      {"a double the other human refuses", Flow::HumanToRoll, [](TurnFlow& f) { Begin(f, 2), HumanToRoll(f, kStart); },
       {IDYES, IDNO}, Double, Flow::GameOver, false,
       {confirm, whiteAsked, "Offer rejected.", EndText("Black", 1, 0, 1, 1)}, {}, 0, 0, 0,
       [](TurnFlow& f) {
         // A refused double pays the cube's value before the offer: one point, not two. That
         // already reaches the target of a single game.
         EXPECT_EQ(f.game().m_match.m_nScore[2], 1);
         EXPECT_EQ(f.host.boxes.back().caption, "End of game");
       }},
      {"a double the computer takes", Flow::HumanToRoll, [](TurnFlow& f) { Begin(f, 1), HumanToRoll(f, kStart); },
       {IDYES}, Double, Flow::HumanToRoll, false, {confirm}, {doubled}, 0, 0, 0,
       [](TurnFlow& f) { EXPECT_EQ(f.game().m_match.m_nCubeOwner, 1); }},
      {"a double the computer passes", Flow::HumanToRoll,
       [](TurnFlow& f) { Begin(f, 1), HumanToRoll(f, kWhiteShutOut); }, {IDYES}, Double, Flow::GameOver, false,
       {confirm, "Offer rejected.", EndText("Black", 1, 0, 1, 1)}, {}, 0, 0, 0},
      {"a hint", Flow::HumanMoving, [](TurnFlow& f) { Begin(f, 1), HumanMoving(f, kStart, 3, 1); }, {},
       [](TurnFlow& f) {
         CBackGammonGame& g = f.game();
         // The board and roll are copied, not referenced, so that they can be compared with the
         // live ones after the hint.
         const BoardGrid board = g.m_board;
         const CDiceRoll roll = g.m_match.m_diceRoll;
         const int idle = f.host.idleUpdates;
         g.OnHint();
         EXPECT_EQ(g.m_board, board);
         EXPECT_EQ(g.m_match.m_diceRoll.m_nUsed, roll.m_nUsed);
         EXPECT_EQ(g.m_match.m_diceRoll.m_nPlayer, roll.m_nPlayer);
         EXPECT_FALSE(g.IsHintRunning());
         EXPECT_GT(f.host.idleUpdates, idle);
       },
       Flow::HumanMoving, false, {}, {}, 0, 0, 0},
      {"the computer cannot move", Flow::Rolling, [](TurnFlow& f) { Begin(f, 1), ComputerRolling(f, kWhiteShutOut); },
       {}, Settle, Flow::HumanToRoll, false, {}, {}, 1, 0, 0,
       [](TurnFlow& f) { EXPECT_EQ(f.game().m_match.m_diceRoll.m_nPlayer, 2); }},
      {"the computer cannot move and owns the cube", Flow::Rolling,
       [](TurnFlow& f) {
         Begin(f, 1);
         ComputerRolling(f, kWhiteShutOut);
         // With the cube on the computer's side the human has no double to offer, so the flow does
         // not wait for a gesture as in the row above. The event stops as soon as the turn
         // changes; settling would also land the human's roll.
         f.game().m_match.m_nCubeOwner = 1;
       },
       {},
       [](TurnFlow& f) {
         // Up to the human's roll, which starts at once.
         wnd::RunVirtualTimersUntil([&] { return f.game().m_match.m_diceRoll.m_nPlayer == 2; }, 100000);
       },
       Flow::Rolling, true, {}, {}, 1, 0, 0},
      {"the computer doubles and the human takes", Flow::HumanDone,
       [](TurnFlow& f) { Begin(f, 1), HumanDone(f, kWhiteAhead); }, {IDYES}, Gesture, Flow::Rolling, true,
       {"Do you accept double?"}, {doubled}, 0, 0, 0,
       [](TurnFlow& f) {
         EXPECT_EQ(f.game().m_match.m_nCubeValue, 2);
         // The human owns the cube after taking, and the computer, having doubled before its roll,
         // goes straight on to roll.
         EXPECT_EQ(f.game().m_match.m_nCubeOwner, 2);
         EXPECT_EQ(f.game().m_match.m_diceRoll.m_nPlayer, 1);
       }},
      {"the computer doubles and the human passes", Flow::HumanDone,
       [](TurnFlow& f) { Begin(f, 1), HumanDone(f, kWhiteAhead); }, {IDNO}, Gesture, Flow::GameOver, false,
       {"Do you accept double?", "Offer rejected.", EndText("White", 1, 1, 0, 1)}, {}, 0, 0, 0},
      {"the last checker off in a match", Flow::HumanMoving,
       [](TurnFlow& f) {
         // White has one man off in kBlackLastChecker, so Black's win is a single game worth one
         // point and leaves the match at 0 to 1, short of the target of 5.
         BeginMatch(f, 1, 5, 0, 0);
         HumanMoving(f, kBlackLastChecker, 3, 1);
       },
       {IDOK, IDYES}, [](TurnFlow& f) { EXPECT_TRUE(f.Move(1, -1)); }, Flow::Rolling, true,
       {EndText("Black", 1, 0, 1, 5), "Proceed to next game?"}, {}, 0, 1, 2,
       [](TurnFlow& f) {
         EXPECT_EQ(f.game().m_bOpeningRoll, 1);
         // The next game sets the current step back to 0 but leaves lastMove alone, so the step
         // that bore off the last man still counts in the row's `steps`.
         EXPECT_EQ(f.game().m_moveLog.curMove, 0);
       }},
      {"no next game yet", Flow::HumanMoving,
       [](TurnFlow& f) {
         BeginMatch(f, 1, 5, 0, 0);
         HumanMoving(f, kBlackLastChecker, 3, 1);
       },
       {IDOK, IDNO}, [](TurnFlow& f) { EXPECT_TRUE(f.Move(1, -1)); }, Flow::GameOver, false,
       {EndText("Black", 1, 0, 1, 5), "Proceed to next game?"}, {}, 0, 1, 2},
      {"the match won", Flow::HumanMoving,
       [](TurnFlow& f) {
         // Four points plus this one make the target of 5, so the end of the session is announced
         // and no next game is offered.
         BeginMatch(f, 1, 5, 0, 4);
         HumanMoving(f, kBlackLastChecker, 3, 1);
       },
       {}, [](TurnFlow& f) { EXPECT_TRUE(f.Move(1, -1)); }, Flow::GameOver, false,
       {EndText("Black", 1, 0, 5, 5), "End of session.\n The winner is: Black."}, {}, 0, 1, 2,
       [](TurnFlow& f) {
         EXPECT_EQ(f.game().m_match.m_bMatchOver, 1);
         EXPECT_EQ(f.game().m_match.m_bMatchInProgress, 0);
         EXPECT_EQ(f.host.boxes.back().caption, "End of session.");
       }},
      {"a new game while the dice roll", Flow::Rolling, [](TurnFlow& f) { Begin(f, 2), HumanToRoll(f, kStart), RollNow(f, 5, 3); },
       {},
       [](TurnFlow& f) {
         f.game().NewGame();
         // Runs well past a normal landing, so a roll left over from the old game would show up as
         // a changed state or a logged roll.
         wnd::RunVirtualTimers(5000);
       },
       Flow::OpeningRoll, false, {}, {}, 0, 0, 0},
  };
}

TEST(TurnStates, EachEventLeadsWhereTheRulesSay) {
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.name);
    TurnFlow f(Settings{{"ComputerSpeed", "1"}});
    row.setup(f);
    // An ASSERT leaves the whole test, so the rows after a failed setup are not run. The states
    // are compared by name to make the failure readable.
    ASSERT_EQ(NameOf(f.State()), std::string(NameOf(row.from)));
    CBackGammonGame& g = f.game();
    // Drops what the setup caused, so that only the event's boxes, notices and sounds are
    // compared. A whileShown hook set by the setup stays in place for the event.
    f.host.boxes.clear();
    f.host.notices.clear();
    f.host.sounds.clear();
    f.host.AnswerBoxes({});
    for (int answer : row.answers) f.host.boxAnswers.push_back(answer);
    // Taken after the setup, which may itself have logged rolls and steps or added history
    // entries.
    const int rolls = g.m_moveLog.lastRoll;
    const int steps = g.m_moveLog.lastMove;
    const int entries = g.m_history.m_nLastPosition;

    row.event(f);

    EXPECT_EQ(NameOf(f.State()), std::string(NameOf(row.to)));
    EXPECT_EQ(f.TimerRunning(), row.timer);
    std::vector<std::string> boxes, notices;
    for (const testhost::Box& b : f.host.boxes) boxes.push_back(b.text);
    for (const testhost::Notice& n : f.host.notices) notices.push_back(n.text);
    EXPECT_EQ(boxes, row.boxes);
    EXPECT_EQ(notices, row.notices);
    // An answer left in the queue means that a box the row counted on did not ask for it.
    EXPECT_TRUE(f.host.boxAnswers.empty()) << "answers left over";
    EXPECT_EQ(g.m_moveLog.lastRoll - rolls, row.rolls);
    EXPECT_EQ(g.m_moveLog.lastMove - steps, row.steps);
    EXPECT_EQ(g.m_history.m_nLastPosition - entries, row.entries);
    EXPECT_FALSE(g.m_bPaused);
    // Calling an empty std::function throws, so rows without a check are skipped here.
    if (row.check) row.check(f);
  }
}

}  // namespace
