// Paints the board headless at a few board sizes and writes each picture as
// a PNG file: a new game's start position and a position in mid-game (bar,
// borne-off checkers, a doubled cube, dice partly used, legal-move badges and
// pip counts).
//
//   render_board [output folder]     (default: build/render)
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/backgammon_game.h"
#include "platform/gdi/surface.h"
#include "platform/wnd/window_handle.h"
#include "res/bitmap_resources.h"
#include "platform/wnd/window_surface.h"
#include "tools/render/render_positions.h"

namespace {

// What the window shows: its surface, in its colours.
QImage PictureOf(const gdi::Surface* surface, int width, int height) {
  QImage image(width, height, QImage::Format_Indexed8);
  QList<QRgb> table;
  for (const RGBQUAD& c : surface->Colors()) table.push_back(qRgb(c.rgbRed, c.rgbGreen, c.rgbBlue));
  image.setColorTable(table);
  for (int y = 0; y < height && y < surface->Height(); ++y) {
    std::copy_n(surface->Row(y), std::min(width, surface->Width()), image.scanLine(y));
  }
  return image;
}

bool Write(HWND view, QSize client, const QString& path) {
  const bool ok = PictureOf(wnd::WindowSurface(view), client.width(), client.height()).save(path);
  std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.toLocal8Bit().constData());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  // The game runs without surroundings: its settings are their defaults and
  // nothing is written to the user's profile.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  res::InitBitmapResources();
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("build/render");
  QDir().mkpath(folder);

  bool ok = true;
  for (int size : {0, 3, 15, 23}) {
    BoardGeometryTable table{};
    FillBoardGeometry(table);
    // One pixel higher than the board needs: exactly this size fits. Wider
    // leaves the size alone (the height decides at these sizes) and gives the
    // pip counts beside the tray their room.
    const QSize client(table[size].nTotalWidth + 121, table[size].nBoardHeight + 61);
    QWidget widget;
    widget.resize(client);
    HWND view = wnd::AttachWindow(&widget);
    CBackGammonGame game;
    game.LoadGraphics(view, nullptr);
    game.LayoutBoard(client.width() - 60, client.height() - 40);
    if (game.m_nSizeIndex != size) {
      std::fprintf(stderr, "client %dx%d gave size %d, not %d\n", client.width(), client.height(),
                   game.m_nSizeIndex, size);
      ok = false;
    }
    rendertool::ShowStartPosition(game);
    ok &= Write(view, client, QStringLiteral("%1/start_size%2.png").arg(folder).arg(size));
    rendertool::ShowMidGame(game);
    ok &= Write(view, client, QStringLiteral("%1/midgame_size%2.png").arg(folder).arg(size));
  }
  return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
