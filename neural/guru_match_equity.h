#pragma once
// Doubling-cube verdicts from the network's four probabilities: a match-equity
// table rebuilt at every request from the deciding side's gammon chances, and
// a table of take and double points for the cube level in question.
#include <array>
#include <cstdint>

#include "neural/guru_network.h"
#include "neural/guru_records.h"

inline constexpr int kGuruMaxAway = 20;

// ME[i][j]: the chance that a player who needs i points wins the match
// against one who needs j, in the deciding side's model.
using GuruMatchEquityTable = std::array<std::array<double, kGuruMaxAway + 1>, kGuruMaxAway + 1>;

struct GuruCubeWindow {
  double takePoint = 1.0;
  double doublePoint = 0.0;
};
using GuruCubeWindowTable = std::array<std::array<GuruCubeWindow, kGuruMaxAway + 1>, kGuruMaxAway + 1>;

// Row own away 2..10, column opp away 2..10.
extern const std::array<std::array<double, 9>, 9> GuruFactorTable;

// The deciding side's chances, each clamped to 0.001..0.999.
struct GuruProbabilities {
  double win = 0.0;
  double gammonWin = 0.0;
  double loss = 0.0;
  double gammonLoss = 0.0;
  double singleWin = 0.0;
  double singleLoss = 0.0;
};

struct GuruWindowPoint {
  double passValue = 0.0;
  double cashPoint = 0.0;
};

struct GuruGammonShares {
  double g1 = 0.1;
  double g2 = 0.1;
};

// side: 0 X, 1 O.
GuruProbabilities GuruSideProbabilities(int side, const GuruOutputs& outputs);

void GuruDecideDouble(const GuruBoard& board, int side, std::int32_t& cube, std::int32_t matchLength,
                      const std::int32_t scores[2], const GuruOutputs& outputs, std::int32_t gameState,
                      std::int32_t& verdict);
void GuruDecideTake(const GuruBoard& board, int takerSide, std::int32_t& cube, std::int32_t& owner,
                    std::int32_t matchLength, const std::int32_t scores[2], const GuruOutputs& outputs,
                    std::int32_t gameState, std::int32_t& verdict);

void GuruBuildMatchEquityTable(const GuruProbabilities& p, GuruMatchEquityTable& me);
void GuruSetPostCrawfordEquities(const GuruProbabilities& p, GuruMatchEquityTable& me);
void GuruSetCrawfordEquities(const GuruProbabilities& p, GuruMatchEquityTable& me);
void GuruFillMatchEquities(const GuruProbabilities& p, GuruMatchEquityTable& me);
void GuruBuildCubeWindows(int cubeAfterDouble, const GuruProbabilities& p,
                          const GuruMatchEquityTable& me, GuruCubeWindowTable& windows);
GuruWindowPoint GuruCubeWindowPoint(int i, int j, int cubeAfterDouble, double gi, double gj,
                                    const GuruMatchEquityTable& me);
GuruGammonShares GuruAdjustGammonRates(double gammonWin, double gammonLoss);

int GuruDoubleByEquity(int own, int opp, const GuruMatchEquityTable& me, const GuruProbabilities& p,
                       int cube);
int GuruTakeByEquity(int own, int opp, const GuruMatchEquityTable& me, const GuruProbabilities& p,
                     int cube);
int GuruDoubleByWindow(int cube, int own, int opp, double win, const GuruCubeWindowTable& windows);
int GuruTakeByWindow(int own, int opp, double win, const GuruCubeWindowTable& windows);
int GuruIsLateBearOff(const GuruBoard& board);
