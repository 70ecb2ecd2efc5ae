#pragma once
// The game object: the one place where the state of the game lives.
#include <cstdint>

#include "engine/board_points.h"
#include "game/board_font.h"
#include "game/board_geometry.h"
#include "game/board_grid.h"
#include "game/checker_sprite.h"
#include "game/die_sprite.h"
#include "game/engine_settings.h"
#include "game/game_host.h"
#include "game/game_history.h"
#include "game/match.h"
#include "game/move_log.h"
#include "game/move_record.h"
#include "platform/afx/cstring.h"
#include "platform/afx/gdi_object.h"
#include "platform/core/win_geometry.h"
#include "platform/core/win_types.h"
#include "platform/gdi/gdi.h"

// The procedure of timer 1, the dice timer, on the view's window.
inline constexpr UINT_PTR kDiceTimer = 1;
void DiceTimerProc(HWND hwnd, UINT message, UINT_PTR idEvent, DWORD time);

// m_nCursorState: 0 until the first roll, then what the view shows.
inline constexpr int kCursorNormal = 1;
inline constexpr int kCursorArrow = 2;
inline constexpr int kCursorCarrying = 3;  // a checker is carried: no pointer

// Why a game ends (EndGame's reason).
inline constexpr int kEndBorneOff = 1;
inline constexpr int kEndDoubleRefused = 3;

// The bits of m_nFlags; the saved game keeps them.
inline constexpr int kNetworkGameFlag = 0x001;
inline constexpr int kNewGameCommandFlag = 0x200;  // set by the view's New Game, not read

// The arrow or the hourglass (IDC_ARROW, IDC_WAIT) at once.
void ShowCursorOf(LPCSTR name);

// The dice of a roll as the engines take them: {lower, higher, 0, 0}, or
// {d, d, d, d} for a double.
void EngineDiceOf(int a, int b, std::int32_t (&dice)[4]);

// Set while a hint is being played.
extern BOOL g_bHintPlaying;

class CArchive;

class CBackGammonGame {
 public:
  // The host is the game's surroundings for its whole life (the settings are
  // read from it here and written back by the destructor); without one the
  // game runs on NullGameHost.
  explicit CBackGammonGame(GameHost& host);
  CBackGammonGame();
  virtual ~CBackGammonGame();
  CBackGammonGame(const CBackGammonGame&) = delete;
  CBackGammonGame& operator=(const CBackGammonGame&) = delete;

  GameHost& Host() const { return *m_pHost; }
  // Null puts the game back on NullGameHost.
  void SetHost(GameHost* host);

  // Settings, profile section "GameSettings".
  void LoadSettings();
  void SaveSettings();
  // Play from the start position: a single game or the next game of a
  // match, and a new match to m_nTotalGamePoints.
  void NewGame();
  void NewMatch();
  // The saved game's body. Load reads and checks the whole body before it
  // changes anything: a body the game cannot use throws CArchiveException
  // (badIndex, or endOfFile for one cut short) and leaves the game as it was.
  BOOL Store(CArchive& ar) const;
  BOOL Load(CArchive& ar);
  // Hand the engine its level and style (it keeps them until the next call).
  void SetEngineLevel(int level);
  void SetEngineStyle(int style);

  // Graphics per board size.
  BOOL LoadGraphics(HWND view, HINSTANCE instance);
  void BuildScaledGraphics(int from, int to);
  void FreeScaledGraphics();
  void SetSizeIndex(int n);
  void LayoutBoard(int cx, int cy);
  void TraySlotPosition(int side, int n, POINT* pt) const;

  // Painting.
  void DrawBoard(HDC target, int mode);
  void RenderBoard(int mode);
  void UpdateBoard();
  void RedrawDice();
  void DrawMoveBadges();
  void RedrawMoveBadges();
  void DrawPipCount(HDC target, int colour, int x, int y);
  void CellScreenPoint(int row, int column, POINT* pt) const;
  // Board position (top left) of the k-th checker of a cell, k from the edge.
  void SlotPosition(int row, int column, int k, POINT* pt) const;
  // The column as drawn: "Play clockwise" mirrors the point columns.
  int DisplayColumn(int column) const;

  // Human move rules.
  int MoveDistance() const;
  int StepDistance(int k) const;
  BOOL CanBearOff(int player, int column, int die) const;
  int BearOffDie(int k) const;
  int SplitMove();
  BOOL IsLegalHumanMove();
  BOOL CommitHumanMove();
  int PipCount(int player);
  void ComputeReachableCells(MoveRecord (&out)[9]);

  // Position history and navigation.
  void TakeBack();
  void Replay();
  void GoToStart();
  void GoToEnd();
  void RecordHumanRoll(int playable, int forcedDie);
  void RecordHumanMove(int playable, int forcedDie);
  void RecordTurnEnd();

