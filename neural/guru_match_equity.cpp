/*
 * Makes cube decisions in match play from the network's four outputs. Each decision turns the
 * outputs into win and gammon chances, builds a match equity table from them, and reads it at the
 * two players' distances from victory. Usually the win chance is then compared with a cube window
 * found by recursion over future redoubles. After the Crawford game, or late in the bear-off, the
 * expected match chances of the choices are compared directly. The table must be built in order,
 * as later entries are computed from earlier ones.
 */
#include "neural/guru_match_equity.h"

#include <algorithm>
#include <cmath>

// Read by GuruDoubleByWindow with both distances reduced by 2 and capped at 10. A smaller factor
// lowers the winning chance needed to double.
const std::array<std::array<double, 9>, 9> GuruFactorTable = {{
    {0.0, 0.6, 1.1, 1.2, 1.1, 1.5, 1.7, 1.6, 1.3},
    {0.2, 0.7, 1.0, 0.9, 0.9, 1.0, 1.2, 1.1, 1.0},
    {0.3, 0.6, 0.9, 0.8, 0.8, 0.9, 1.0, 1.0, 0.9},
    {0.3, 0.4, 0.6, 0.6, 0.6, 0.7, 0.8, 0.8, 0.8},
    {0.2, 0.3, 0.5, 0.5, 0.5, 0.6, 0.7, 0.7, 0.7},
    {0.3, 0.3, 0.4, 0.4, 0.5, 0.5, 0.6, 0.6, 0.7},
    {0.3, 0.3, 0.4, 0.4, 0.4, 0.5, 0.5, 0.6, 0.6},
    {0.3, 0.3, 0.3, 0.3, 0.4, 0.4, 0.5, 0.5, 0.6},
    {0.2, 0.3, 0.3, 0.3, 0.4, 0.4, 0.5, 0.5, 0.5},
}};

namespace {

// Keeps chances off 0 and 1, so the sum that GuruAdjustGammonRates divides by is at least 0.002.
double Clamp(double v) { return v < 0.001 ? 0.001 : (v > 0.999 ? 0.999 : v); }

// A player who needs nothing more has won: indices below 1 read row or column 0.
double Me(const GuruMatchEquityTable& me, int i, int j) { return me[i < 1 ? 0 : i][j < 1 ? 0 : j]; }

// Limits the distance to the table: longer ones share the last row or column, and a score past the
// match length counts as 0.
int Away(std::int32_t matchLength, std::int32_t score) {
  const std::int32_t away = matchLength - score;
  return away > kGuruMaxAway ? kGuruMaxAway : (away < 0 ? 0 : away);
}

// The match chance at a winning chance of 0.5 on the line between the other
// player's cash point (1 - d, 1 - c) and the row player's own (b, a). When the
// two cash points fall on the same winning chance the line is undefined; the
// entry then takes the middle of the two match chances.
double Interpolate(double a, double b, double c, double d) {
  // With a = c = 0.7 and b = d = 0.8 the width is 0.6, and the value is 0.3 + 0.3 * 0.4 / 0.6 =
  // 0.5, as expected for equal sides.
  const double width = b - (1.0 - d);
  if (width != 0.0) {
    const double v = (1.0 - c) + (0.5 - (1.0 - d)) * (a - (1.0 - c)) / width;
    if (std::isfinite(v)) return v;
  }
  return (a + (1.0 - c)) / 2.0;
}

void FillEntry(int row, int col, const GuruGammonShares& g, GuruMatchEquityTable& me) {
  const GuruWindowPoint own = GuruCubeWindowPoint(row, col, 2, g.g2, g.g1, me);
  const GuruWindowPoint other = GuruCubeWindowPoint(col, row, 2, g.g1, g.g2, me);
  me[row][col] = Interpolate(own.passValue, own.cashPoint, other.passValue, other.cashPoint);
}

}  // namespace

// Views the outputs from one side: X's win and gammon come first, O's second. Win and loss are
// clamped separately and need not add up to 1.
GuruProbabilities GuruSideProbabilities(int side, const GuruOutputs& outputs) {
  const int own = side == kGuruSideX ? 0 : 2;
  const int other = side == kGuruSideX ? 2 : 0;
  GuruProbabilities p;
  p.win = Clamp(outputs[own]);
  p.gammonWin = Clamp(outputs[own + 1]);
  p.loss = Clamp(outputs[other]);
  p.gammonLoss = Clamp(outputs[other + 1]);
  // The outputs are independent sigmoids; a gammon share above the win chance
  // would make a single win negative.
  p.gammonWin = std::min(p.gammonWin, p.win);
  // Capping must follow the clamp and precede the subtraction. A win of 0.4 with a gammon output
  // of 0.5 becomes gammon 0.4 and single win 0.
  p.gammonLoss = std::min(p.gammonLoss, p.loss);
  p.singleWin = p.win - p.gammonWin;
  p.singleLoss = p.loss - p.gammonLoss;
  return p;
}

