/*
 * Tests the arguments of a request in a fixed order and stops at the first fault, printing it and
 * returning -1. Turn and board are tested for both actions, then the action itself, then only the
 * arguments that action uses. On the board the 2nd player's men (O) count as positive and the 1st
 * player's (X) as negative, with 0 and 25 as the bars and 26 and 27 as the men borne off.
 */
#include <cstdio>

#include "neural/guru_action.h"

namespace {

// Both bounds are themselves allowed: 15 is not outside 0 to 15.
bool Outside(std::int32_t v, std::int32_t lo, std::int32_t hi) { return v < lo || v > hi; }

std::int32_t Refuse() { return -1; }

}  // namespace

std::int32_t GuruCheckInput(std::int32_t action, const GuruBoard& board, std::int32_t turn,
                            const std::int32_t* dice, std::int32_t searchStyle,
                            std::int32_t matchLength, const std::int32_t* scores,
                            std::int32_t gameState, std::int32_t cubeAction,
                            std::int32_t cubeOwner, std::int32_t cubeValue) {
  if (turn != 1 && turn != 2) {
    std::printf("\n\n");
    std::printf(">> ERROR: Illegal turn of play %d.  Turn should be either 1 or 2.\n", turn);
    std::printf("          1 for 1st player's turn to play and 2 for 2nd player's turn to play.\n\n");
    return Refuse();
  }
  // The bars and bear-off slots each belong to one player, so their sign is fixed as well as their
  // size; the points in between may hold either sign.
  if (Outside(board[0], 0, 15)) {
    std::printf("\n\n");
    std::printf(">> ERROR: Illegal value for 2nd player's bar %d.\n", board[0]);
    std::printf("          Valid values are between 0 and 15.\n\n");
    return Refuse();
  }
  if (Outside(board[25], -15, 0)) {
    std::printf("\n\n");
    std::printf(">> ERROR: Illegal value for 1st player's bar %d.\n", board[25]);
    std::printf("          Valid values are between 0 and -15.\n\n");
    return Refuse();
  }
  if (Outside(board[26], -15, 0)) {
    std::printf("\n\n");
    std::printf(">> ERROR: Illegal value for 1st player's bear-off %d.\n", board[26]);
    std::printf("          Valid values are between 0 and -15.\n\n");
    return Refuse();
  }
  if (Outside(board[27], 0, 15)) {
    std::printf("\n\n");
    std::printf(">> ERROR: Illegal value for 2nd player's bear-off %d.\n", board[27]);
    std::printf("          Valid values are between 0 and 15.\n\n");
    return Refuse();
  }
  // This bounds the points before they are added up, so the sums below cannot overflow whatever
  // the caller passed.
  for (int i = 0; i < kGuruBoardSize; ++i) {
    if (Outside(board[i], -15, 15)) {
      std::printf("\n\n");
      std::printf(">> ERROR: Illegal value %d for board position %d.\n", board[i], i);
      std::printf("          Valid values are between -15 and 15.\n\n");
      return Refuse();
    }
  }
  // Bar and borne-off men are part of the totals: 12 on the points, 1 on the bar and 2 off make
  // 15. The X total stays negative, so it is compared with -15.
  std::int32_t oMen = 0;
  std::int32_t xMen = 0;
  for (int i = 0; i < kGuruBoardSize; ++i) {
    if (board[i] > 0) oMen += board[i];
    if (board[i] < 0) xMen += board[i];
  }
  if (oMen != 15) {
    std::printf("\n\n");
    std::printf(">> ERROR: Total number of men for the 2nd player (O) is %d.  It should be 15.\n", oMen);
    return Refuse();
  }
  if (xMen != -15) {
    std::printf("\n\n");
    std::printf(">> ERROR: Total number of men for the 1st player (X) is %d.  It should be -15.\n", xMen);
    return Refuse();
  }
  // Tested only after the board, so a request with a bad board and a bad action reports the board.
  if (action != kGuruActionMove && action != kGuruActionCube) {
    std::printf("\n\n");
    std::printf(">> ERROR: Illegal guru action.  It should be either 1 or 2.\n\n");
    return Refuse();
  }
  if (action == kGuruActionMove) {
    // Null dice are read as 0, which is no legal die, so they are refused by the range test
    // without being dereferenced.
    const std::int32_t d0 = dice != nullptr ? dice[0] : 0;
    const std::int32_t d1 = dice != nullptr ? dice[1] : 0;
    if (Outside(d0, 1, 6) || Outside(d1, 1, 6)) {
      std::printf("\n\n");
      std::printf(">> ERROR: Illegal dice roll (%d,%d).\n", d0, d1);
      std::printf("          Valid rolls are pairs of numbers between 1 and 6.\n\n");
      return Refuse();
    }
    if (searchStyle != 1 && searchStyle != 2) {
      std::printf("\n\n");
      std::printf(">> ERROR: Illegal search style %d.  Search style should be either 1 or 2.\n", searchStyle);
      std::printf("          1 is for normal search and 2 is for advanced search.\n\n");
      return Refuse();
    }
    // A move request ends here, so its match and cube arguments may hold anything.
    return 0;
  }
  // Null scores also become 0, but 0 is a legal score: they are accepted, and GuruAction likewise
  // plays them as 0 to 0.
  const std::int32_t s0 = scores != nullptr ? scores[0] : 0;
  const std::int32_t s1 = scores != nullptr ? scores[1] : 0;
  // The else chain keeps the first fault only. Each value is tested against its own range and not
  // against the others.
  const char* fault = nullptr;
  if (Outside(matchLength, 1, 32000)) {
    fault = ">> ERROR: Illegal match length. It should be between 1 and 32000.\n";
  } else if (Outside(s0, 0, 32000)) {
    fault = ">> ERROR: Illegal match score for first player. It should be between 0 and 32000.\n";
  } else if (Outside(s1, 0, 32000)) {
    fault = ">> ERROR: Illegal match score for second player. It should be between 0 and 32000.\n";
  } else if (Outside(gameState, 0, 2)) {
    fault = ">> ERROR: Illegal game state. It should be either 0, 1, or 2.\n";
  } else if (Outside(cubeAction, 0, 2)) {
    fault = ">> ERROR: Illegal cube action. It should be either 0, 1, or 2.\n";
  } else if (Outside(cubeOwner, 0, 2)) {
    fault = ">> ERROR: Illegal cube owner. It should be either 0, 1, or 2.\n";
  } else if (Outside(cubeValue, 1, 64)) {
    // The test is a plain range, not a list of powers of two. A cube of 64 is accepted here, and
    // CubeVerdict then gives no verdict for it.
    fault = ">> ERROR: Illegal cube value. It should be between 1 and 64.\n";
  }
  if (fault != nullptr) {
    std::printf("\n\n");
    std::printf("%s", fault);
    return Refuse();
  }
  return 0;
}