  // Engine bridge.
  void GetEnginePosition(BoardPoints& out) const { ::GetEnginePosition(m_board, out); }
  void MirrorPosition() { ::MirrorPosition(m_board); }
  int EnginePointOfCell(int player, int row, int col) const {
    return ::EnginePointOfCell(player, row, col);
  }
  void SetPathPoint(int k, int point, int delta, int hitAdjust) {
    ::SetPathPoint(m_board, m_path, m_nPathIndex, m_sprite.m_nOwner, k, point, delta, hitAdjust);
  }

  // Dice rolls and the turn.
  void RollDice();
  // One tick of timer 1: DiceTimerProc hands it to the game whose view owns the timer.
  void OnDiceTimer();
  void OnDiceLanded();
  int CountPlayableDice() const;
  int ForcedDieValue() const;
  int CheckGameOver();
  void EndTurn();

  // Computer moves and hints.
  ChosenMove FindComputerMove(const BoardPoints& position, const std::int32_t (&dice)[4]);
  void PlayComputerMove();
  void OnHint();
  BOOL IsHintRunning() const;

  // Doubling and end of game: the reason is kEndBorneOff or kEndDoubleRefused.
  void OnDouble();
  int OfferDouble();
  void EndGame(int reason);

  // Checker animation: between the pointer and path point m_nPathIndex
  // (mode 0 pick up, 1 put down, 2 return), along two path points, or
  // between two window points.
  void AnimatePickOrDrop(int mode, int x, int y);
  void AnimatePath(int k1, int k2, int owner);
  void AnimateSprite(int x1, int y1, int x2, int y2, int mode);
  // The centre of a path point's slot in window coordinates, tall stacks in layers.
  POINT SlotCentre(const PathPoint& point) const;

  // Board input from the view, in client coordinates: a press on a die rolls
  // or ends the turn, on the cube doubles; a press on a checker picks it up,
  // the next press or the release puts it down.
  void OnDiceClick(int x, int y);
  // The roll gesture: the roll when it is pending, else the end of the turn;
  // nothing while a checker is carried.
  void RollOrEndTurn();
  void OnCubeClick(int x, int y);
  void OnBoardClick(int x, int y);
  void OnMouseMove(int x, int y);
  void DropCarried();
  void BeginBoardDrag(int x, int y);
  void EndBoardDrag(int x, int y);
  // 1..12 a board column + 1, 13 the bar, 14 the tray, 0 none.
  int ColumnFromPoint(int x, int y) const;
  BOOL IsRuleGame() const { return m_bFreeGame ? 0 : 1; }
  // Who is to move, and whether either die is in the air.
  bool IsHumanToMove() const { return m_match.KindOf(PlayerToMove()) == kHumanPlayer; }
  bool IsComputerToMove() const { return m_match.KindOf(PlayerToMove()) == kComputerPlayer; }
  BOOL IsDiceRolling() const { return m_die[0].m_bRolling || m_die[1].m_bRolling; }
  // A checker is off its cell in the player's hand: whatever would change the
  // game waits until it is put down.
  BOOL IsCarrying() const { return m_nCursorState == kCursorCarrying ? 1 : 0; }
  // Puts a carried checker back on its cell at once, without a move.
  void ReturnCarried();
  // The keyboard's pointer over the 14 stops of the board (direction 0 stay,
  // 1 left, 2 right, 3 down, 4 up), and Enter as a click there.
  void MoveKeyCursor(POINT* point, int direction);
  void OnArrowLeft(POINT* point) { MoveKeyCursor(point, 1); }
  void OnArrowRight(POINT* point) { MoveKeyCursor(point, 2); }
  void OnArrowDown(POINT* point) { MoveKeyCursor(point, 3); }
  void OnArrowUp(POINT* point) { MoveKeyCursor(point, 4); }
  void OnKeyClick(POINT* point);

  // The position with `player` as owner 1 (mirrored for player 2).
  BoardPoints PositionOf(int player);
  // "White" or "Black" for player 1 or 2, as "Swap colors" gives them.
  CString ColourName(int player) const;

  // The players and the target in the status bar, then a full redraw.
  void UpdateStatusBar();
  // The players and the target in panes 1 to 3 only: TRUE when a text
  // differs from the one last written there.
  BOOL WriteStatusPanes();
  // Whether the player to move may offer a double now (the cube is drawn
  // greyed otherwise).
  bool IsDoublingAvailableNow() const;

