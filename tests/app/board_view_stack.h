#pragma once
// The board's view as the program makes it: the application object, a
// single-document template with the program's document, a frame with a menu
// of the view's commands and the view in it, on the document's game. The
// game runs on the virtual clock (its animations take no time, its dice timer
// runs on demand) with the recording host around it in place of the
// document's (the modified mark still reaches the document). Message boxes
// of the view are answered by the test; the dialogs are closed with their
// default button as soon as they show.
#include <QObject>
#include <QSize>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/backgammon_doc.h"
#include "app/backgammon_app.h"
#include "app/view/backgammon_view.h"
#include "game/backgammon_game.h"
#include "tests/common/recording_game_host.h"
#include "tests/common/test_support.h"

namespace viewtest {

using testsupport::Stack;

struct AskedBox {
  std::string text;
  std::string caption;
  UINT type;
};

class BoardViewStack {
 public:
  // Profile values of "GameSettings" for the game. The frame is shown with
  // its client area (the view's) of the size given.
  explicit BoardViewStack(const std::map<std::string, std::string>& settings = {}, QSize client = {1004, 700},
                          DWORD clockStart = 1000000);
  ~BoardViewStack();
  BoardViewStack(const BoardViewStack&) = delete;
  BoardViewStack& operator=(const BoardViewStack&) = delete;

  CBackGammonGame& game() { return doc_->m_Game; }
  CBackGammonView& view() { return *view_; }
  CFrameWnd& frame() { return *frame_; }
  CBackGammonDoc& doc() { return *doc_; }
  // The game's surroundings: everything recorded, the modified mark passed on
  // to the document.
  class Host : public testhost::RecordingGameHost {
   public:
    void SetModified() override;
    // The game asks for the idle update while it works (a hint, say): the
    // menu's enabling is looked at then.
    void UpdateIdle() override;
    CBackGammonDoc* doc = nullptr;
    std::function<void()> whileIdle;
  } host;

  // The view's boxes are answered with this button and kept.
  int boxAnswer = IDNO;
  std::vector<AskedBox> asked;
  // The titles of the dialogs that came up, in order.
  std::vector<std::string> dialogs;

  // The mode and the kinds, as the New Game dialog sets them.
  void SetPlayers(int mode, int kind1, int kind2);
  // An empty board, then the stacks; whatever a side lacks of 15 is borne off.
  void SetPosition(const std::vector<Stack>& stacks);
  // The next roll made now throws these faces (die 0, die 1).
  void NextRollShows(int face0, int face1);
  // Runs the dice timer until it stops.
  bool Settle();
  bool TimerRunning() const;
  // Where a checker of the top of a cell is, in the view's client area.
  POINT CellPoint(int row, int col);
  // The cell of an engine point for the player (0 and 25 the bars, 26 and -1 the trays).
  static void CellOf(int player, int point, int& row, int& col);
  int CheckersOf(int player) const;

 private:
  std::unique_ptr<CBackGammonApp> app_;
  std::unique_ptr<QObject> dialogCloser_;
  CBackGammonDoc* doc_ = nullptr;
  CFrameWnd* frame_ = nullptr;
  CBackGammonView* view_ = nullptr;
};

}  // namespace viewtest
