#include "tests/game/board_fixture.h"

#include "platform/wnd/window_handle.h"
#include "res/bitmap_resources.h"
#include "tests/common/test_environment.h"

namespace boardtest {

BoardFixture::BoardFixture(int clientWidth, int clientHeight) {
  res::InitBitmapResources();
  widget_ = std::make_unique<QWidget>();
  widget_->resize(clientWidth, clientHeight);
  view_ = wnd::AttachWindow(widget_.get());
  game_ = std::make_unique<CBackGammonGame>(host_);
  game_->LoadGraphics(view_, nullptr);
  game_->LayoutBoard(clientWidth - 60, clientHeight - 40);
}

BoardFixture::~BoardFixture() {
  game_.reset();
  view_ = nullptr;
  widget_.reset();
}

void BoardFixture::Resize(int clientWidth, int clientHeight) {
  widget_->resize(clientWidth, clientHeight);
  game_->LayoutBoard(clientWidth - 60, clientHeight - 40);
}

QSize BoardFixture::ClientForSize(const BoardGeometryTable& table, int s) {
  // The board fits when cx > total width and cy - 20 > height; one pixel
  // more than that is too small for the next larger size.
  return QSize(table[s].nTotalWidth + 1 + 60, table[s].nBoardHeight + 21 + 40);
}

}  // namespace boardtest
