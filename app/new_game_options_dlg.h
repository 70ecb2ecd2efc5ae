#pragma once
// The New Game Options dialog: single game or match, the match's length and
// the doubling rules, written into the game object on its own OK.
#include "platform/afx/dialog.h"

class CBackGammonGame;

class CNewGameOptionsDlg : public CDialog {
 public:
  explicit CNewGameOptionsDlg(CWnd* pParent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;

  // The match length shown, and whether "Match Game" is checked.
  int m_nPoints = 0;
  BOOL m_bMatch = FALSE;
  CBackGammonGame* m_pGame;

  static constexpr UINT kTemplateId = 308;
  static constexpr int kMatchId = 2039;
  static constexpr int kCrawfordId = 2054;
  static constexpr int kPointsLabelId = 2040;
  static constexpr int kPointsId = 2008;
  static constexpr int kSpinId = 2010;
  static constexpr int kDoublingId = 2037;
  static constexpr int kAutomaticDoublingId = 2034;
  static constexpr int kMinPoints = 2;
  static constexpr int kMaxPoints = 999;

 protected:
  void CreateControls(QDialog* dialog) override;

 private:
  void OnMatchGame();
  void OnDoubling();
  void OnDeltaposSpin(NMHDR* pNMHDR, LRESULT* pResult);
  void ShowMatchControls(BOOL bShow);
  void ShowPoints();
};

// A match length kept within 2..999.
int LimitMatchPoints(int points);
