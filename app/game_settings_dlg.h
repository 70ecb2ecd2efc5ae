#pragma once
// The Game Settings dialog ("Options"): animation speed, computer delay and
// the display switches. The view copies eight settings into the members
// before and back after; the dialog writes four others into the game itself.
#include "platform/afx/dialog.h"

class CBackGammonGame;

class CGameSettingsDlg : public CDialog {
 public:
  explicit CGameSettingsDlg(CWnd* pParent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;

  int m_nAnimationSpeed = 0;
  int m_nComputerSpeed = 0;
  BOOL m_bAnimationDisabled = 0;
  BOOL m_bAutomaticReroll = 0;    // carried through unchanged
  BOOL m_bAutomaticDoubling = 0;  // carried through unchanged
  BOOL m_bDoublingEnabled = 0;    // carried through unchanged
  BOOL m_bCrawfordRule = 0;       // carried through unchanged
  BOOL m_bFreeGame = 0;
  CBackGammonGame* m_pGame;

  static constexpr UINT kTemplateId = 185;
  static constexpr int kAnimationSpeedId = 2004;
  static constexpr int kComputerDelayId = 2005;
  static constexpr int kAnimationId = 2006;
  static constexpr int kDiceAnimationId = 2009;
  static constexpr int kFreeGameId = 2015;
  static constexpr int kPieceFlashingId = 2060;
  static constexpr int kHiddenEdit1Id = 2062;
  static constexpr int kHiddenEdit2Id = 2063;
  static constexpr int kLegalMovesId = 2064;
  static constexpr int kPipCountId = 2065;
  static constexpr int kDebuggingLabelId = 2081;
  static constexpr int kMinSpeed = 1;
  static constexpr int kMaxSpeed = 40;

 protected:
  void CreateControls(QDialog* dialog) override;
};
