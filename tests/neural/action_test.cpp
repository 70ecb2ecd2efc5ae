/*
 * Tests the neural player's entry points: the input check, the action call that answers move and
 * cube questions, and the mirroring of boards and moves. Nearly every test starts from a default
 * Request, changes a few fields and passes it on through Call or Check. Refused requests come from
 * one table that two tests share. Tests that need a real answer first load a weights file of
 * zeros, which the process does once, while the tests of missing weights run in a child process
 * that has loaded none.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "neural/guru_action.h"
#include "tests/common/test_environment.h"
#include "tests/common/guru_test_support.h"

namespace {

namespace fs = std::filesystem;
using guru_test::MakeBoard;

// The defaults make a legal move request for the first player, X, from the starting position, so a
// test only sets what it is about. Action 1 asks for a move and action 2 puts a cube question.
struct Request {
  std::int32_t action = 1;
  GuruBoard board = kGuruStartBoard;
  std::int32_t turn = 1;
  std::int32_t dice[2] = {3, 1};
  std::int32_t searchStyle = 1;
  std::int32_t matchLength = 7;
  std::int32_t scores[2] = {0, 0};
  std::int32_t gameState = 0;
  // 1 asks whether to double and 2 whether to take; 0 is legal but asks nothing and gets no
  // verdict.
  std::int32_t cubeAction = 1;
  // With 0 either side on roll may double; otherwise only the side whose number this is gets a
  // verdict.
  std::int32_t cubeOwner = 0;
  std::int32_t cubeValue = 1;
};

// Returns -1 for a refused request, the number of single moves played for action 1, and 0 for an
// accepted cube question, whose verdict goes to cubeResult. Each kind of question can leave the
// other's output null.
std::int32_t Call(const Request& r, GuruMove* moves = nullptr, std::int32_t* cubeResult = nullptr) {
  return GuruAction(r.action, r.board, r.turn, r.dice, r.searchStyle, moves, r.matchLength, r.scores,
                    r.gameState, r.cubeAction, r.cubeOwner, r.cubeValue, cubeResult);
}

std::int32_t Check(const Request& r) {
  return GuruCheckInput(r.action, r.board, r.turn, r.dice, r.searchStyle, r.matchLength, r.scores,
                        r.gameState, r.cubeAction, r.cubeOwner, r.cubeValue);
}

// The engine loads its weights once per process; these tests give it a file
// of zeros (every output 0.5) before their first accepted request.
void LoadZeroWeights() {
  static bool done = false;
  if (done) return;
  done = true;
  const fs::path dir = testenv::FreshDir("weights");
  guru_test::WriteWeightsFile(dir / "GURU.BIN", guru_test::ZeroWeights());
  const fs::path old = fs::current_path();
  // The weights file is looked for in the current directory, so the process has to stand there
  // during the first accepted call and can go back afterwards.
  fs::current_path(dir);
  GuruMove moves;
  // The default request is accepted, which is what sets off the load; a refused one returns before
  // any weights are needed. The move itself is not used.
  Call(Request{}, &moves);
  fs::current_path(old);
}

struct CheckCase {
  const char* name;
  void (*change)(Request&);
  const char* text;
};

// Each row breaks the default request and gives the exact text printed. O's men are positive and
// X's negative; 0 is O's bar, 25 X's bar, 26 X's men off and 27 O's. Rows with two faults fix the
// order of the checks: the turn comes before the board, and the board before the action. Likewise
// 16 men on point 5 is reported as a bad value, not as a bad total. Taking one O man from the five
// on point 19 leaves 15 - 1 = 14.
const CheckCase kCheckCases[] = {
    {"turn 0", [](Request& r) { r.turn = 0; r.board[5] = 99; },
     "\n\n>> ERROR: Illegal turn of play 0.  Turn should be either 1 or 2.\n"
     "          1 for 1st player's turn to play and 2 for 2nd player's turn to play.\n\n"},
    {"O's bar -1", [](Request& r) { r.board[0] = -1; },
     "\n\n>> ERROR: Illegal value for 2nd player's bar -1.\n"
     "          Valid values are between 0 and 15.\n\n"},
    {"X's bar 1", [](Request& r) { r.board[25] = 1; },
     "\n\n>> ERROR: Illegal value for 1st player's bar 1.\n"
     "          Valid values are between 0 and -15.\n\n"},
    {"X's bear-off -16", [](Request& r) { r.board[26] = -16; },
     "\n\n>> ERROR: Illegal value for 1st player's bear-off -16.\n"
     "          Valid values are between 0 and -15.\n\n"},
    {"O's bear-off 16", [](Request& r) { r.board[27] = 16; },
     "\n\n>> ERROR: Illegal value for 2nd player's bear-off 16.\n"
     "          Valid values are between 0 and 15.\n\n"},
    {"16 O men on a point", [](Request& r) { r.board[5] = 16; },
     "\n\n>> ERROR: Illegal value 16 for board position 5.\n"
     "          Valid values are between -15 and 15.\n\n"},
    {"O's men add up to 14", [](Request& r) { r.board[19] = 4; },
     "\n\n>> ERROR: Total number of men for the 2nd player (O) is 14.  It should be 15.\n"},
    {"X's men add up to -16", [](Request& r) { r.board[6] = -6; },
     "\n\n>> ERROR: Total number of men for the 1st player (X) is -16.  It should be -15.\n"},
    {"action 3", [](Request& r) { r.action = 3; },
     "\n\n>> ERROR: Illegal guru action.  It should be either 1 or 2.\n\n"},
    {"action 3 with a bad position", [](Request& r) { r.action = 3; r.board[19] = 4; },
     "\n\n>> ERROR: Total number of men for the 2nd player (O) is 14.  It should be 15.\n"},
    {"dice (7, 1)", [](Request& r) { r.dice[0] = 7; },
     "\n\n>> ERROR: Illegal dice roll (7,1).\n"
     "          Valid rolls are pairs of numbers between 1 and 6.\n\n"},
    {"die 0", [](Request& r) { r.dice[1] = 0; },
     "\n\n>> ERROR: Illegal dice roll (3,0).\n"
     "          Valid rolls are pairs of numbers between 1 and 6.\n\n"},
    {"search style 3", [](Request& r) { r.searchStyle = 3; },
     "\n\n>> ERROR: Illegal search style 3.  Search style should be either 1 or 2.\n"
     "          1 is for normal search and 2 is for advanced search.\n\n"},
    {"match length 0", [](Request& r) { r.action = 2; r.matchLength = 0; },
     "\n\n>> ERROR: Illegal match length. It should be between 1 and 32000.\n"},
    {"match length 32001", [](Request& r) { r.action = 2; r.matchLength = 32001; },
     "\n\n>> ERROR: Illegal match length. It should be between 1 and 32000.\n"},
    {"first score -1", [](Request& r) { r.action = 2; r.scores[0] = -1; },
     "\n\n>> ERROR: Illegal match score for first player. It should be between 0 and 32000.\n"},
    {"second score 32001", [](Request& r) { r.action = 2; r.scores[1] = 32001; },
     "\n\n>> ERROR: Illegal match score for second player. It should be between 0 and 32000.\n"},
    {"game state 3", [](Request& r) { r.action = 2; r.gameState = 3; },
     "\n\n>> ERROR: Illegal game state. It should be either 0, 1, or 2.\n"},
    {"cube action -1", [](Request& r) { r.action = 2; r.cubeAction = -1; },
     "\n\n>> ERROR: Illegal cube action. It should be either 0, 1, or 2.\n"},
    {"cube owner 3", [](Request& r) { r.action = 2; r.cubeOwner = 3; },
     "\n\n>> ERROR: Illegal cube owner. It should be either 0, 1, or 2.\n"},
    {"cube value 65", [](Request& r) { r.action = 2; r.cubeValue = 65; },
     "\n\n>> ERROR: Illegal cube value. It should be between 1 and 64.\n"},
    {"cube value 0", [](Request& r) { r.action = 2; r.cubeValue = 0; },
     "\n\n>> ERROR: Illegal cube value. It should be between 1 and 64.\n"},
};

TEST(GuruCheckInput, RefusesWithTheFirstFaultsText) {
  for (const CheckCase& c : kCheckCases) {
    Request r;
    c.change(r);
    testing::internal::CaptureStdout();
    const std::int32_t checked = Check(r);
    // The whole output is compared, so a second message after the first fault would fail too.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.text) << c.name;
    EXPECT_EQ(checked, -1) << c.name;
  }
}

TEST(GuruCheckInput, ChecksOnlyWhatTheActionUses) {
  struct Case {
    const char* name;
    void (*change)(Request&);
  };
  const Case cases[] = {
      {"a move ignores the match and cube", [](Request& r) {
         // Each of these values would be refused under action 2.
         r.matchLength = 0; r.scores[0] = -5; r.gameState = 9; r.cubeAction = 9; r.cubeValue = 0;
       }},
      {"a cube question ignores the dice and style", [](Request& r) {
         r.action = 2; r.dice[0] = 9; r.dice[1] = -1; r.searchStyle = 0;
       }},
      {"scores need not be below the length", [](Request& r) {
         // Score and length are each held to their own range and not compared: 30 points in a
         // match to 5 passes.
         r.action = 2; r.scores[0] = 30; r.matchLength = 5;
       }},
      {"extremes", [](Request& r) {
         // The highest values still accepted; the table of refusals has 32001, 65 and owner 3,
         // each one step beyond.
         r.action = 2; r.matchLength = 32000; r.scores[1] = 32000; r.cubeValue = 64; r.cubeOwner = 2;
       }},
  };
  for (const Case& c : cases) {
    Request r;
    c.change(r);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Check(r), 0) << c.name;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.name;
  }
}

TEST(GuruAction, RefusedCallsTouchNothing) {
  for (const CheckCase& c : kCheckCases) {
    Request r;
    c.change(r);
    GuruMove moves;
    // Marker values, here and in result, show whether a refused call wrote to its outputs. No
    // weights are loaded for this test, as refusal comes before they are needed.
    moves.fill(7);
    std::int32_t result = 9;
    testing::internal::CaptureStdout();
    EXPECT_EQ(Call(r, &moves, &result), -1) << c.name;
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(moves[0], 7) << c.name;
    EXPECT_EQ(result, 9) << c.name;
  }
}

TEST(GuruAction, MovesInEachSidesNumbering) {
  LoadZeroWeights();
  struct Case {
    const char* name;
    GuruBoard board;
    std::int32_t turn, d0, d1;
    GuruMove expected;
    std::int32_t result;
  };
  // Moves are from/to pairs, with -100 in unused slots. O counts up from 0 and bears off to 27, X
  // counts down from 25 and bears off to 26, so X entering with a 3 lands on 25 - 3 = 22. In the
  // first row the 6 is blocked both from the bar and from point 3, which leaves one move. Each
  // position allows a single outcome, so the equal outputs of zero weights cannot sway the answer.
  const Case cases[] = {
      {"O enters on 3 as (0, 3)",
       MakeBoard({{6, 2}, {9, 2}, {1, 11}}, {{0, 1}, {24, 14}}), 2, 3, 6,
       {0, 3, -100, -100, -100, -100, -100, -100}, 1},
      {"O bears off from 22 as (22, 27)", MakeBoard({{1, 15}}, {{22, 15}}), 2, 5, 4,
       {22, 27, 22, 27, -100, -100, -100, -100}, 2},
      {"X enters on 22 as (25, 22)",
       MakeBoard({{25, 1}, {1, 14}}, {{19, 2}, {16, 2}, {24, 11}}), 1, 3, 6,
       {25, 22, -100, -100, -100, -100, -100, -100}, 1},
      {"X bears off from 3 as (3, 26)", MakeBoard({{3, 15}}, {{22, 15}}), 1, 5, 4,
       {3, 26, 3, 26, -100, -100, -100, -100}, 2},
      {"no legal move",
       MakeBoard({{25, 1}, {1, 14}}, {{19, 5}, {20, 2}, {21, 2}, {22, 2}, {23, 2}, {24, 2}}),
       1, 1, 2, {-100, -100, -100, -100, -100, -100, -100, -100}, 0},
      {"the mover has no man left", MakeBoard({}, {{19, 15}}), 1, 6, 6,
       {-100, -100, -100, -100, -100, -100, -100, -100}, 0},
  };
  for (const Case& c : cases) {
    for (std::int32_t style : {1, 2}) {
      Request r;
      r.board = c.board;
      r.turn = c.turn;
      r.dice[0] = c.d0;
      r.dice[1] = c.d1;
      r.searchStyle = style;
      GuruMove moves;
      // Filled with a value no row expects, so the -100 in unused slots must have been written by
      // the call.
      moves.fill(5);
      EXPECT_EQ(Call(r, &moves), c.result) << c.name;
      EXPECT_EQ(moves, c.expected) << c.name << " style " << style;
    }
  }
}

TEST(GuruAction, CubeVerdicts) {
  LoadZeroWeights();  // even chances: no double, and a take
  struct Case {
    const char* name;
    void (*change)(Request&);
    std::int32_t expected;
  };
  // No verdict is an answer, not a refusal: those rows still return 0. In the last row a cube
  // turned to 2 would bring the score to 6 + 2 = 8, the whole match, and the question still gets a
  // verdict.
  const Case cases[] = {
      {"double question", [](Request&) {}, GuruCubeNoDouble},
      {"double question, O on roll", [](Request& r) { r.turn = 2; }, GuruCubeNoDouble},
      {"take question", [](Request& r) { r.cubeAction = 2; }, GuruCubeTake},
      {"take question, O doubling", [](Request& r) { r.cubeAction = 2; r.turn = 2; }, GuruCubeTake},
      {"owner on roll", [](Request& r) { r.cubeOwner = 1; }, GuruCubeNoDouble},
      {"cube held by the other side", [](Request& r) { r.cubeOwner = 2; }, GuruCubeNoVerdict},
      {"cube 64", [](Request& r) { r.cubeValue = 64; }, GuruCubeNoVerdict},
      {"take at cube 64", [](Request& r) { r.cubeAction = 2; r.cubeValue = 64; }, GuruCubeNoVerdict},
      {"Crawford game", [](Request& r) { r.gameState = 1; }, GuruCubeNoVerdict},
      {"no cube question", [](Request& r) { r.cubeAction = 0; }, GuruCubeNoVerdict},
      {"score + cube wins the match", [](Request& r) { r.scores[0] = 6; }, GuruCubeNoDouble},
  };
  for (const Case& c : cases) {
    Request r;
    r.action = 2;
    // Set before the row's change, so that a row could override it.
    r.matchLength = 8;
    c.change(r);
    std::int32_t result = -9;
    EXPECT_EQ(Call(r, nullptr, &result), 0) << c.name;
    EXPECT_EQ(result, c.expected) << c.name;
  }
}

TEST(GuruMirror, BoardAndMoves) {
  const GuruBoard b = MakeBoard({{25, 1}, {3, 4}, {20, 2}}, {{0, 2}, {7, 3}, {24, 1}});
  GuruBoard m, back;
  // Point i goes to 25 - i with its sign turned, so X's four men on 3 become O's on 22. The
  // borne-off counts swap places instead, 26 with 27. Mirroring twice gives the board back, and
  // the starting position is its own mirror.
  GuruMirrorBoard(b, m);
  EXPECT_EQ(m[0], 1);     // X's bar becomes O's
  EXPECT_EQ(m[25], -2);   // O's bar becomes X's
  EXPECT_EQ(m[22], 4);    // X's 3 point is O's 22
  EXPECT_EQ(m[18], -3);
  EXPECT_EQ(m[26], -b[27]);
  EXPECT_EQ(m[27], -b[26]);
  GuruMirrorBoard(m, back);
  EXPECT_EQ(back, b);
  GuruMirrorBoard(kGuruStartBoard, m);
  EXPECT_EQ(m, kGuruStartBoard);

  const GuruMove x = {25, 22, 6, 26, 13, 7, 7, 1};
  GuruMove o;
  o.fill(-100);
  // Only the first three pairs are mirrored, so 7 to 1 is left out and its slots keep -100.
  // Bearing off is a special case: 26 becomes 27, not 25 - 26.
  GuruMirrorMoves(3, x, o);
  EXPECT_EQ(o, (GuruMove{0, 3, 19, 27, 12, 18, -100, -100}));
  GuruMove untouched;
  untouched.fill(4);
  // A count of zero or less writes nothing.
  GuruMirrorMoves(0, x, untouched);
  GuruMirrorMoves(-1, x, untouched);
  EXPECT_EQ(untouched[0], 4);
}

// The two death tests expect the load to fail, so they are skipped when a weights file, in upper
// or lower case, lies next to the program. A failed directory lookup counts as no file.
bool WeightsBesideTheProgram() {
  std::error_code ec;
  const fs::path dir = fs::read_symlink("/proc/self/exe", ec).parent_path();
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    std::string name = e.path().filename().string();
    // tolower is undefined for negative values, which a plain char may hold, hence the cast to
    // unsigned char first.
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (name == "guru.bin") return true;
  }
  return false;
}

TEST(GuruActionDeathTest, MissingWeightsEndTheProcessAfterTheFirstAcceptedCall) {
  if (WeightsBesideTheProgram()) GTEST_SKIP() << "a weights file lies beside the test program";
  // This style starts the test program afresh for the child instead of only forking. A forked
  // child would inherit weights that an earlier test had loaded, and the call would then return
  // instead of ending the process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const fs::path empty = testenv::FreshDir();
  EXPECT_EXIT(
      {
        fs::current_path(empty);
        dup2(2, 1);  // the message goes to standard output
        Request refused;
        refused.turn = 3;
        Call(refused);
        std::fprintf(stderr, "refused call survived\n");
        GuruMove moves;
        Call(Request{}, &moves);
        std::fprintf(stderr, "not reached\n");
      },
      testing::ExitedWithCode(1),
      "refused call survived\n(.|\n)*\nCannot open player's binary weights file: GURU\\.BIN\n");
}

TEST(GuruActionDeathTest, ShortWeightsFileCountsAsMissing) {
  if (WeightsBesideTheProgram()) GTEST_SKIP() << "a weights file lies beside the test program";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const fs::path dir = testenv::FreshDir();
  guru_test::WriteWeightsFile(dir / "guru.bin", guru_test::ZeroWeights(), 177100);
  EXPECT_EXIT(
      {
        fs::current_path(dir);
        Request cube;
        cube.action = 2;
        std::int32_t result = 0;
        Call(cube, nullptr, &result);
      },
      testing::ExitedWithCode(1), "");
}

}  // namespace