// An entry is the row player's chance to win the match, needing row points against column points.
// Row and column 1 are set twice: the Crawford step reads the post-Crawford values and replaces
// them, and the remaining entries then build on the result.
void GuruBuildMatchEquityTable(const GuruProbabilities& p, GuruMatchEquityTable& me) {
  me[0][0] = 0.5;
  for (int j = 1; j <= kGuruMaxAway; ++j) {
    me[0][j] = 1.0;
    me[j][0] = 0.0;
  }
  GuruSetPostCrawfordEquities(p, me);
  GuruSetCrawfordEquities(p, me);
  GuruFillMatchEquities(p, me);
}

void GuruSetPostCrawfordEquities(const GuruProbabilities& p, GuruMatchEquityTable& me) {
  const double wg = p.gammonWin;
  const double lg = p.gammonLoss;
  me[1][1] = 0.5;
  me[1][2] = 0.505;
  me[2][1] = 0.5 * 0.99;
  for (int j = 3; j <= kGuruMaxAway; ++j) {
    if (j % 2 == 1) {
      // Reads entries two and four columns back, so j must rise. With lg = 0.1, me[1][3] is 0.5 +
      // 0.4 * 0.5 + 0 = 0.7, and the even distance 4 copies it.
      me[1][j] = 0.5 * Me(me, 0, j) + (0.5 - lg) * Me(me, 1, j - 2) + lg * Me(me, 1, j - 4);
      me[j][1] = 0.5 * Me(me, j, 0) + (0.5 - wg) * Me(me, j - 2, 1) + wg * Me(me, j - 4, 1);
    } else {
      me[1][j] = me[1][j - 1];
      me[j][1] = me[j - 1][1];
    }
  }
}

void GuruSetCrawfordEquities(const GuruProbabilities& p, GuruMatchEquityTable& me) {
  const double wg = p.gammonWin;
  const double lg = p.gammonLoss;
  // Must run downwards: entries j - 1 and j - 2 still have to hold post-Crawford values when they
  // are read. Counting up would feed Crawford results back in.
  for (int j = kGuruMaxAway; j >= 2; --j) {
    me[1][j] = 0.5 * Me(me, 0, j) + (0.5 - lg) * Me(me, 1, j - 1) + lg * Me(me, 1, j - 2);
    me[j][1] = 0.5 * Me(me, j, 0) + (0.5 - wg) * Me(me, j - 1, 1) + wg * Me(me, j - 2, 1);
  }
}

void GuruFillMatchEquities(const GuruProbabilities& p, GuruMatchEquityTable& me) {
  const GuruGammonShares g = GuruAdjustGammonRates(p.gammonWin, p.gammonLoss);
  // Entry (i, j) needs entries where one side is closer to winning. Finishing each pair and its
  // mirror before moving on guarantees they exist; row and column 1 must already be set.
  for (int i = 2; i <= kGuruMaxAway; ++i) {
    for (int j = i; j <= kGuruMaxAway; ++j) {
      FillEntry(i, j, g, me);
      if (i != j) FillEntry(j, i, g, me);
    }
  }
}

GuruGammonShares GuruAdjustGammonRates(double gammonWin, double gammonLoss) {
  const double a = Clamp(gammonWin);
  const double b = Clamp(gammonLoss);
  const double s = a + b;
  const double r = (a - b) / s;
  // Each boundary belongs to the band nearer an even share.
  GuruGammonShares g;
  if (r >= -0.1 && r <= 0.1) {
    g = {s, s};
  } else if (r > 0.1 && r <= 0.2) {
    g = {2.0 * a, 2.0 * b};
  } else if (r > 0.2 && r <= 0.5) {
    g = {1.75 * a, 1.5 * b};
  } else if (r > 0.5 && r <= 0.75) {
    g = {1.5 * a, 1.25 * b};
  } else if (r > 0.75 || r < -0.75) {
    g = {a, b};
  } else if (r >= -0.75 && r < -0.5) {
    g = {1.25 * a, 1.5 * b};
  } else if (r >= -0.5 && r < -0.2) {
    g = {1.5 * a, 1.75 * b};
  } else {
    g = {2.0 * a, 2.0 * b};  // -0.2 <= r < -0.1
  }
  // Scaling can pass 1: two chances of 0.6 sum to 1.2, which is cut to 0.999.
  g.g1 = std::min(g.g1, 0.999);
  g.g2 = std::min(g.g2, 0.999);
  return g;
}

