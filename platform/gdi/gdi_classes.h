#pragma once
// The framework's classes over GDI handles: a CGdiObject owns one handle and
// deletes it when it goes; CFont, CPalette and CBitmap add what the game asks
// of them. (In the framework these derive from CObject; nothing here needs it.)
#include "platform/gdi/gdi.h"

class CGdiObject {
 public:
  CGdiObject() = default;
  virtual ~CGdiObject();
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  operator HGDIOBJ() const { return m_hObject; }
  HGDIOBJ GetSafeHandle() const { return m_hObject; }

  // Takes over a handle; FALSE when one is held already or the handle is null.
  BOOL Attach(HGDIOBJ object);
  // A handle from LoadImage.
  BOOL Attach(HANDLE object) { return Attach(static_cast<HGDIOBJ>(static_cast<GdiObject*>(object))); }
  HGDIOBJ Detach();
  // Deletes the held object; FALSE when none is held or it cannot be deleted
  // (still selected), in which case the handle stays held.
  BOOL DeleteObject();
  int GetObject(int count, LPVOID buffer) const;

  HGDIOBJ m_hObject = nullptr;
};

class CFont : public CGdiObject {
 public:
  BOOL CreateFontIndirect(const LOGFONT* description);
  int GetLogFont(LOGFONT* description) const;
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};

class CPalette : public CGdiObject {
 public:
  BOOL CreatePalette(const LOGPALETTE* palette);
  int GetEntryCount() const;
  operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }
};

class CBitmap : public CGdiObject {
 public:
  int GetBitmap(BITMAP* info) const;
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};
