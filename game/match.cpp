/*
 * Keeps the state of a match from its first game to its last. NewMatch sets the target and clears
 * the scores, then starts a game; AddPoints ends that game, and NewGame begins the next while the
 * match goes on. The cube, the Crawford flags and the player held by the roll are shared by these
 * steps and by the tests for doubling. For a saved game, Save and Load walk the same fields in one
 * order, IsWithinLimits judges the values and TakeSavedState copies them into a match that keeps
 * its own layout.
 */
#include "game/match.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "engine/engine.h"
#include "game/record_archive.h"


namespace {
bool IsPlayer(int player) { return player == 1 || player == 2; }
bool IsFlag(int value) { return value == 0 || value == 1; }
}  // namespace

// The lower bound has to be tested too, since 0 & -1 is 0 and would pass as a power of two. 64 &
// 63 is 0 and passes; 6 & 5 is 4 and fails.
bool IsCubeValue(int value) { return value >= 1 && value <= kMaxCubeValue && (value & (value - 1)) == 0; }

// Faces index the tables directly, so index 0 keeps its initial zero.
CMatch::CMatch() {
  for (int p = 0; p < 2; ++p) {
    for (int d = 1; d <= 6; ++d) {
      m_dieFrequency[p][d] = 100.0 / 6;
      for (int e = 1; e <= 6; ++e) m_rollFrequency[p][d][e] = 100.0 / 21;
    }
  }
}

void CMatch::NewMatch(int target) {
  m_bMatchInProgress = 1;
  m_nTarget = target;
  m_nScore[1] = m_nScore[2] = 0;
  m_bMatchOver = 0;
  m_nCubeOwner = 0;
  m_bCrawfordPlayed = 0;
  m_bCrawfordGame = 0;
  // Comes last because NewGame reads the target, the scores and the Crawford flags set above. With
  // a target of 1 the very first game is marked, as 0 equals 1 - 1.
  NewGame();
}

void CMatch::NewGame() {
  m_nCubeValue = 1;
  if (m_nGameMode != kTwoComputers) m_nFileWordA = m_nFileWordB = 1;
  m_diceRoll.SetBetweenTurns();
  m_bGameOver = 0;
  m_bDoubled = 0;
  // With a target of 7 the game begun at 6-3 is marked; once AddPoints has set m_bCrawfordPlayed,
  // the game begun at 6-4 is not. The mark is not cleared here but by AddPoints or NewMatch.
  m_nCubeOwner = 0;
  // Marked whatever the Crawford setting says; the doubling checks decide
  // together with the setting.
  if (!m_bCrawfordPlayed && LeadScore() == std::int64_t{m_nTarget} - 1) m_bCrawfordGame = 1;
}

// m_nWinner must be set before the call: with 0 there nobody is credited, yet the game still ends.
void CMatch::AddPoints(int points) {
  if (m_bCrawfordGame) {
    m_bCrawfordGame = 0;
    m_bCrawfordPlayed = 1;
  }
  if (IsPlayer(m_nWinner)) {
    // Summed in 64 bits so that the addition cannot overflow before the clamp.
    const std::int64_t score = std::int64_t{m_nScore[m_nWinner]} + points;
    m_nScore[m_nWinner] = static_cast<std::int32_t>(std::clamp<std::int64_t>(score, 0, kMaxScore));
    if (m_nScore[m_nWinner] >= m_nTarget) m_bMatchOver = 1;
  }
  m_nFileWordA = 1;
  m_bGameOver = 1;
  SetEngineScores(m_nScore[2], m_nScore[1]);
}

int CMatch::LeadScore() const { return std::max(m_nScore[1], m_nScore[2]); }

int CMatch::ScoreOf(int player) const { return IsPlayer(player) ? m_nScore[player] : 0; }
int CMatch::KindOf(int player) const { return IsPlayer(player) ? m_nPlayerKind[player] : 0; }

BOOL CMatch::DoubleWinsMatch(int computerLevel) const {
  if (computerLevel == 0) return 0;
  // True when a win at the present cube value already reaches the target: at target 7 and cube 2,
  // from a score of 5.
  return ScoreOf(m_diceRoll.m_nPlayer) >= std::int64_t{m_nTarget} - m_nCubeValue ? 1 : 0;
}

BOOL CMatch::CubeHitTest(int x, int y, bool diceRolling) const {
  const bool onCube = x >= m_ptCube.x && x < m_ptCube.x + m_nCubeSize && y >= m_ptCube.y &&
                      y < m_ptCube.y + m_nCubeSize;
  const int player = m_diceRoll.m_nPlayer;
  const bool humanToMove = KindOf(player) == kHumanPlayer;
  // A cube at 32 may still be turned, to 64; at 64 it no longer answers.
  return onCube && m_nCubeValue <= kMaxCubeValue / 2 && !diceRolling && !m_bGameOver && humanToMove ? 1 : 0;
}