// P needs i points, Q needs j, and v is the cube after P doubles. Returns P's match chance if Q
// passes and the winning chance from which P can cash. Q's own redouble is solved first, with
// roles swapped and the cube doubled, so the recursion ends once v / 2 covers the doubler's need.
GuruWindowPoint GuruCubeWindowPoint(int i, int j, int v, double gi, double gj,
                                    const GuruMatchEquityTable& me) {
  if (i <= v / 2) return {1.0, 1.0};
  const GuruWindowPoint redouble = GuruCubeWindowPoint(j, i, 2 * v, gj, gi, me);
  const double q0 = redouble.passValue;
  const double q1 = redouble.cashPoint;
  // Q's match chance after losing the game, with gi weighing the loss that counts double.
  const double lose = (1.0 - gi) * Me(me, j, i - v) + gi * Me(me, j, i - 2 * v);
  const double pass = Me(me, j, i - v / 2);
  // Q's match chance after a take rises from `lose` to q0; when it does not
  // rise at all, Q passes whenever passing is better than losing, and P may
  // cash at any chance, else Q always takes and P never cashes.
  double cash = pass > lose ? 0.0 : 1.0;
  const double rise = q0 - lose;
  if (rise != 0.0) {
    // Finds where Q's line crosses the value of passing. With lose 0.1, pass 0.3, q0 0.9 and q1
    // 0.8, Q needs 0.2 * 0.8 / 0.8 = 0.2, so P cashes from 0.8. The result is not limited to 0..1
    // here.
    const double v2 = 1.0 - (pass - lose) * q1 / rise;
    if (std::isfinite(v2)) cash = v2;
  }
  return {1.0 - pass, cash};
}

void GuruBuildCubeWindows(int cubeAfterDouble, const GuruProbabilities& p,
                          const GuruMatchEquityTable& me, GuruCubeWindowTable& windows) {
  // The loops below start at 2, so rows and columns 0 and 1 keep these values.
  for (auto& row : windows) row.fill(GuruCubeWindow{1.0, 0.0});
  const GuruGammonShares g = GuruAdjustGammonRates(p.gammonWin, p.gammonLoss);
  const int c = cubeAfterDouble;
  auto set = [&](int row, int col) {
    windows[row][col].doublePoint = GuruCubeWindowPoint(row, col, c, g.g2, g.g1, me).cashPoint;
    // The taker's limit is the complement of the doubler's cash point, hence the swapped row and
    // column.
    windows[row][col].takePoint = 1.0 - GuruCubeWindowPoint(col, row, c, g.g1, g.g2, me).cashPoint;
  };
  for (int i = 2; i <= kGuruMaxAway; ++i) {
    for (int j = i; j <= kGuruMaxAway; ++j) {
      set(i, j);
      if (i != j) set(j, i);
    }
  }
}

// Compares playing on at the present cube with playing at twice that, assuming the double is taken
// and the cube is not turned again. The gain must exceed about 2 percent: at nd = 0.5, dt has to
// be above roughly 0.511.
int GuruDoubleByEquity(int own, int opp, const GuruMatchEquityTable& me, const GuruProbabilities& p,
                       int cube) {
  const int v = cube;
  const double nd = p.singleWin * Me(me, own - v, opp) + p.gammonWin * Me(me, own - 2 * v, opp) +
                    p.singleLoss * Me(me, own, opp - v) + p.gammonLoss * Me(me, own, opp - 2 * v);
  const double dt = p.singleWin * Me(me, own - 2 * v, opp) + p.gammonWin * Me(me, own - 4 * v, opp) +
                    p.singleLoss * Me(me, own, opp - 2 * v) + p.gammonLoss * Me(me, own, opp - 4 * v);
  return nd < 0.978 * dt ? 1 : 0;
}

