/*
 * Ties one GDI handle to each wrapper: the create calls pass their new handle to Attach, Detach
 * gives it up, and otherwise it is deleted with the wrapper.
 */
#include "platform/afx/gdi_object.h"

CGdiObject::~CGdiObject() { DeleteObject(); }

BOOL CGdiObject::Attach(HGDIOBJ object) {
  // A failed creation arrives here as null, so the caller gets FALSE and the handle held before is
  // kept.
  if (object == nullptr) return FALSE;
  DeleteObject();
  m_hObject = object;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ object = m_hObject;
  m_hObject = nullptr;
  return object;
}

BOOL CGdiObject::DeleteObject() {
  if (m_hObject == nullptr) return FALSE;
  const BOOL done = ::DeleteObject(m_hObject);
  m_hObject = nullptr;
  return done;
}

int CGdiObject::GetObject(int size, LPVOID buffer) const {
  return m_hObject == nullptr ? 0 : ::GetObject(m_hObject, size, buffer);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* description) {
  return Attach(::CreateFontIndirect(description));
}

BOOL CFont::GetLogFont(LOGFONT* description) const {
  return GetObject(sizeof(LOGFONT), description) != 0;
}

BOOL CPalette::CreatePalette(const LOGPALETTE* palette) { return Attach(::CreatePalette(palette)); }
