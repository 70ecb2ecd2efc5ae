/*
 * Keeps a font description beside the live GDI font, so that a size can be noted first and the
 * font remade from it.
 */
#include "game/board_font.h"

#include "platform/afx/exceptions.h"

CBoardFont::CBoardFont() {
  m_logFont.lfHeight = 10;
  m_logFont.lfWidth = 10;
  m_logFont.lfWeight = 400;
  m_logFont.lfCharSet = 128;  // the description names no face; the mapper picks one
  m_logFont.lfQuality = 2;
  if (!CreateFontIndirect(&m_logFont)) throw CResourceException();
}

CBoardFont::~CBoardFont() { DeleteObject(); }

BOOL CBoardFont::SetSize(const int size[2]) {
  // Reads the live font back, so a size noted without Recreate is forgotten here.
  GetLogFont(&m_logFont);
  if (m_logFont.lfWidth == size[0] && m_logFont.lfHeight == size[1]) return FALSE;
  m_logFont.lfWidth = size[0];
  m_logFont.lfHeight = size[1];
  return TRUE;
}

BOOL CBoardFont::Recreate() {
  DeleteObject();
  return CreateFontIndirect(&m_logFont);
}
