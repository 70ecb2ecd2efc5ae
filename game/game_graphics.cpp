// The board's pictures per board size: everything is drawn at size 0 and the
// pictures of the size in use are stretched from those when the size is
// chosen. Only size 0 and the size in use have bitmaps at any time.
#include "game/backgammon_game.h"
#include "game/bitmap_helpers.h"
#include "game/memory_dc.h"
#include "platform/wnd/screen.h"
#include "platform/wnd/window_surface.h"

namespace {

// LR_CREATEDIBSECTION makes a DIB section, whose colour table GetDIBColorTable can read later;
// zero width and height mean the resource's own size.
HBITMAP LoadGameBitmap(HINSTANCE instance, const char* name) {
  return static_cast<HBITMAP>(LoadImageA(instance, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

// The board of size T from the board of size F: seven pieces stretched on
// their own, so that frames, bar and fields keep their proportions to the
// checkers.
HBITMAP ComposeScaledBoard(HDC window, HBITMAP from, const BoardGeometry& F, const BoardGeometry& T) {
  MemoryDC boardDC(window, from);
  const int fullW = T.nBoardWidth + T.nTrayWidth;
  // One playing field is half the board less half the bar and one frame: 600, 40 and 30 give 300 -
  // 20 - 30 = 250.
  const int fieldW = T.nBoardWidth / 2 - T.nBarWidth / 2 - T.nFrameWidth;
  const int fieldH = T.nBoardHeight - 2 * T.nBorder;
  struct Piece {
    RECT source;
    int width, height, x, y;
  };
  // Drawn in this order, so the frames and the bar, which run the full height, cover the border
  // strips where they cross.
  const Piece pieces[] = {
      {{0, 0, F.nBoardWidth + F.nTrayWidth, F.nBorder}, fullW, T.nBorder, 0, 0},
      {{0, F.nBoardHeight - F.nBorder, F.nBoardWidth + F.nTrayWidth, F.nBoardHeight - 1},
       fullW, T.nBorder, 0, T.nBoardHeight - T.nBorder},
      {{0, 0, F.nFrameWidth, F.nBoardHeight - 1}, T.nFrameWidth, T.nBoardHeight, 0, 0},
      {{F.nFrameWidth, F.nBorder, F.nBoardWidth / 2 - F.nBarWidth / 2, F.nBoardHeight - F.nBorder},
       fieldW, fieldH, T.nFrameWidth, T.nBorder},
      {{F.nBoardWidth / 2 - F.nBarWidth / 2, 0, F.nBoardWidth / 2 + F.nBarWidth / 2, F.nBoardHeight - 1},
       T.nBarWidth, T.nBoardHeight, T.nBoardWidth / 2 - T.nBarWidth / 2, 0},
      {{F.nBoardWidth / 2 + F.nBarWidth / 2, F.nBorder, F.nBoardWidth - F.nFrameWidth,
        F.nBoardHeight - F.nBorder},
       fieldW, fieldH, T.nBarWidth / 2 + T.nBoardWidth / 2, T.nBorder},
      {{F.nBoardWidth - F.nFrameWidth, 0, F.nBoardWidth, F.nBoardHeight - 1}, T.nFrameWidth,
       T.nBoardHeight, T.nBoardWidth - T.nFrameWidth, 0},
  };
  HBITMAP stretched[7] = {};
  for (int i = 0; i < 7; ++i) {
    if (pieces[i].width > 0 && pieces[i].height > 0) {
      stretched[i] = StretchBitmapRect(boardDC, &pieces[i].source, pieces[i].width, pieces[i].height);
    }
  }
  RGBQUAD colours[256] = {};
  GetDIBColorTable(boardDC, 0, 256, colours);
  // With a DIB section selected into boardDC this makes another DIB section, so the colour table
  // can be set on it below.
  HBITMAP composed = CreateCompatibleBitmap(boardDC, fullW, T.nBoardHeight);
  HBITMAP board = nullptr;
  {
    // The inner scope ends this DC before DeleteObject, because GDI does not delete a bitmap still
    // selected into a DC.
    MemoryDC composedDC(boardDC, composed);
    SetDIBColorTable(composedDC, 0, 256, colours);
    for (int i = 0; i < 7; ++i) DrawBitmap(composedDC, pieces[i].x, pieces[i].y, stretched[i], SRCCOPY);
    // Only the board itself is kept; the part of the border strips that reaches over the tray
    // width is cut off.
    const RECT boardRect{0, 0, T.nBoardWidth, T.nBoardHeight};
    board = CopyBitmapRect(composedDC, &boardRect);
  }
  DeleteObject(composed);
  for (HBITMAP& piece : stretched) ReleaseBitmap(piece);
  return board;
}

// The checkers' image and mask side by side, scaled together.
HBITMAP ScaleCheckerSet(HDC window, HBITMAP from, const BoardGeometry& F, const BoardGeometry& T) {
  MemoryDC memory(window, from);
  const RECT both{0, 0, 2 * F.nCheckerSize, F.nCheckerSize};
  return StretchBitmapRectEx(memory, &both, 2 * T.nCheckerSize, T.nCheckerSize);
}

}  // namespace

// Loads size 0 and leaves it in use, so that SetSizeIndex can stretch the other sizes from it
// afterwards.
BOOL CBackGammonGame::LoadGraphics(HWND view, HINSTANCE instance) {
  m_hWndView = view;
  m_hInstance = instance;
  m_nSizeIndex = 0;
  m_nGeometryCount = FillBoardGeometry(m_geometry);

  HBITMAP background = LoadGameBitmap(instance, "BACKGROUND");
  m_hBoardBitmap[0] = LoadGameBitmap(instance, "BOARD01");
  m_hTrayBitmap[0] = LoadGameBitmap(instance, "TABLE2");
  m_hRedCheckers[0] = LoadGameBitmap(instance, "RED01");
  m_hBlackCheckers[0] = LoadGameBitmap(instance, "BLACK01");
  // The sprite borrows these handles; the game's arrays own them and release them.
  m_sprite.m_hRedSet[0] = m_hRedCheckers[0];
  m_sprite.m_hBlackSet[0] = m_hBlackCheckers[0];

  // The palette comes from the board's colour table.
  HDC window = GetDC(view);
  MemoryDC boardDC(window, m_hBoardBitmap[0]);
  RGBQUAD colours[256] = {};
  GetDIBColorTable(boardDC, 0, 256, colours);
  // The palette must exist before the dice, which are given its handle in Init below.
  m_hPalette = MakePalette(m_pLogPalette, colours, 0, 255);
  m_palette.Attach(CreatePalette(m_pLogPalette));

  const BoardGeometry& g0 = m_geometry[0];
  for (CDieSprite& die : m_die) {
    die.m_nSize = g0.nDieSize;
    die.Init(view, instance, m_hPalette, 0, 0);
  }

  // The window background: the tile repeated over the largest client area.
  HBITMAP tiled = CreateCompatibleBitmap(boardDC, 1024, 768);
  {
    MemoryDC tiledDC(boardDC, tiled);
    SetDIBColorTable(tiledDC, 0, 256, colours);
    // Steps of 100 give 8 rows and 11 columns; the last column, at 1000, has 24 pixels left.
    for (int y = 0; y < 768; y += 100) {
      for (int x = 0; x < 1024; x += 100) DrawBitmap(tiledDC, x, y, background, SRCCOPY);
    }
    const RECT whole{0, 0, 1024, 768};
    m_hBackground = CopyBitmapRect(tiledDC, &whole);
    m_hOffscreenBoard = CopyBitmapRect(tiledDC, &whole);
    m_hWorkBitmap = CopyBitmapRect(tiledDC, &whole);
  }
  DeleteObject(tiled);
  DeleteObject(background);

  m_hOffscreenDC = CreateCompatibleDC(boardDC);
  // The bitmap stays selected here until ReleaseGraphics deletes the DC.
  SelectObject(m_hOffscreenDC, m_hOffscreenBoard);
  BitBlt(window, 0, 0, 1024, 768, m_hOffscreenDC, 0, 0, SRCCOPY);

  // Cube faces of size 0, cut from one strip.
  HBITMAP cubes = LoadGameBitmap(instance, "DUBDICE");
  {
    MemoryDC cubesDC(boardDC, cubes);
    for (int i = 0; i < 10; ++i) {
      // Faces lie 68 pixels apart in the strip, so face 3 starts at 204.
      const RECT face{0, 68 * i, g0.nCubeSize, 68 * i + g0.nCubeSize};
      m_match.m_hCube[0][i] = CopyBitmapRect(cubesDC, &face);
    }
  }
  DeleteObject(cubes);

  m_match.m_diceRoll.m_hWnd = view;
  m_match.m_diceRoll.LoadBitmaps(m_geometry, boardDC);

  WriteSubObjectSizes(0);
  ReleaseDC(view, window);
  return TRUE;
}

// The dice, the cube and the sprite keep their own copies of the size, so this has to run after a
// change of m_nSizeIndex; a stale index would lead them to bitmaps already released.
void CBackGammonGame::WriteSubObjectSizes(int n) {
  const BoardGeometry& g = m_geometry[n];
  m_match.m_diceRoll.m_nSizeIndex = n;
  m_match.m_nCubeSizeIndex = n;
  m_match.m_nCubeSize = g.nCubeSize;
  for (CDieSprite& die : m_die) {
    die.m_nSizeIndex = n;
    die.m_nSize = g.nDieSize;
  }
  m_sprite.m_nSizeIndex = n;
  m_sprite.m_nSize = g.nCheckerSize;
}

// Must run before m_nSizeIndex moves on, because it finds the size being left there and releases
// that one's bitmaps unless they are permanent.
void CBackGammonGame::BuildScaledGraphics(int from, int to) {
  const BoardGeometry& F = m_geometry[from];
  const BoardGeometry& T = m_geometry[to];
  const int old = m_nSizeIndex;
  const bool releaseOld = !m_geometry[old].bPermanent;

  HDC window = GetDC(m_hWndView);
  SelectPalette(window, m_hPalette, FALSE);
  RealizePalette(window);

  HBITMAP board = ComposeScaledBoard(window, m_hBoardBitmap[from], F, T);
  if (releaseOld) ReleaseBitmap(m_hBoardBitmap[old]);
  m_hBoardBitmap[to] = board;

  // Tray piece.
  HBITMAP tray = StretchBitmapCopy(window, m_hTrayBitmap[from], F.nTrayWidth, F.nTrayHeight, T.nTrayWidth,
                                   T.nTrayHeight);
  if (releaseOld) ReleaseBitmap(m_hTrayBitmap[old]);
  m_hTrayBitmap[to] = tray;

  // Checkers.
  HBITMAP* sets[] = {m_hRedCheckers, m_hBlackCheckers};
  for (HBITMAP* set : sets) {
    HBITMAP scaled = ScaleCheckerSet(window, set[from], F, T);
    if (releaseOld) ReleaseBitmap(set[old]);
    set[to] = scaled;
  }
  // The sprite draws with the game's checker bitmaps; it never keeps a released one.
  if (releaseOld) {
    m_sprite.m_hRedSet[old] = nullptr;
    m_sprite.m_hBlackSet[old] = nullptr;
  }
  m_sprite.m_hRedSet[to] = m_hRedCheckers[to];
  m_sprite.m_hBlackSet[to] = m_hBlackCheckers[to];

  m_match.m_diceRoll.ScaleBitmaps(m_geometry, window, from, to);
  for (CDieSprite& die : m_die) die.BuildScaledStrips(m_geometry, window, from, to, old);

  for (int i = 0; i < 10; ++i) {
    // The old face goes before the source face is read, so from must be a size that is not being
    // released.
    if (releaseOld) ReleaseBitmap(m_match.m_hCube[old][i]);
    m_match.m_hCube[to][i] =
        StretchBitmapCopy(window, m_match.m_hCube[from][i], F.nCubeSize, F.nCubeSize, T.nCubeSize, T.nCubeSize);
  }
  ReleaseDC(m_hWndView, window);
}

// Leaves m_nSizeIndex alone, so the caller must set it to 0 or be shutting down. Size 0 is kept,
// being the source of the stretched pictures.
void CBackGammonGame::FreeScaledGraphics() {
  const int n = m_nSizeIndex;
  if (n == 0) return;
  ReleaseBitmap(m_hBoardBitmap[n]);
  ReleaseBitmap(m_hTrayBitmap[n]);
  ReleaseBitmap(m_hRedCheckers[n]);
  ReleaseBitmap(m_hBlackCheckers[n]);
  m_sprite.m_hRedSet[n] = nullptr;
  m_sprite.m_hBlackSet[n] = nullptr;
  for (int i = 0; i < 10; ++i) ReleaseBitmap(m_match.m_hCube[n][i]);
  for (CDieSprite& die : m_die) die.FreeStripsOf(n);
  m_match.m_diceRoll.FreeBitmapsOf(n);
}

// Ignores an index outside the table. Going to 0 only frees the size in use, as size 0 is still
// loaded; the same index again just rewrites the copies of the size.
void CBackGammonGame::SetSizeIndex(int n) {
  if (n < 0 || n >= m_nGeometryCount) return;
  if (n == 0 && m_nSizeIndex != 0) {
    FreeScaledGraphics();
    m_nSizeIndex = 0;
    WriteSubObjectSizes(0);
    m_bRepaint = 1;
    return;
  }
  if (n == m_nSizeIndex) {
    WriteSubObjectSizes(n);
    return;
  }
  // Stretched from size 0 and not from the size in use, so repeated resizing does not add up
  // losses.
  if (!m_geometry[n].bPermanent) BuildScaledGraphics(0, n);
  m_nSizeIndex = n;
  WriteSubObjectSizes(n);
  m_bRepaint = 1;
}

void CBackGammonGame::LayoutBoard(int cx, int cy) {
  m_sizeBlit = {cx + 60, cy + 40};
  RECT client{};
  GetClientRect(m_hWndView, &client);
  m_sizeClient.cx = client.right - client.left;
  m_sizeClient.cy = client.bottom - client.top;

  // The first size that fits is taken: a total width of 600 and a board height of 400 need cx of
  // at least 601 and cy of at least 421. When none fits, the last size is used.
  int fit = kBoardSizeCount - 1;
  for (int i = 0; i < m_nGeometryCount; ++i) {
    if (cx > m_geometry[i].nTotalWidth && cy - 20 > m_geometry[i].nBoardHeight) {
      fit = i;
      break;
    }
  }
  if (fit != m_nSizeIndex) SetSizeIndex(fit);

  const BoardGeometry& g = m_geometry[m_nSizeIndex];
  m_ptPrevOrigin = m_ptOrigin;
  // Goes negative when the client area is smaller than the board: 500 against 600 gives -50, so
  // both sides are cut equally.
  m_ptOrigin.x = (m_sizeClient.cx - g.nTotalWidth) / 2;
  m_ptOrigin.y = (m_sizeClient.cy - g.nBoardHeight) / 2;
}

void CBackGammonGame::TraySlotPosition(int side, int n, POINT* pt) const {
  const BoardGeometry& g = m_geometry[m_nSizeIndex];
  // Stacked checkers overlap by about two thirds; the fraction is cut off, so a checker size of 40
  // gives steps of 12.
  const int step = static_cast<int>(g.nCheckerSize * 0.3225806451612903);
  // Centres the checker in the right frame: board 600, frame 50 and checker 40 give 5 + 600 - 50 =
  // 555.
  pt->x = (g.nFrameWidth - g.nCheckerSize) / 2 + g.nBoardWidth - g.nFrameWidth;
  // Side 1 stacks downwards from the top border, the other side upwards from the bottom one.
  if (side == 1) {
    pt->y = g.nBorder + step * n;
  } else {
    pt->y = g.nBoardHeight - g.nBorder - g.nCheckerSize - step * n;
  }
}

void CBackGammonGame::ReleaseGraphics() {
  if (m_nSizeIndex != 0) FreeScaledGraphics();
  ReleaseBitmap(m_hBoardBitmap[0]);
  ReleaseBitmap(m_hTrayBitmap[0]);
  ReleaseBitmap(m_hRedCheckers[0]);
  ReleaseBitmap(m_hBlackCheckers[0]);
  m_sprite.m_hRedSet[0] = nullptr;
  m_sprite.m_hBlackSet[0] = nullptr;
  for (int i = 0; i < 10; ++i) ReleaseBitmap(m_match.m_hCube[0][i]);
  // The DC goes before m_hOffscreenBoard, which is still selected into it and could not be deleted
  // otherwise.
  if (m_hOffscreenDC != nullptr) DeleteDC(m_hOffscreenDC);
  m_hOffscreenDC = nullptr;
  ReleaseBitmap(m_hOffscreenBoard);
  ReleaseBitmap(m_hBackground);
  ReleaseBitmap(m_hWorkBitmap);
  if (m_hPalette != nullptr) DeleteObject(m_hPalette);
  m_hPalette = nullptr;
}