  CBoardFont m_font;
  LOGPALETTE* m_pLogPalette = nullptr;  // 256 entries, filled from the board's colours
  BOOL m_bBoardDirty = 0;
  BOOL m_bDropRefused = 0;
  BoardPoints m_enginePoints{};
  MoveRecord m_move[10];
  PathPoint m_path[4] = {};
  std::int32_t m_nPathIndex = 0;
  // One bitmap per board size: size 0 the loaded pictures, the size in use its
  // scaled set; entries of other sizes are not read.
  HBITMAP m_hBoardBitmap[kGeometryCapacity] = {};
  HBITMAP m_hTrayBitmap[kGeometryCapacity] = {};
  HBITMAP m_hRedCheckers[kGeometryCapacity] = {};
  HBITMAP m_hBlackCheckers[kGeometryCapacity] = {};
  HBITMAP m_hBackground = nullptr;      // 1024 x 768, the tile repeated
  HBITMAP m_hOffscreenBoard = nullptr;  // 1024 x 768, the window's picture
  HBITMAP m_hWorkBitmap = nullptr;      // 1024 x 768, for composing
  HDC m_hOffscreenDC = nullptr;         // holds m_hOffscreenBoard
  EngineSettings m_engine[3] = {};
  HPALETTE m_hPalette = nullptr;
  CMoveLog m_moveLog;
  int m_nCursorState = 0;
  BOOL m_bSwapColors = 0;
  BOOL m_bPlayClockwise = 0;
  CPalette m_palette;
  CString m_strNetworkSessionName;
  // The metrics of every board size: the one table, which the parts are
  // handed when they draw or scale.
  BoardGeometryTable m_geometry{};
  int m_nFlags = 0;
  BOOL m_bKeyDrag = 0;
  BOOL m_bAutomaticReroll = 0;
  BOOL m_bOpeningRoll = 0;
  int m_nRollSeed = 0;
  HWND m_hWndView = nullptr;
  HINSTANCE m_hInstance = nullptr;
  CMatch m_match;
  CCheckerSprite m_sprite;
  CDieSprite m_die[2];
  int m_nSizeIndex = 0;
  BOOL m_bBoardDrag = 0;
  POINT m_ptDragOffset{};
  SIZE m_sizeClient{};
  // The full-window copy's extent: the client area as the view reports it.
  SIZE m_sizeBlit{};
  POINT m_ptOrigin{};
  POINT m_ptPrevOrigin{};
  int m_nGeometryCount = 0;
  int m_nAnimationSpeed = 0;
  int m_nComputerSpeed = 0;
  int m_nTotalGamePoints = 0;
  BOOL m_bAnimationDisabled = 0;
  BOOL m_bDiceAnimation = 0;
  BOOL m_bDoublingEnabled = 0;
  BOOL m_bPieceFlashing = 0;
  BOOL m_bRowIndication = 0;
  BOOL m_bCrawfordRule = 0;
  BOOL m_bAutomaticDoubling = 0;
  BOOL m_bFreeGame = 0;
  BOOL m_bIsPointGame = 0;
  BOOL m_bRollAgain = 0;
  BOOL m_bPaused = 0;
  int m_nReserved = 0;
  BOOL m_bRepaint = 0;
  BOOL m_bPipCount = 0;
  BOOL m_bLegalMovesIndication = 0;
  BOOL m_bViewToolbar = 0;
  // The computer's level, 0..4: the one the game keeps. The engine's own
  // level is only what it was last handed, so a decision sets it first.
  int m_nComputerLevel = 0;
  CGameHistory m_history;
  BoardGrid m_board{};

 private:
  GameHost* m_pHost;
  // What panes 1 to 3 were last given.
  CString m_strStatusPanes[4];

  // Graphics and painting.
  void WriteSubObjectSizes(int n);
  void ReleaseGraphics();
  void SetBoardFont(int width, int height);
  void PlaceDice();
  void RefreshDiceSquares(HDC window, HDC work);
  void DrawBadges(bool toWindow);
  void ShowNewGame();

  // The turn flow.
  void StopDiceRoll();
  void ClaimDiceTimer();
  void ReleaseDiceTimer();
  void PassDiceTo(int player);
  void ComputerPause() const;
  void PlayComputerStep(const ChosenStep& step, BoardPoints& position);
  void OfferComputerDouble(int computer, int human);
  void AcceptDouble();
  int AskDuringDouble(LPCSTR text, UINT type);
  POINT ViewScreenPoint(int dx, int dy) const;

  int PlayerToMove() const { return m_match.m_diceRoll.m_nPlayer; }
  bool IsNavigationBlocked() const;
  void SetPlayerToMove(int player);
  void RestoreEntry(const MoveRecord& move);
  void RestoreDiceTable(int entry);
  void RestoreRecordedEnd();
  void NewRollOfEntry(int entry);
  void ResumeRecording();
  void SeekLogToEntry();
  void WriteCubeToHistory();
  void ShowDiceOfPlayerToMove();
  bool IsStepLegalFrom(int row, int col, int die) const;
  // The board input's two halves.
  void PickUpChecker(int row, int col, int x, int y);
  void PutDownChecker(int row, int col, int x, int y);
  void FlashSprite(int mode);
  bool HoldsOpponent(int row, int col) const;
  void StepDiceBytes(std::int8_t (&dice)[4]) const;
  int MoverBarCount() const;
  int HomeAndTrayCount(int player) const;
};
