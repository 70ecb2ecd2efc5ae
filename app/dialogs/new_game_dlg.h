#pragma once
// The New Game dialog's interface as the view uses it: the kinds of Black
// (player 2) and White (player 1), 1 human and 2 computer, filled before it
// runs and read after OK. For now it shows nothing and accepts what it is
// given, so a new game starts with the current players and settings.
#include "platform/core/win_types.h"
#include "platform/core/win_user_constants.h"

class CWnd;

class CNewGameDlg {
 public:
  explicit CNewGameDlg(CWnd* pParent = nullptr) : m_pParent(pParent) {}

  INT_PTR DoModal() { return IDOK; }

  int m_nBlack = 1;
  int m_nWhite = 1;

 private:
  CWnd* m_pParent;
};
