/*
 * Turns the caller's two player kinds into combo box positions when the dialog opens, and back
 * into kinds on OK. In between, a change in either box goes through ApplyKindRule, which keeps at
 * least one side human and greys the level buttons when no computer plays. Level and game mode are
 * kept in the shared game object; if that is null, OK stores just the two kinds.
 */
#include "app/new_game_dlg.h"

#include "app/backgammon_doc.h"
#include "app/new_game_options_dlg.h"

namespace {

// The kinds' places in the combo boxes: Human, then Computer.
constexpr int kHumanIndex = 0;
constexpr int kComputerIndex = 1;

// Position and kind differ by a constant, so these two undo each other; the kinds must be numbered
// in the order of the boxes' entries.
int KindAt(int index) { return index - kHumanIndex + kHumanPlayer; }
int IndexOf(int kind) { return kind - kHumanPlayer + kHumanIndex; }

int Selection(const CWnd* dlg, int id) {
  const auto* box = dynamic_cast<const CComboBox*>(dlg->GetDlgItem(id));
  return box != nullptr ? box->GetCurSel() : CB_ERR;
}

void Select(CWnd* dlg, int id, int index) {
  if (auto* box = dynamic_cast<CComboBox*>(dlg->GetDlgItem(id))) box->SetCurSel(index);
}

}  // namespace

CNewGameDlg::CNewGameDlg(CWnd* pParent) : CDialog(kTemplateId, pParent), m_pGame(DocumentGame()) {
  // Choosing an entry and closing the list run the same handler. A second run changes nothing, as
  // after the first at most one box says Computer.
  AddControlHandler(kBlackId, CBN_SELCHANGE, &CNewGameDlg::OnSelchangeBlack);
  AddControlHandler(kBlackId, CBN_CLOSEUP, &CNewGameDlg::OnSelchangeBlack);
  AddControlHandler(kWhiteId, CBN_SELCHANGE, &CNewGameDlg::OnSelchangeWhite);
  AddControlHandler(kWhiteId, CBN_CLOSEUP, &CNewGameDlg::OnSelchangeWhite);
  AddCommandHandler(kOptionsId, &CNewGameDlg::OnOptions);
}

void CNewGameDlg::CreateControls(QDialog* dialog) {
  // The level buttons' ids must run without a gap: a level is the id less kFirstLevelId, so level
  // 2 is id 2046, labelled 3.
  static const DialogItem kItems[] = {
      {DialogItemKind::Static, IDC_STATIC, "&Black", 7, 9, 28, 8},
      {DialogItemKind::ComboBox, kBlackId, "Human\nComputer", 38, 7, 70, 40, WS_TABSTOP},
      {DialogItemKind::Static, IDC_STATIC, "&White", 7, 27, 28, 8},
      {DialogItemKind::ComboBox, kWhiteId, "Human\nComputer", 38, 25, 70, 40, WS_TABSTOP},
      {DialogItemKind::GroupBox, IDC_STATIC, "Level", 7, 44, 116, 28},
      {DialogItemKind::RadioButton, kFirstLevelId, "1", 14, 56, 19, 10, WS_GROUP | WS_TABSTOP},
      {DialogItemKind::RadioButton, kFirstLevelId + 1, "2", 36, 56, 19, 10},
      {DialogItemKind::RadioButton, kFirstLevelId + 2, "3", 58, 56, 19, 10},
      {DialogItemKind::RadioButton, kFirstLevelId + 3, "4", 80, 56, 19, 10},
      {DialogItemKind::RadioButton, kLastLevelId, "5", 102, 56, 19, 10},
      {DialogItemKind::PushButton, IDOK, "OK", 131, 7, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
      {DialogItemKind::PushButton, IDCANCEL, "Cancel", 131, 24, 50, 14, WS_TABSTOP},
      {DialogItemKind::PushButton, kOptionsId, "&Options", 131, 58, 50, 14, WS_TABSTOP},
  };
  CreateFromTemplate(dialog, {"New Game", 188, 79, kItems});
}

BOOL CNewGameDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // A level the buttons cannot show checks none.
  const int level = m_pGame != nullptr ? m_pGame->m_nComputerLevel : 0;
  if (level >= 0 && level <= kLastLevelId - kFirstLevelId) {
    CheckRadioButton(kFirstLevelId, kLastLevelId, kFirstLevelId + level);
  }
  Select(this, kBlackId, IndexOf(m_nBlack));
  Select(this, kWhiteId, IndexOf(m_nWhite));
  // Naming White as the changed box means that, if both kinds came in as Computer, Black is the
  // one turned to Human.
  ApplyKindRule(kWhiteId);
  return TRUE;
}

void CNewGameDlg::ApplyKindRule(int changedId) {
  const int black = Selection(this, kBlackId);
  const int white = Selection(this, kWhiteId);
  if (black == kComputerIndex && white == kComputerIndex) {
    Select(this, changedId == kBlackId ? kWhiteId : kBlackId, kHumanIndex);
  }
  // Read again, since the rule above may just have turned a box to Human.
  EnableLevels(Selection(this, kBlackId) == kComputerIndex || Selection(this, kWhiteId) == kComputerIndex);
}

void CNewGameDlg::OnSelchangeBlack() { ApplyKindRule(kBlackId); }
void CNewGameDlg::OnSelchangeWhite() { ApplyKindRule(kWhiteId); }

void CNewGameDlg::EnableLevels(BOOL bEnable) {
  for (int id = kFirstLevelId; id <= kLastLevelId; ++id) {
    if (CWnd* button = GetDlgItem(id)) button->EnableWindow(bEnable);
  }
}

void CNewGameDlg::OnOptions() {
  CNewGameOptionsDlg options(this);
  // Replaces the game taken in the constructor, so that both dialogs work on the same one.
  options.m_pGame = m_pGame;
  options.DoModal();
}

void CNewGameDlg::OnOK() {
  m_nBlack = KindAt(Selection(this, kBlackId));
  m_nWhite = KindAt(Selection(this, kWhiteId));
  if (m_nBlack == kComputerPlayer && m_nWhite == kComputerPlayer) {
    m_nWhite = kHumanPlayer;
    Select(this, kWhiteId, kHumanIndex);
  }
  if (m_pGame != nullptr) {
    m_pGame->m_match.m_nGameMode =
        m_nBlack == kHumanPlayer && m_nWhite == kHumanPlayer ? kTwoHumans : kHumanAgainstComputer;
    m_pGame->m_engine[1].type = kMixedEngine;
    m_pGame->m_engine[2].type = kMixedEngine;
    // With no button checked, the game keeps its level.
    for (int id = kFirstLevelId; id <= kLastLevelId; ++id) {
      if (IsDlgButtonChecked(id) == BST_CHECKED) {
        m_pGame->m_nComputerLevel = id - kFirstLevelId;
        break;
      }
    }
  }
  CDialog::OnOK();
}
