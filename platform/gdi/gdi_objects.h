#pragma once
// The objects behind the GDI handles. Game code only passes the handles around;
// the definitions are here so that HBITMAP, HFONT and HPALETTE convert to
// HGDIOBJ as SelectObject and DeleteObject take them.
#include <memory>
#include <vector>

#include "platform/core/win_handles.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdi/surface.h"

namespace gdi {
struct FontRaster;  // the Qt font a GdiFont draws with (text code)
}

struct GdiObject {
  enum class Kind { Bitmap, Font, Palette };
  explicit GdiObject(Kind k);
  virtual ~GdiObject();
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  const Kind kind;
  bool stock = false;  // the defaults of a new device context; never deleted
};

struct GdiBitmap final : GdiObject {
  GdiBitmap(int width, int height, gdi::Surface::RowOrder order);

  gdi::Surface surface;
  DeviceContext* selectedIn = nullptr;  // a bitmap is in one context at most
  bool deviceIndependent = true;
  LONG createdHeight = 0;  // biHeight as made: its sign tells the row order
  WORD bitsPixel = 8;      // what GetObject reports (1 for the stock bitmap)
};

struct GdiFont final : GdiObject {
  explicit GdiFont(const LOGFONTA& description);
  ~GdiFont() override;

  LOGFONTA logFont;
  std::shared_ptr<gdi::FontRaster> raster;  // made at first use
  int selections = 0;                       // contexts holding it
};

struct GdiPalette final : GdiObject {
  GdiPalette();

  std::vector<PALETTEENTRY> entries;
  int selections = 0;
};

struct DeviceContext {
  DeviceContext();
  ~DeviceContext();
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  // Memory context: the selected bitmap is the target. Surface context: the
  // owner's surface is, and no bitmap can be selected.
  gdi::Surface* ownerSurface = nullptr;
  GdiBitmap* bitmap = nullptr;
  GdiFont* font = nullptr;
  GdiPalette* palette = nullptr;
  COLORREF textColor = 0x00000000;
  COLORREF bkColor = 0x00FFFFFF;
  int bkMode = OPAQUE;
  int stretchMode = BLACKONWHITE;

  gdi::Surface* Target();
};

namespace gdi::detail {

bool IsLive(const GdiObject* object);
bool IsLive(const DeviceContext* dc);
GdiBitmap* StockBitmap();
GdiFont* StockFont();
GdiPalette* StockPalette();

// Hands a new object to the live list and returns it.
GdiBitmap* Adopt(std::unique_ptr<GdiBitmap> bitmap);
GdiFont* Adopt(std::unique_ptr<GdiFont> font);
GdiPalette* Adopt(std::unique_ptr<GdiPalette> palette);

// The largest picture the layer makes, counted in bytes of rows padded to 4 as
// they are stored (a guard against absurd sizes from files).
inline constexpr long long kMaxBitmapBytes = 64LL * 1024 * 1024;
bool SizeAllowed(long long width, long long height);

// A new bitmap of the size with the given table, or null when the size is refused.
HBITMAP NewBitmap(int width, int height, const ColorTable& colors,
                  Surface::RowOrder order = Surface::RowOrder::BottomUp);

}  // namespace gdi::detail
