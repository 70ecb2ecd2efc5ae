#pragma once
// The Game Settings dialog's interface as the view uses it: eight settings
// of the game copied in before it runs and back after it. For now it shows
// nothing and accepts what it is given.
#include "platform/core/win_types.h"
#include "platform/core/win_user_constants.h"

class CWnd;

class CGameSettingsDlg {
 public:
  explicit CGameSettingsDlg(CWnd* pParent = nullptr) : m_pParent(pParent) {}

  INT_PTR DoModal() { return IDOK; }

  int m_nAnimationSpeed = 0;
  int m_nComputerSpeed = 0;
  BOOL m_bAnimationDisabled = 0;
  BOOL m_bAutomaticReroll = 0;
  BOOL m_bAutomaticDoubling = 0;
  BOOL m_bDoublingEnabled = 0;
  BOOL m_bCrawfordRule = 0;
  BOOL m_bFreeGame = 0;

 private:
  CWnd* m_pParent;
};
