#pragma once
// A game object with its graphics loaded into a hidden view of a given
// client size, as the view does it when its window is created.
#include <QWidget>

#include <memory>

#include "game/backgammon_game.h"
#include "tests/common/recording_game_host.h"

namespace boardtest {

class BoardFixture {
 public:
  // The client area the view reports; the board is laid out for it.
  BoardFixture(int clientWidth, int clientHeight);
  ~BoardFixture();

  // Resizes the view and lays the board out again, as a size change does.
  void Resize(int clientWidth, int clientHeight);
  // A client area in which the board takes exactly size index s.
  static QSize ClientForSize(const BoardGeometryTable& table, int s);

  CBackGammonGame& Game() { return *game_; }
  testhost::RecordingGameHost& Host() { return host_; }
  HWND View() const { return view_; }

 private:
  // An empty profile of its own, so no earlier test's settings change the board.
  testhost::RecordingGameHost host_;
  std::unique_ptr<QWidget> widget_;
  HWND view_ = nullptr;
  std::unique_ptr<CBackGammonGame> game_;
};

}  // namespace boardtest
