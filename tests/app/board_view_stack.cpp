#include "tests/app/board_view_stack.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

#include "app/services/app_game.h"
#include "platform/afx/afxwin.h"
#include "platform/core/tick_time.h"
#include "platform/wnd/message_box.h"
#include "platform/wnd/window_timers.h"
#include "res/bitmap_resources.h"
#include "res/command_ids.h"
#include "res/string_table.h"
#include "tests/common/dice_seeds.h"

namespace viewtest {
namespace {

constexpr UINT kResource = 9300;

const CommandRow kRows[] = {
    {ID_FILE_NEW, "&File", "&New Game...", "Ctrl+N", -1, nullptr},
    {ID_NEXT_GAME, "&File", "Next &Game...", "Ctrl+G", -1, nullptr},
    {ID_HINT, "&Game", "&Hint", "Ctrl+H", -1, nullptr},
    {ID_GAME_SETTINGS, "&Options", "&Game Settings...", nullptr, -1, nullptr},
};

BoardViewStack* g_stack = nullptr;

}  // namespace
}  // namespace viewtest

// The document of these tests: Next Game starts the next game.
class CBoardTestDoc : public CDocument {
  DECLARE_DYNCREATE(CBoardTestDoc)

 public:
  CBoardTestDoc() { AddCommandHandler(ID_NEXT_GAME, &CBoardTestDoc::OnNextGame); }

 private:
  void OnNextGame() {
    if (viewtest::g_stack != nullptr) ++viewtest::g_stack->nextGames;
    if (CBackGammonGame* game = AppGame()) game->NewGame();
  }
};

class CBoardTestFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CBoardTestFrame)
};

IMPLEMENT_DYNCREATE(CBoardTestDoc, CDocument)
IMPLEMENT_DYNCREATE(CBoardTestFrame, CFrameWnd)

namespace viewtest {

BoardViewStack::BoardViewStack(const std::map<std::string, std::string>& settings, QSize client, DWORD clockStart) {
  g_stack = this;
  core::StartVirtualClock(clockStart);
  res::RegisterStringTable();
  res::InitBitmapResources();
  core::RegisterStringTable({{kResource, "Vostrelle Backgammon\n\nBackgammon\n\n\n\n"}});
  afx::RegisterCommandTable(kResource, kRows);
  wnd::SetMessageBoxAnswer([this](HWND, LPCSTR text, LPCSTR caption, UINT type) {
    asked.push_back({text != nullptr ? text : "", caption != nullptr ? caption : "", type});
    return boxAnswer;
  });
  for (const auto& [entry, value] : settings) host.Put("GameSettings", entry, value);
  app_ = std::make_unique<CBackGammonApp>();
  app_->m_nCmdShow = SW_SHOWNORMAL;
  game_ = std::make_unique<CBackGammonGame>(host);
  SetAppGame(game_.get());
  auto* tmpl = new CSingleDocTemplate(kResource, RUNTIME_CLASS(CBoardTestDoc), RUNTIME_CLASS(CBoardTestFrame),
                                      RUNTIME_CLASS(CBackGammonView));
  app_->AddDocTemplate(tmpl);
  doc_ = tmpl->OpenDocumentFile(nullptr);
  frame_ = dynamic_cast<CFrameWnd*>(app_->m_pMainWnd);
  view_ = app_->m_pView;
  // The frame grown until its view has the client size asked for.
  QWidget* window = frame_->GetWidget();
  QWidget* board = view_->GetWidget();
  for (int i = 0; i < 3 && board->size() != client; ++i) {
    window->resize(window->size() + client - board->size());
    QElapsedTimer clock;
    clock.start();
    while (board->size() != client && clock.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
}

BoardViewStack::~BoardViewStack() {
  if (app_->m_pMainWnd != nullptr) app_->CloseAllDocuments(FALSE);
  SetAppGame(nullptr);
  game_.reset();
  app_.reset();
  wnd::SetMessageBoxAnswer(nullptr);
  core::SetVirtualSleepListener({});
  core::StopVirtualClock();
  g_stack = nullptr;
}

void BoardViewStack::SetPlayers(int mode, int kind1, int kind2) {
  game_->m_match.m_nGameMode = mode;
  game_->m_match.m_nPlayerKind[1] = kind1;
  game_->m_match.m_nPlayerKind[2] = kind2;
  game_->m_engine[1].type = game_->m_engine[2].type = 1;
}

void BoardViewStack::CellOf(int player, int point, int& row, int& col) {
  if (point == 26 || point == -1) {
    row = player == 1 ? 0 : 1;
    col = kTrayColumn;
  } else if (point == 0 || point == 25) {
    row = point == 0 ? 0 : 1;
    col = kBarColumn;
  } else {
    CellOfPoint(point, row, col);
  }
}

void BoardViewStack::SetPosition(const std::vector<Stack>& stacks) {
  BoardGrid& grid = game_->m_board;
  for (auto& row : grid.cells)
    for (GridCell& cell : row) cell = {0, 1};
  grid.cells[1][kBarColumn].owner = 2;
  grid.cells[1][kTrayColumn].owner = 2;
  int on[3] = {};
  for (const Stack& s : stacks) {
    int row = 0, col = 0;
    CellOf(s.owner, s.point, row, col);
    grid.cells[row][col] = {static_cast<std::uint8_t>(s.count), static_cast<std::uint8_t>(s.owner)};
    on[s.owner] += s.count;
  }
  grid.cells[0][kTrayColumn] = {static_cast<std::uint8_t>(15 - on[1]), 1};
  grid.cells[1][kTrayColumn] = {static_cast<std::uint8_t>(15 - on[2]), 2};
  game_->m_bBoardDirty = 1;
  game_->UpdateBoard();
}

void BoardViewStack::NextRollShows(int face0, int face1) {
  const DWORD now = GetTickCount();
  core::AdvanceVirtualClock(dicetest::SeedFor(face0, face1, now, game_->m_bDiceAnimation != 0) - now);
}

bool BoardViewStack::TimerRunning() const { return wnd::TimerPeriod(view_->m_hWnd, kDiceTimer) != 0; }

bool BoardViewStack::Settle() {
  return wnd::RunVirtualTimersUntil([this] { return !TimerRunning(); }, 600000);
}

POINT BoardViewStack::CellPoint(int row, int col) {
  POINT p{};
  game_->CellScreenPoint(row, col, &p);
  return p;
}

int BoardViewStack::CheckersOf(int player) const {
  int count = 0;
  for (const auto& row : game_->m_board.cells)
    for (const GridCell& cell : row)
      if (cell.count > 0 && cell.owner == player) count += cell.count;
  return count;
}

}  // namespace viewtest