// The bands are trayHeight high: player 1's at the top, player 2's at the bottom, the unowned
// cube's midway. For height 400, bands of 100 and a cube of 40, the offsets from y0 are 30, 330
// and 180.
void CMatch::PlaceCube(const BoardGeometryTable& geometry, int x0, int y0, int boardHeight,
                       int /*trayWidth*/, int trayHeight) {
  if (!IsSizeIndex(m_nCubeSizeIndex)) return;
  const BoardGeometry& g = geometry[m_nCubeSizeIndex];
  const int s = m_nCubeSize;
  const int x = x0 + (g.nFrameWidth - g.nCubeSize) / 2;
  const int p = trayHeight;
  switch (m_nCubeOwner) {
    case 1: m_ptCube = {x, y0 + (p - s) / 2}; break;
    case 2: m_ptCube = {x, y0 + boardHeight - p + (p - s) / 2}; break;
    case 0: m_ptCube = {x, y0 + p + (boardHeight - 3 * p) / 2 + (p - s) / 2}; break;
    default: break;
  }
}

void CMatch::Save(CArchive& ar) const {
  for (std::int32_t v : {m_bMatchInProgress, m_bGameOver, m_nFileWordA, m_nGameMode, m_nFileWordB, m_nWinner,
                         m_nCubeValue, m_nTarget, m_bDoubled, m_bMatchOver, m_nCubeOwner, m_bCrawfordPlayed,
                         m_bCrawfordGame}) {
    SaveWord(ar, v);
  }
  for (std::int32_t v : m_nPlayerKind) SaveWord(ar, v);
  for (std::int32_t v : m_nScore) SaveWord(ar, v);
  BlockWriter dieTable;
  for (const auto& row : m_dieFrequency)
    for (double v : row) dieTable.Double(v);
  dieTable.WriteTo(ar);
  BlockWriter rollTable;
  for (const auto& plane : m_rollFrequency)
    for (const auto& row : plane)
      for (double v : row) rollTable.Double(v);
  rollTable.WriteTo(ar);
  m_diceRoll.Save(ar);
}

// Values are taken as read, without a range check; IsWithinLimits does that afterwards.
void CMatch::Load(CArchive& ar) {
  for (std::int32_t* v : {&m_bMatchInProgress, &m_bGameOver, &m_nFileWordA, &m_nGameMode, &m_nFileWordB,
                          &m_nWinner, &m_nCubeValue, &m_nTarget, &m_bDoubled, &m_bMatchOver, &m_nCubeOwner,
                          &m_bCrawfordPlayed, &m_bCrawfordGame}) {
    LoadWord(ar, *v);
  }
  for (std::int32_t& v : m_nPlayerKind) LoadWord(ar, v);
  for (std::int32_t& v : m_nScore) LoadWord(ar, v);
  BlockReader dieTable(ar, sizeof m_dieFrequency);
  for (auto& row : m_dieFrequency)
    for (double& v : row) dieTable.Double(v);
  BlockReader rollTable(ar, sizeof m_rollFrequency);
  for (auto& plane : m_rollFrequency)
    for (auto& row : plane)
      for (double& v : row) rollTable.Double(v);
  m_diceRoll.Load(ar);
}

// A newly constructed match fails, as its mode, kinds and cube value are still 0.
bool CMatch::IsWithinLimits() const {
  const auto isKind = [](int kind) { return kind >= kHumanPlayer && kind <= kNetworkPlayer; };
  const auto isScore = [](int score) { return score >= 0 && score <= kMaxScore; };
  for (std::int32_t flag : {m_bMatchInProgress, m_bGameOver, m_bDoubled, m_bMatchOver, m_bCrawfordPlayed,
                            m_bCrawfordGame}) {
    if (!IsFlag(flag)) return false;
  }
  // Kind [0] is read for a player 0 (no roll yet) and is never written.
  return m_nGameMode >= kHumanAgainstComputer && m_nGameMode <= kNetworkGame && m_nPlayerKind[0] == 0 &&
         isKind(m_nPlayerKind[1]) && isKind(m_nPlayerKind[2]) && m_nWinner >= 0 && m_nWinner <= 2 &&
         m_nCubeOwner >= 0 && m_nCubeOwner <= 2 && IsCubeValue(m_nCubeValue) && m_nTarget >= 0 &&
         m_nTarget <= kMaxMatchTarget && isScore(m_nScore[0]) && isScore(m_nScore[1]) && isScore(m_nScore[2]) &&
         m_diceRoll.IsWithinLimits();
}

// A field added to Save and Load must be added here as well, or its loaded value is lost.
void CMatch::TakeSavedState(const CMatch& s) {
  m_bMatchInProgress = s.m_bMatchInProgress;
  m_bGameOver = s.m_bGameOver;
  m_nFileWordA = s.m_nFileWordA;
  m_nGameMode = s.m_nGameMode;
  m_nFileWordB = s.m_nFileWordB;
  m_nWinner = s.m_nWinner;
  m_nCubeValue = s.m_nCubeValue;
  m_nTarget = s.m_nTarget;
  m_bDoubled = s.m_bDoubled;
  m_bMatchOver = s.m_bMatchOver;
  m_nCubeOwner = s.m_nCubeOwner;
  m_bCrawfordPlayed = s.m_bCrawfordPlayed;
  m_bCrawfordGame = s.m_bCrawfordGame;
  std::copy(std::begin(s.m_nPlayerKind), std::end(s.m_nPlayerKind), m_nPlayerKind);
  std::copy(std::begin(s.m_nScore), std::end(s.m_nScore), m_nScore);
  std::memcpy(m_dieFrequency, s.m_dieFrequency, sizeof m_dieFrequency);
  std::memcpy(m_rollFrequency, s.m_rollFrequency, sizeof m_rollFrequency);
  m_diceRoll.TakeSavedState(s.m_diceRoll);
}
