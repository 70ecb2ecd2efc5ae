#pragma once
// The board view's choice of mouse cursor from the state of the game.
#include "platform/core/win_types.h"

class CBackGammonGame;

struct ViewCursor {
  LPCSTR cursor;  // IDC_ARROW or IDC_WAIT; null: no cursor (the carried checker is the pointer)
  bool capture;   // the view holds the mouse while a checker is carried
  BOOL result;    // what the view's WM_SETCURSOR answers
};

// For the pointer over the client area (hitTest HTCLIENT) or elsewhere.
ViewCursor ChooseViewCursor(const CBackGammonGame& game, UINT hitTest);
