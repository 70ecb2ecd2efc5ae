/*
 * Wraps the global GDI calls so that one object owns one handle: creation goes through Attach,
 * queries through GetObject, and the destructor through DeleteObject.
 */
#include "platform/gdi/gdi_classes.h"

CGdiObject::~CGdiObject() { DeleteObject(); }

BOOL CGdiObject::Attach(HGDIOBJ object) {
  if (m_hObject != nullptr || object == nullptr) return FALSE;
  m_hObject = object;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ held = m_hObject;
  m_hObject = nullptr;
  return held;
}

BOOL CGdiObject::DeleteObject() {
  if (m_hObject == nullptr) return FALSE;
  // Forget the handle only after success, so a refused delete can be retried once the object is
  // deselected.
  if (!::DeleteObject(m_hObject)) return FALSE;
  m_hObject = nullptr;
  return TRUE;
}

int CGdiObject::GetObject(int count, LPVOID buffer) const { return ::GetObject(m_hObject, count, buffer); }

BOOL CFont::CreateFontIndirect(const LOGFONT* description) {
  // Checked before creating, since Attach would refuse the new font and leave it without an owner.
  if (m_hObject != nullptr) return FALSE;
  return Attach(::CreateFontIndirect(description));
}

int CFont::GetLogFont(LOGFONT* description) const {
  return GetObject(static_cast<int>(sizeof(LOGFONT)), description);
}

BOOL CPalette::CreatePalette(const LOGPALETTE* palette) {
  if (m_hObject != nullptr) return FALSE;
  return Attach(::CreatePalette(palette));
}

int CPalette::GetEntryCount() const {
  WORD count = 0;
  return GetObject(static_cast<int>(sizeof count), &count) == static_cast<int>(sizeof count) ? count : 0;
}

int CBitmap::GetBitmap(BITMAP* info) const { return GetObject(static_cast<int>(sizeof(BITMAP)), info); }
