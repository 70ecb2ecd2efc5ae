#pragma once
// The font of the board texts. Its size changes before each use: SetSize
// notes the new size and Recreate makes the font from it.
#include "platform/afx/gdi_object.h"

class CBoardFont : public CFont {
 public:
  CBoardFont();
  ~CBoardFont() override;

  // FALSE when the font already has this width (size[0]) and height (size[1]).
  BOOL SetSize(const int size[2]);
  BOOL Recreate();

  LOGFONT m_logFont{};
};
