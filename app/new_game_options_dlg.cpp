/*
 * Edits a working copy of the match settings, held in the controls, m_bMatch and m_nPoints, and
 * writes it to the game on OK, so Cancel leaves the game as it was. OnInitDialog fills the
 * controls from the game; the two check box handlers then keep them consistent. Both doubling
 * rules need doubling itself: the Crawford rule goes with a match, automatic doubling with a
 * single game. A single game is held as 1 point, a match as 2 to 999.
 */
#include "app/new_game_options_dlg.h"

#include <algorithm>

#include "app/backgammon_doc.h"
#include "platform/crt/leading_number.h"

int LimitMatchPoints(int points) {
  return std::clamp(points, CNewGameOptionsDlg::kMinPoints, CNewGameOptionsDlg::kMaxPoints);
}

// The document's game is just the default: m_pGame is first read in OnInitDialog, so an opener may
// set another one before DoModal.
CNewGameOptionsDlg::CNewGameOptionsDlg(CWnd* pParent) : CDialog(kTemplateId, pParent), m_pGame(DocumentGame()) {
  AddCommandHandler(kMatchId, &CNewGameOptionsDlg::OnMatchGame);
  AddCommandHandler(kDoublingId, &CNewGameOptionsDlg::OnDoubling);
  AddNotifyHandler(kSpinId, UDN_DELTAPOS, &CNewGameOptionsDlg::OnDeltaposSpin);
}

void CNewGameOptionsDlg::CreateControls(QDialog* dialog) {
  static const DialogItem kItems[] = {
      {DialogItemKind::GroupBox, IDC_STATIC, "Match Options", 7, 7, 118, 58},
      {DialogItemKind::CheckBox, kMatchId, "Match Game", 14, 19, 80, 10, WS_TABSTOP},
      {DialogItemKind::CheckBox, kCrawfordId, "Crawford Rule", 14, 32, 80, 10, WS_TABSTOP},
      {DialogItemKind::Static, kPointsLabelId, "Match Win Points", 14, 48, 60, 8},
      {DialogItemKind::Edit, kPointsId, "", 76, 46, 30, 12, ES_NUMBER | ES_RIGHT | WS_BORDER | WS_TABSTOP},
      {DialogItemKind::UpDown, kSpinId, "", 106, 46, 10, 12, UDS_ARROWKEYS},
      {DialogItemKind::GroupBox, IDC_STATIC, "Doubling Options", 7, 70, 118, 42},
      {DialogItemKind::CheckBox, kDoublingId, "Doubling", 14, 82, 80, 10, WS_TABSTOP},
      {DialogItemKind::CheckBox, kAutomaticDoublingId, "Automatic doubling", 14, 95, 90, 10, WS_TABSTOP},
      {DialogItemKind::PushButton, IDOK, "OK", 133, 7, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
      {DialogItemKind::PushButton, IDCANCEL, "Cancel", 133, 24, 50, 14, WS_TABSTOP},
  };
  CreateFromTemplate(dialog, {"New Game Options", 190, 119, kItems});
}

// Label, edit and spin button appear and vanish together, as a length has a meaning in a match
// alone.
void CNewGameOptionsDlg::ShowMatchControls(BOOL bShow) {
  for (int id : {kPointsLabelId, kPointsId, kSpinId}) {
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
  }
}

void CNewGameOptionsDlg::ShowPoints() {
  // The number alone: nothing follows it in the box.
  SetDlgItemInt(kPointsId, static_cast<UINT>(m_nPoints), TRUE);
}

BOOL CNewGameOptionsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CBackGammonGame* game = m_pGame;
  const BOOL doubling = game != nullptr && game->m_bDoublingEnabled;
  CheckDlgButton(kDoublingId, doubling ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kCrawfordId, game != nullptr && game->m_bCrawfordRule ? BST_CHECKED : BST_UNCHECKED);
  CWnd* crawford = GetDlgItem(kCrawfordId);
  CWnd* automatic = GetDlgItem(kAutomaticDoublingId);
  // This must be settled before the match part below, whose match branch leaves the Crawford box
  // enabled or disabled as it finds it.
  if (!doubling && crawford != nullptr) crawford->EnableWindow(FALSE);
  CheckDlgButton(kAutomaticDoublingId, game != nullptr && game->m_bAutomaticDoubling ? BST_CHECKED : BST_UNCHECKED);
  if (automatic != nullptr) {
    if (!doubling) CheckDlgButton(kAutomaticDoublingId, BST_UNCHECKED);
    automatic->ShowWindow(doubling ? SW_SHOW : SW_HIDE);
  }
  m_bMatch = game != nullptr ? game->m_bIsPointGame : FALSE;
  m_nPoints = game != nullptr ? game->m_nTotalGamePoints : 1;
  // A single game overrides what the game object holds: the length becomes 1 and the Crawford box
  // is cleared and greyed, even if its flag was set.
  if (!m_bMatch) {
    m_nPoints = 1;
    CheckDlgButton(kMatchId, BST_UNCHECKED);
    ShowMatchControls(FALSE);
    CheckDlgButton(kCrawfordId, BST_UNCHECKED);
    if (crawford != nullptr) crawford->EnableWindow(FALSE);
  } else {
    CheckDlgButton(kMatchId, BST_CHECKED);
    ShowMatchControls(TRUE);
    CheckDlgButton(kAutomaticDoublingId, BST_UNCHECKED);
    if (automatic != nullptr) automatic->EnableWindow(FALSE);
  }
  if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(kSpinId))) {
    spin->SetBuddy(GetDlgItem(kPointsId));
    ShowPoints();
    // The position is cut to 16 signed bits, which holds the largest match length, 999. The arrows
    // count from m_nPoints, not from this position.
    spin->SetPos(static_cast<int>(static_cast<short>(m_nPoints & 0xFFFF)));
  } else {
    ShowPoints();
  }
  return TRUE;
}

