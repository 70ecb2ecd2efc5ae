/*
 * Builds a whole application with document, frame and view for a test, and lets the test set the
 * position, the dice and the time. The constructor first installs what is shared by the process
 * (virtual clock, tables, answers to boxes), then opens a document and moves its game onto the
 * recording host. During a test SetPosition writes the grid, NextRollShows moves the clock to a
 * tick that gives the wanted faces, and Settle runs the timers until the dice stop. The destructor
 * takes the shared pieces away again, so one stack should be alive at a time.
 */
#include "tests/app/board_view_stack.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "app/backgammon_doc_template.h"
#include "platform/afx/afxwin.h"
#include "platform/core/tick_time.h"
#include "platform/wnd/message_box.h"
#include "platform/wnd/window_timers.h"
#include "res/bitmap_resources.h"
#include "res/command_table.h"
#include "res/string_table.h"
#include "tests/common/dice_seeds.h"

namespace viewtest {
namespace {

// The document string, the command table and the document template are tied together by this one
// id.
constexpr UINT kResource = 9300;

const CommandRow kRows[] = {
    {ID_FILE_NEW, "&File", "&New Game...", "Ctrl+N", -1, nullptr},
    {ID_FILE_NEXT_GAME, "&File", "Next &Game...", "Ctrl+G", -1, nullptr},
    {ID_GAME_HINT, "&Game", "&Hint", "Ctrl+H", -1, nullptr},
    {ID_OPTIONS_GAME_SETTINGS, "&Options", "&Game Settings...", nullptr, -1, nullptr},
};

// Notes every dialog that shows and presses its default button once the
// dialog's loop runs.
class DialogCloser : public QObject {
 public:
  // The filter sits on the application because the dialogs are made inside the program and the
  // test has no pointer to them. Qt drops it when this object is destroyed.
  explicit DialogCloser(std::vector<std::string>& titles) : titles_(titles) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    auto* dialog = qobject_cast<QDialog*>(watched);
    // Show events come for every kind of widget, so only dialogs that are windows of their own
    // count. Returning false lets the event go on to its receiver.
    if (e->type() != QEvent::Show || dialog == nullptr || !dialog->isWindow()) return false;
    titles_.push_back(dialog->windowTitle().toStdString());
    // At the Show event the dialog's loop is not running yet, so the click waits for the next turn
    // of the event loop. The QPointer is null if the dialog has gone by then.
    QTimer::singleShot(0, dialog, [d = QPointer<QDialog>(dialog)] {
      if (d == nullptr) return;
      for (QPushButton* button : d->findChildren<QPushButton*>()) {
        if (button->isDefault()) {
          button->click();
          // The click may close the dialog, so the list of its buttons is not walked any further.
          return;
        }
      }
    });
    return false;
  }

 private:
  std::vector<std::string>& titles_;
};

}  // namespace

void BoardViewStack::Host::SetModified() {
  RecordingGameHost::SetModified();
  // The pointer is null until the constructor has the document, and the mark is then only
  // recorded.
  if (doc != nullptr) doc->SetModifiedFlag(TRUE);
}

void BoardViewStack::Host::UpdateIdle() {
  RecordingGameHost::UpdateIdle();
  if (whileIdle) whileIdle();
}

class CBoardTestFrame : public CFrameWnd {
  // The template makes its frame from the runtime class, which needs dynamic creation declared.
  DECLARE_DYNCREATE(CBoardTestFrame)
};

IMPLEMENT_DYNCREATE(CBoardTestFrame, CFrameWnd)

