/*
 * Shows the game's options and takes them over on OK. The values travel by two routes: legal
 * moves, pip count, piece flashing and dice animation are read from and written to the document's
 * game directly, while the speeds, the animation switch and the free game pass through members
 * that the view fills before the dialog and reads after it. CreateControls builds the controls,
 * OnInitDialog loads them and OnOK reads them back. Members without a control here, such as the
 * doubling settings, return to the view unchanged.
 */
#include "app/game_settings_dlg.h"

#include "app/backgammon_doc.h"

namespace {

// Reduces the button's state to TRUE or FALSE; a state that is neither checked nor unchecked
// counts as FALSE.
BOOL Checked(const CWnd* dlg, int id) { return dlg->IsDlgButtonChecked(id) == BST_CHECKED ? TRUE : FALSE; }

}  // namespace

// The game is looked up once, here, and is null when there is no document. The methods below then
// skip the four direct settings and still serve the members.
CGameSettingsDlg::CGameSettingsDlg(CWnd* pParent) : CDialog(kTemplateId, pParent), m_pGame(DocumentGame()) {}

void CGameSettingsDlg::CreateControls(QDialog* dialog) {
  static const DialogItem kItems[] = {
      {DialogItemKind::GroupBox, IDC_STATIC, "Animation Speed", 7, 7, 154, 66},
      {DialogItemKind::Static, IDC_STATIC, "Slow", 14, 19, 30, 8},
      {DialogItemKind::Static, IDC_STATIC, "Fast", 124, 19, 30, 8, SS_RIGHT},
      {DialogItemKind::Trackbar, kAnimationSpeedId, "", 12, 28, 144, 15, TBS_NOTICKS | WS_TABSTOP},
      {DialogItemKind::CheckBox, kAnimationId, "Animation", 14, 47, 64, 10, WS_TABSTOP},
      {DialogItemKind::CheckBox, kPieceFlashingId, "Piece Flashing", 84, 47, 72, 10, WS_TABSTOP},
      {DialogItemKind::CheckBox, kDiceAnimationId, "Dice Animation", 14, 59, 72, 10, WS_TABSTOP},
      {DialogItemKind::GroupBox, IDC_STATIC, "Computer Delay", 7, 78, 154, 40},
      {DialogItemKind::Static, IDC_STATIC, "Low", 14, 90, 30, 8},
      {DialogItemKind::Static, IDC_STATIC, "High", 124, 90, 30, 8, SS_RIGHT},
      {DialogItemKind::Trackbar, kComputerDelayId, "", 12, 99, 144, 15, TBS_NOTICKS | WS_TABSTOP},
      {DialogItemKind::GroupBox, IDC_STATIC, "Miscellaneous Settings", 7, 123, 154, 40},
      {DialogItemKind::CheckBox, kLegalMovesId, "Legal moves indication", 14, 135, 110, 10, WS_TABSTOP},
      {DialogItemKind::CheckBox, kPipCountId, "Pip Count", 14, 148, 110, 10, WS_TABSTOP},
      {DialogItemKind::Static, kDebuggingLabelId, "For Debugging Purposes", 169, 123, 50, 18},
      {DialogItemKind::CheckBox, kFreeGameId, "Free Game", 169, 143, 50, 10, WS_TABSTOP},
      {DialogItemKind::Edit, kHiddenEdit1Id, "", 169, 60, 40, 12, WS_BORDER, true},
      {DialogItemKind::Edit, kHiddenEdit2Id, "", 169, 76, 40, 12, WS_BORDER, true},
      {DialogItemKind::PushButton, IDOK, "OK", 169, 7, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
      {DialogItemKind::PushButton, IDCANCEL, "Cancel", 169, 24, 50, 14, WS_TABSTOP},
  };
  CreateFromTemplate(dialog, {"Options", 226, 170, kItems});
}

BOOL CGameSettingsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (const CBackGammonGame* game = m_pGame) {
    CheckDlgButton(kLegalMovesId, game->m_bLegalMovesIndication ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kPipCountId, game->m_bPipCount ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kPieceFlashingId, game->m_bPieceFlashing ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kDiceAnimationId, game->m_bDiceAnimation ? BST_CHECKED : BST_UNCHECKED);
  }
  // A speed outside the range stands at the nearer end.
  for (const auto& [id, value] : {std::pair{kAnimationSpeedId, m_nAnimationSpeed}, {kComputerDelayId, m_nComputerSpeed}}) {
    if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(id))) {
      // The range goes first, because the position is held within whatever range the slider has at
      // that moment.
      slider->SetRange(kMinSpeed, kMaxSpeed, TRUE);
      slider->SetPos(value);
    }
  }
  // The member says "disabled" while the box says "Animation", so the sense is turned round: 0
  // shows a tick and 1 shows none. OnOK turns it back the same way.
  CheckDlgButton(kAnimationId, m_bAnimationDisabled == 0 ? BST_CHECKED : BST_UNCHECKED);
  // The free game box and its label stay in the dialog but out of sight, so OnOK can still read
  // the box.
  for (int id : {kDebuggingLabelId, kFreeGameId}) {
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_HIDE);
  }
  // Cleared on opening, not on OK. The view copies this member back however the dialog ends, so
  // showing the dialog is enough to turn the free game off.
  m_bFreeGame = 0;
  return TRUE;
}

void CGameSettingsDlg::OnOK() {
  CBackGammonGame* game = m_pGame;
  if (game != nullptr) {
    // Written straight into the game, so these take effect without the view. Cancel does not come
    // through here and leaves them alone.
    game->m_bLegalMovesIndication = Checked(this, kLegalMovesId);
    game->m_bPipCount = Checked(this, kPipCountId);
    game->m_bPieceFlashing = Checked(this, kPieceFlashingId);
  }
  // If the slider is missing, the speed keeps the value the view put in.
  if (const auto* slider = dynamic_cast<const CSliderCtrl*>(GetDlgItem(kAnimationSpeedId))) {
    m_nAnimationSpeed = slider->GetPos();
  }
  if (const auto* slider = dynamic_cast<const CSliderCtrl*>(GetDlgItem(kComputerDelayId))) {
    m_nComputerSpeed = slider->GetPos();
  }
  m_bAnimationDisabled = Checked(this, kAnimationId) ? 0 : 1;
  if (game != nullptr) game->m_bDiceAnimation = Checked(this, kDiceAnimationId);
  // Nothing in this dialog's code ticks the hidden box, so it is normally read as 0.
  m_bFreeGame = Checked(this, kFreeGameId);
  // The base call closes the dialog, so the controls have to be read before it.
  CDialog::OnOK();
}