void CNewGameOptionsDlg::OnDeltaposSpin(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* change = reinterpret_cast<NMUPDOWN*>(pNMHDR);
  // The change is subtracted, so an iDelta of -1 raises the length: 5 becomes 6. At 999 it stays
  // 999, and at 2 an iDelta of 1 leaves 2.
  m_nPoints = LimitMatchPoints(m_nPoints - change->iDelta);
  *pResult = 0;
  ShowPoints();
}

void CNewGameOptionsDlg::OnMatchGame() {
  m_bMatch = IsDlgButtonChecked(kMatchId) == BST_CHECKED;
  const BOOL doubling = IsDlgButtonChecked(kDoublingId) == BST_CHECKED;
  CWnd* crawford = GetDlgItem(kCrawfordId);
  CWnd* automatic = GetDlgItem(kAutomaticDoublingId);
  if (!m_bMatch) {
    ShowMatchControls(FALSE);
    // The edit is hidden by now, so its old text may stay; OnOK ignores it for a single game.
    m_nPoints = 1;
    if (doubling) {
      if (automatic != nullptr) automatic->EnableWindow(TRUE);
      CheckDlgButton(kCrawfordId, BST_UNCHECKED);
      if (crawford != nullptr) crawford->EnableWindow(FALSE);
    }
  } else {
    ShowMatchControls(TRUE);
    // A match switched on starts at 2 points; a length chosen before it was switched off is not
    // brought back. The edit may still show that length, hence ShowPoints.
    m_nPoints = kMinPoints;
    ShowPoints();
    CheckDlgButton(kAutomaticDoublingId, BST_UNCHECKED);
    if (automatic != nullptr) automatic->EnableWindow(FALSE);
    if (doubling) {
      CheckDlgButton(kCrawfordId, BST_CHECKED);
      if (crawford != nullptr) crawford->EnableWindow(TRUE);
    }
  }
}

void CNewGameOptionsDlg::OnDoubling() {
  CWnd* crawford = GetDlgItem(kCrawfordId);
  CWnd* automatic = GetDlgItem(kAutomaticDoublingId);
  // Without doubling neither rule can apply, so both boxes are cleared as well as greyed: OnOK
  // reads the check marks and does not look at whether a box is enabled.
  if (IsDlgButtonChecked(kDoublingId) != BST_CHECKED) {
    CheckDlgButton(kCrawfordId, BST_UNCHECKED);
    CheckDlgButton(kAutomaticDoublingId, BST_UNCHECKED);
    if (crawford != nullptr) crawford->EnableWindow(FALSE);
    if (automatic != nullptr) automatic->EnableWindow(FALSE);
  } else if (m_bMatch) {
    CheckDlgButton(kCrawfordId, BST_CHECKED);
    if (crawford != nullptr) crawford->EnableWindow(TRUE);
  } else if (automatic != nullptr) {
    // Only enabled: a box hidden at the opening stays hidden.
    automatic->EnableWindow(TRUE);
  }
}

void CNewGameOptionsDlg::OnOK() {
  CString text;
  GetDlgItemText(kPointsId, text);
  if (CBackGammonGame* game = m_pGame) {
    game->m_bAutomaticDoubling = IsDlgButtonChecked(kAutomaticDoublingId) == BST_CHECKED;
    game->m_bDoublingEnabled = IsDlgButtonChecked(kDoublingId) == BST_CHECKED;
    game->m_bCrawfordRule = IsDlgButtonChecked(kCrawfordId) == BST_CHECKED;
  }
  // The leading digits of the edit (none give 0); a long number stays large.
  m_nPoints = crt::LeadingInt(text.GetString());
  // The length is limited here too, since typed text has not passed through the spin handler: an
  // empty edit gives 0 and so 2, and 1500 gives 999.
  m_nPoints = m_bMatch ? LimitMatchPoints(m_nPoints) : 1;
  if (CBackGammonGame* game = m_pGame) {
    game->m_bIsPointGame = m_bMatch;
    game->m_nTotalGamePoints = m_nPoints;
  }
  CDialog::OnOK();
}
