/*
 * Keeps the register that tells a usable handle from a dead one, and builds the objects behind the
 * handles. A DeviceContext enters it on construction, a bitmap, font or palette only through
 * Adopt, and the base destructors remove them. Stock objects are made once, on first request, and
 * never adopted, so IsLive is false for them and callers test for them separately.
 */
#include "platform/gdi/gdi_objects.h"

#include <cstring>
#include <unordered_set>

namespace gdi::detail {
namespace {

struct LiveSets {
  std::unordered_set<const GdiObject*> objects;
  std::unordered_set<const DeviceContext*> contexts;
};

// Built on first use, so it is ready however early another file asks.
LiveSets& Live() {
  static LiveSets sets;
  return sets;
}

// Ownership passes from the smart pointer to the handle; from here only DeleteObject frees it.
template <typename T>
T* AdoptAny(std::unique_ptr<T> object) {
  T* raw = object.release();
  Live().objects.insert(raw);
  return raw;
}

}  // namespace

bool IsLive(const GdiObject* object) { return object != nullptr && Live().objects.count(object) != 0; }
bool IsLive(const DeviceContext* dc) { return dc != nullptr && Live().contexts.count(dc) != 0; }

GdiBitmap* Adopt(std::unique_ptr<GdiBitmap> bitmap) { return AdoptAny(std::move(bitmap)); }
GdiFont* Adopt(std::unique_ptr<GdiFont> font) { return AdoptAny(std::move(font)); }
GdiPalette* Adopt(std::unique_ptr<GdiPalette> palette) { return AdoptAny(std::move(palette)); }

// Stock objects live for the whole process and are not counted as live.
GdiBitmap* StockBitmap() {
  // Shared by every new context, hence never deleted.
  static GdiBitmap* const stock = [] {
    auto* b = new GdiBitmap(1, 1, Surface::RowOrder::BottomUp);
    b->stock = true;
    b->bitsPixel = 1;
    b->deviceIndependent = false;
    b->surface.Fill(255);
    b->surface.TakeDirty();
    return b;
  }();
  return stock;
}

GdiFont* StockFont() {
  static GdiFont* const stock = [] {
    LOGFONTA lf{};
    lf.lfHeight = 16;
    lf.lfWeight = 700;
    auto* f = new GdiFont(lf);
    f->stock = true;
    return f;
  }();
  return stock;
}

GdiPalette* StockPalette() {
  static GdiPalette* const stock = [] {
    auto* p = new GdiPalette;
    p->stock = true;
    const ColorTable& t = DefaultColorTable();
    // Copied by field name because the two structures order red and blue differently.
    for (int i = 0; i < 256; ++i) p->entries.push_back({t[i].rgbRed, t[i].rgbGreen, t[i].rgbBlue, 0});
    return p;
  }();
  return stock;
}

// Each side is bounded before multiplying, so the product cannot overflow. Rows round up to 4
// bytes: width 5 takes 8.
bool SizeAllowed(long long width, long long height) {
  if (width <= 0 || height <= 0 || width > kMaxBitmapBytes || height > kMaxBitmapBytes) return false;
  const long long stride = (width + 3) & ~3LL;
  return stride * height <= kMaxBitmapBytes;
}

HBITMAP NewBitmap(int width, int height, const ColorTable& colors, Surface::RowOrder order) {
  if (!SizeAllowed(width, height)) return nullptr;
  auto bitmap = std::make_unique<GdiBitmap>(width, height, order);
  bitmap->surface.Colors() = colors;
  // The surface gets a positive height either way; only this field carries the sign.
  bitmap->createdHeight = order == Surface::RowOrder::BottomUp ? height : -height;
  return Adopt(std::move(bitmap));
}

}  // namespace gdi::detail

namespace gdi {

int LiveBitmapCount() {
  int n = 0;
  for (const GdiObject* o : detail::Live().objects) n += o->kind == GdiObject::Kind::Bitmap ? 1 : 0;
  return n;
}
int LiveGdiObjectCount() { return static_cast<int>(detail::Live().objects.size()); }
int LiveDeviceContextCount() { return static_cast<int>(detail::Live().contexts.size()); }

}  // namespace gdi

GdiObject::GdiObject(Kind k) : kind(k) {}

// Erasing does nothing for an object that was never adopted.
GdiObject::~GdiObject() { gdi::detail::Live().objects.erase(this); }

GdiBitmap::GdiBitmap(int width, int height, gdi::Surface::RowOrder order)
    : GdiObject(Kind::Bitmap), surface(width, height, order) {}

GdiFont::GdiFont(const LOGFONTA& description) : GdiObject(Kind::Font), logFont(description) {
  // Forces an end to a face name that fills the array.
  logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
}

GdiFont::~GdiFont() = default;

GdiPalette::GdiPalette() : GdiObject(Kind::Palette) {}

// Leaves the selection counts alone; whoever creates the context must raise them, as
// CreateCompatibleDC does.
DeviceContext::DeviceContext()
    : bitmap(gdi::detail::StockBitmap()), font(gdi::detail::StockFont()), palette(gdi::detail::StockPalette()) {
  gdi::detail::Live().contexts.insert(this);
}

DeviceContext::~DeviceContext() { gdi::detail::Live().contexts.erase(this); }

// The owner's surface wins, since a surface context still holds the stock bitmap.
gdi::Surface* DeviceContext::Target() { return ownerSurface != nullptr ? ownerSurface : &bitmap->surface; }