BoardViewStack::BoardViewStack(const std::map<std::string, std::string>& settings, QSize client, DWORD clockStart) {
  // The clock is started before the application and the view exist, so the ticks they read and the
  // timers they start belong to it.
  core::StartVirtualClock(clockStart);
  res::RegisterStringTable();
  res::InitBitmapResources();
  core::RegisterStringTable({{kResource, "Vostrelle Backgammon\n\nBackgammon\n\n\n\n"}});
  afx::RegisterCommandTable(kResource, kRows);
  // The lambda holds this object, which is why the destructor has to remove it. boxAnswer is read
  // at each box, so a test may change it between two.
  wnd::SetMessageBoxAnswer([this](HWND, LPCSTR text, LPCSTR caption, UINT type) {
    asked.push_back({text != nullptr ? text : "", caption != nullptr ? caption : "", type});
    return boxAnswer;
  });
  dialogCloser_ = std::make_unique<DialogCloser>(dialogs);
  for (const auto& [entry, value] : settings) host.Put("GameSettings", entry, value);
  app_ = std::make_unique<CBackGammonApp>();
  app_->m_nCmdShow = SW_SHOWNORMAL;
  app_->m_strDefaultExt = ".vbackgammon";
  app_->m_strFilterName = "Vostrelle Backgammon Game (*.vbackgammon)";
  auto* tmpl = new CBackGammonDocTemplate(kResource, RUNTIME_CLASS(CBackGammonDoc), RUNTIME_CLASS(CBoardTestFrame),
                                      RUNTIME_CLASS(CBackGammonView));
  app_->AddDocTemplate(tmpl);
  // A null path makes a new, empty document instead of opening a file.
  doc_ = dynamic_cast<CBackGammonDoc*>(tmpl->OpenDocumentFile(nullptr));
  frame_ = dynamic_cast<CFrameWnd*>(app_->m_pMainWnd);
  view_ = app_->m_pView;
  // The game on the recording host, with the settings given (and no others),
  // and its players as a new game object has them.
  CBackGammonGame& g = doc_->m_Game;
  host.doc = doc_;
  // The document was created with its own host, so the settings are loaded again once the
  // recording host, already filled above, is in place.
  g.SetHost(&host);
  g.LoadSettings();
  g.m_bAutomaticReroll = 0;
  // Kind 1 is a human and 2 the computer: mode 1 gives computer against human, mode 2 two humans,
  // mode 3 two computers.
  g.m_match.m_nPlayerKind[1] = g.m_match.m_nGameMode == 2 ? 1 : 2;
  g.m_match.m_nPlayerKind[2] = g.m_match.m_nGameMode == 3 ? 2 : 1;
  // Tests look at the modified mark, so it starts cleared whatever the setup did.
  doc_->SetModifiedFlag(FALSE);
  // The frame grown until its view has the client size asked for.
  QWidget* window = frame_->GetWidget();
  QWidget* board = view_->GetWidget();
  // The window is corrected by what the view lacks: a view of 980 x 650 with 1004 x 700 asked for
  // grows the window by 24 x 50. A resize can change the room around the view, hence up to three
  // rounds.
  for (int i = 0; i < 3 && board->size() != client; ++i) {
    window->resize(window->size() + client - board->size());
    // This wait is for real window events, so it is timed by the real clock and not the virtual
    // one.
    QElapsedTimer clock;
    clock.start();
    while (board->size() != client && clock.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
}

BoardViewStack::~BoardViewStack() {
  // The documents and the application go while boxes and dialogs are still answered and the
  // virtual clock still runs, so closing cannot wait for a person.
  if (app_->m_pMainWnd != nullptr) app_->CloseAllDocuments(FALSE);
  app_.reset();
  dialogCloser_.reset();
  wnd::SetMessageBoxAnswer(nullptr);
  core::SetVirtualSleepListener({});
  core::StopVirtualClock();
}

void BoardViewStack::SetPlayers(int mode, int kind1, int kind2) {
  doc_->m_Game.m_match.m_nGameMode = mode;
  doc_->m_Game.m_match.m_nPlayerKind[1] = kind1;
  doc_->m_Game.m_match.m_nPlayerKind[2] = kind2;
  doc_->m_Game.m_engine[1].type = doc_->m_Game.m_engine[2].type = 1;
}

void BoardViewStack::CellOf(int player, int point, int& row, int& col) {
  // Either tray number leads to the tray of the player named, whereas a bar is chosen by its
  // number alone: 0 is row 0 and 25 is row 1.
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
  BoardGrid& grid = doc_->m_Game.m_board;
  for (auto& row : grid.cells)
    for (GridCell& cell : row) cell = {0, 1};
  // Row 1 holds player 2's bar and tray, which keep their owner even when empty.
  grid.cells[1][kBarColumn].owner = 2;
  grid.cells[1][kTrayColumn].owner = 2;
  int on[3] = {};
  for (const Stack& s : stacks) {
    int row = 0, col = 0;
    CellOf(s.owner, s.point, row, col);
    grid.cells[row][col] = {static_cast<std::uint8_t>(s.count), static_cast<std::uint8_t>(s.owner)};
    on[s.owner] += s.count;
  }
  // One checker on 24 leaves 14 in the tray. The stacks are therefore for points and bars only, as
  // a tray stack would be overwritten here, and a side may not have more than 15, since the rest
  // is stored in a byte.
  grid.cells[0][kTrayColumn] = {static_cast<std::uint8_t>(15 - on[1]), 1};
  grid.cells[1][kTrayColumn] = {static_cast<std::uint8_t>(15 - on[2]), 2};
  doc_->m_Game.m_bBoardDirty = 1;
  doc_->m_Game.UpdateBoard();
}

void BoardViewStack::NextRollShows(int face0, int face1) {
  const DWORD now = GetTickCount();
  // The clock moves by the distance to the wanted tick: from 1000000 to a seed of 1000037 it
  // advances 37 ms. The animation setting is passed because the seed is looked up for it.
  core::AdvanceVirtualClock(dicetest::SeedFor(face0, face1, now, doc_->m_Game.m_bDiceAnimation != 0) - now);
}

bool BoardViewStack::TimerRunning() const { return wnd::TimerPeriod(view_->m_hWnd, kDiceTimer) != 0; }

bool BoardViewStack::Settle() {
  // The limit is ten minutes of virtual time; false means the dice timer was still running then.
  return wnd::RunVirtualTimersUntil([this] { return !TimerRunning(); }, 600000);
}

POINT BoardViewStack::CellPoint(int row, int col) {
  POINT p{};
  // The game's own layout gives the point, so it stays right for any client size.
  doc_->m_Game.CellScreenPoint(row, col, &p);
  return p;
}

// Bars and trays are cells of the same grid, so a complete side counts 15 wherever its checkers
// are. Empty cells have an owner too, hence the test of the count.
int BoardViewStack::CheckersOf(int player) const {
  int count = 0;
  for (const auto& row : doc_->m_Game.m_board.cells)
    for (const GridCell& cell : row)
      if (cell.count > 0 && cell.owner == player) count += cell.count;
  return count;
}

}  // namespace viewtest