int GuruTakeByEquity(int own, int opp, const GuruMatchEquityTable& me, const GuruProbabilities& p,
                     int cube) {
  const int v = cube;
  // The cube is still the value before the double, so passing gives the opponent v points while a
  // take is played for 2v.
  const double pass = Me(me, own, opp - v);
  const double take = p.singleWin * Me(me, own - 2 * v, opp) + p.gammonWin * Me(me, own - 4 * v, opp) +
                      p.singleLoss * Me(me, own, opp - 2 * v) + p.gammonLoss * Me(me, own, opp - 4 * v);
  return pass < 0.98 * take ? 1 : 0;
}

int GuruDoubleByWindow(int cube, int own, int opp, double win, const GuruCubeWindowTable& windows) {
  const double point = windows[own][opp].doublePoint;
  double f = 1.0;
  // The factor table has no row or column for 1-away, where the point is 0 anyway.
  if (cube < 16 && own >= 2 && opp >= 2) {
    // The adjustment fades as the cube grows. With a factor of 0.6, f is 0.8 at cube 1 and 0.95 at
    // cube 4; from 16 on, the point is used unchanged.
    f = 1.0 - (1.0 - GuruFactorTable[std::min(own, 10) - 2][std::min(opp, 10) - 2]) / (2.0 * cube);
  }
  const double threshold = std::clamp(f * point, 0.0, 100.0);
  return win >= threshold ? 1 : 0;
}

int GuruTakeByWindow(int own, int opp, double win, const GuruCubeWindowTable& windows) {
  const double threshold = std::clamp(windows[own][opp].takePoint, 0.0, 100.0);
  return win >= threshold ? 1 : 0;
}

int GuruIsLateBearOff(const GuruBoard& board) {
  return board[kGuruXOff] <= -11 || board[kGuruOOff] >= 11 ? 1 : 0;
}

void GuruDecideDouble(const GuruBoard& board, int side, std::int32_t& cube, std::int32_t matchLength,
                      const std::int32_t scores[2], const GuruOutputs& outputs, std::int32_t gameState,
                      std::int32_t& verdict) {
  verdict = 0;
  // If winning at the present cube already wins the match, doubling gains nothing. The sum is
  // widened to 64 bits so that it cannot overflow.
  if (static_cast<std::int64_t>(scores[side]) + cube >= matchLength) return;
  const GuruProbabilities p = GuruSideProbabilities(side, outputs);
  const int own = Away(matchLength, scores[side]);
  const int opp = Away(matchLength, scores[1 - side]);
  GuruMatchEquityTable me;
  GuruBuildMatchEquityTable(p, me);
  GuruCubeWindowTable windows;
  if (gameState == GuruPostCrawfordGame) {
    // Restores row and column 1, which the build left with Crawford values. The windows stay
    // unfilled in this state, so the choice below must not read them.
    GuruSetPostCrawfordEquities(p, me);
  } else {
    GuruBuildCubeWindows(2 * cube, p, me, windows);
  }
  if (!GuruIsLateBearOff(board) && gameState != GuruPostCrawfordGame) {
    verdict = GuruDoubleByWindow(cube, own, opp, p.win, windows);
  } else {
    verdict = GuruDoubleByEquity(own, opp, me, p, cube);
  }
}

void GuruDecideTake(const GuruBoard& board, int takerSide, std::int32_t& cube, std::int32_t& owner,
                    std::int32_t matchLength, const std::int32_t scores[2], const GuruOutputs& outputs,
                    std::int32_t gameState, std::int32_t& verdict) {
  // Chances and distances are taken from the taker's side, so win means the taker's win.
  const GuruProbabilities p = GuruSideProbabilities(takerSide, outputs);
  const int own = Away(matchLength, scores[takerSide]);
  const int opp = Away(matchLength, scores[1 - takerSide]);
  GuruMatchEquityTable me;
  GuruBuildMatchEquityTable(p, me);
  GuruCubeWindowTable windows;
  if (gameState == GuruPostCrawfordGame) {
    GuruSetPostCrawfordEquities(p, me);
  } else {
    GuruBuildCubeWindows(2 * cube, p, me, windows);
  }
  if (!GuruIsLateBearOff(board) && gameState != GuruPostCrawfordGame) {
    verdict = GuruTakeByWindow(own, opp, p.win, windows);
  } else {
    verdict = GuruTakeByEquity(own, opp, me, p, cube);
  }
  // Only a take changes the cube and its owner; a pass leaves both alone. This comes last because
  // the decision above needs the cube before doubling.
  if (verdict == 1) {
    cube *= 2;
    owner = takerSide;
  }
}
