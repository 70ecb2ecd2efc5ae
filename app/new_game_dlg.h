#pragma once
// The New Game dialog: who plays Black and White, and the computer's level;
// its Options button opens the New Game Options dialog.
#include "game/match.h"
#include "platform/afx/dialog.h"

class CBackGammonGame;

class CNewGameDlg : public CDialog {
 public:
  explicit CNewGameDlg(CWnd* pParent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void EnableLevels(BOOL bEnable);

  // The kinds chosen for Black (player 2) and White (player 1): a human or
  // a computer. Filled before the dialog opens, read after OK.
  int m_nBlack = kHumanPlayer;
  int m_nWhite = kHumanPlayer;
  // The game whose settings the dialog reads and writes: the document's.
  CBackGammonGame* m_pGame;

  static constexpr UINT kTemplateId = 192;
  static constexpr int kBlackId = 2035;
  static constexpr int kWhiteId = 2038;
  static constexpr int kFirstLevelId = 2044;
  static constexpr int kLastLevelId = 2048;
  static constexpr int kOptionsId = 2103;

 protected:
  void CreateControls(QDialog* dialog) override;

 private:
  void OnSelchangeBlack();
  void OnSelchangeWhite();
  void OnOptions();
  // Never both Computer: the box that did not change becomes Human.
  void ApplyKindRule(int changedId);
};
