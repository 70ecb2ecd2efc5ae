/*
 * Passes control messages on to the sound manager and copies the manager's state back into the
 * controls. m_pSoundManager must be set before the dialog runs, since OnInitDialog uses it without
 * a test. OnInitDialog loads the switch and both volumes into members and fills the list; from
 * then on each handler reads its control and hands the value on. A list row number is used as the
 * manager's track number, so both lists must keep the same order.
 */
#include "sound/sound_settings_dlg.h"

#include "sound/sound_manager.h"
#include "sound/sound_text.h"

namespace {

// Slider positions go to the manager as volumes without conversion, so this range also limits what
// the dialog can set: -50 is the quiet end, 0 the loud one.
constexpr int kSliderMin = -50;
constexpr int kSliderMax = 0;

// The text a music file is listed under: the title after "NAME=" in its path
// without the extension's four characters, else "Background Music <position>".
CString TrackTitle(const CString& path, int position) {
  const int at = path.Find("NAME=");
  if (at < 0) {
    CString title;
    title.Format(sound_text::Text(sound_text::kTrackTitle).GetString(), position);
    return title;
  }
  // The 9 is the 5 characters of "NAME=" plus the 4 of the extension. For "BGM1NAME=Rain.wav", at
  // is 4 and the length 17, so count is 4 and Mid(9, 4) gives "Rain".
  const int count = path.GetLength() - at - 9;
  return count > 0 ? path.Mid(at + 5, count) : CString();
}

}  // namespace

CSoundSettingsDlg::CSoundSettingsDlg(CWnd* pParent) : CDialog(kTemplateId, pParent) {
  AddCommandHandler(kOnCheckId, &CSoundSettingsDlg::OnStoneOnOff);
  AddControlHandler(kTrackListId, LBN_SELCHANGE, &CSoundSettingsDlg::OnSelchangeTrackList);
}

CSoundSettingsDlg::~CSoundSettingsDlg() = default;

void CSoundSettingsDlg::CreateControls(QDialog* dialog) {
  static const DialogItem kItems[] = {
      {DialogItemKind::GroupBox, IDC_STATIC, "Background Music", 7, 7, 139, 104},
      {DialogItemKind::ListBox, kTrackListId, "", 14, 19, 125, 57, WS_VSCROLL | WS_BORDER | WS_TABSTOP},
      {DialogItemKind::Static, kMusicLabelId, "", 65, 80, 23, 9, 0, true},
      {DialogItemKind::Trackbar, kMusicSliderId, "Slider1", 12, 91, 132, 17, TBS_NOTICKS | WS_TABSTOP},
      {DialogItemKind::GroupBox, IDC_STATIC, "Sound Effects", 7, 117, 139, 59},
      {DialogItemKind::Static, kEffectsLabelId, "", 65, 124, 32, 9, 0, true},
      {DialogItemKind::Trackbar, kEffectsSliderId, "Slider1", 12, 139, 132, 16, TBS_NOTICKS | WS_TABSTOP},
      {DialogItemKind::CheckBox, kOnCheckId, "&On", 18, 158, 68, 11, WS_TABSTOP},
      {DialogItemKind::PushButton, IDOK, "OK", 155, 7, 50, 14, BS_DEFPUSHBUTTON},
      {DialogItemKind::PushButton, IDCANCEL, "Cancel", 155, 26, 50, 14},
      {DialogItemKind::Static, IDC_STATIC, "Quiet", 18, 130, 29, 8},
      {DialogItemKind::Static, IDC_STATIC, "Loud", 113, 128, 26, 8, SS_RIGHT},
      {DialogItemKind::Static, IDC_STATIC, "Quiet", 18, 82, 29, 8},
      {DialogItemKind::Static, IDC_STATIC, "Loud", 113, 82, 26, 8, SS_RIGHT},
  };
  CreateFromTemplate(dialog, {"Sound Settings", 212, 183, kItems});
}

void CSoundSettingsDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, kMusicLabelId, m_musicLabel);
  DDX_Control(pDX, kMusicSliderId, m_musicSlider);
  DDX_Control(pDX, kTrackListId, m_trackListBox);
  DDX_Control(pDX, kEffectsLabelId, m_effectsLabel);
  DDX_Control(pDX, kEffectsSliderId, m_effectsSlider);
  DDX_Control(pDX, kOnCheckId, m_onCheck);
  DDX_Check(pDX, kOnCheckId, m_bOn);
  DDX_Slider(pDX, kEffectsSliderId, m_nEffectsVolume);
  DDX_Slider(pDX, kMusicSliderId, m_nMusicVolume);
}

BOOL CSoundSettingsDlg::OnInitDialog() {
  CDialog::OnInitDialog();  // binds the control objects
  // Also 0 when no checker sound is loaded, whatever the switch says.
  m_bOn = m_pSoundManager->IsStoneOn() ? 1 : 0;
  m_effectsSlider.SetRange(kSliderMin, kSliderMax, TRUE);
  m_nEffectsVolume = m_pSoundManager->GetStoneVolume();
  m_musicSlider.SetRange(kSliderMin, kSliderMax, TRUE);
  m_nMusicVolume = m_pSoundManager->GetMusicVolume();
  const BOOL loaded = m_pSoundManager->IsStoneLoaded();
  m_onCheck.EnableWindow(loaded);
  m_effectsSlider.EnableWindow(loaded);
  m_effectsLabel.EnableWindow(loaded);
  FillTrackList();
  // Comes after both SetRange calls: a slider holds its position within its range, so a volume of
  // -20 needs the negative range first.
  UpdateData(FALSE);
  return TRUE;
}

void CSoundSettingsDlg::FillTrackList() {
  const int n = m_pSoundManager->GetTrackCount();
  m_trackListBox.ResetContent();
  for (int i = 0; i < n; ++i) {
    if (n == 2 && i == 1) {
      // No music file anywhere: ask for the disc instead of offering "Random".
      m_trackListBox.AddString(sound_text::Text(sound_text::kInsertCd));
      break;
    }
    const CString& entry = m_pSoundManager->GetTrackEntry(i);
    // The first and last entries are shown as they are; those between are paths. Their numbers
    // start at 1 because row 0 is "No Music".
    m_trackListBox.AddString(i == 0 || i == n - 1 ? entry : TrackTitle(entry, i));
  }
  const int track = m_pSoundManager->GetTrack();
  m_trackListBox.SetCurSel(track);
  // The count includes the two fixed entries, so there is a music file only from 3 up.
  const BOOL music = track > 0 && n > 2;
  m_musicSlider.EnableWindow(music);
  m_musicLabel.EnableWindow(music);
}

void CSoundSettingsDlg::OnStoneOnOff() {
  // This refreshes both volume members as well, so the UpdateData(FALSE) below leaves the sliders
  // where they stand.
  UpdateData(TRUE);
  if (m_bOn == 1) {
    m_effectsSlider.EnableWindow(TRUE);
    m_effectsLabel.EnableWindow(TRUE);
    m_pSoundManager->StoneOn();
  } else {
    m_effectsSlider.EnableWindow(FALSE);
    m_effectsLabel.EnableWindow(FALSE);
    m_pSoundManager->StoneOff();
  }
  UpdateData(FALSE);
}

void CSoundSettingsDlg::OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) {
  // Both sliders report here and are told apart by window handle. The null tests keep a message
  // without a scroll bar from matching a slider that has no window.
  const HWND from = pScrollBar != nullptr ? pScrollBar->m_hWnd : nullptr;
  if (from != nullptr && from == m_effectsSlider.m_hWnd) {
    UpdateData(TRUE);
    m_pSoundManager->SetStoneVolume(m_nEffectsVolume);
    m_pSoundManager->PlayStone();
  } else if (from != nullptr && from == m_musicSlider.m_hWnd) {
    UpdateData(TRUE);
    m_pSoundManager->SetMusicVolume(m_nMusicVolume);
  }
  CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CSoundSettingsDlg::OnSelchangeTrackList() {
  const int n = m_pSoundManager->GetTrackCount();
  m_pSoundManager->SelectTrack(m_trackListBox.GetCurSel());
  const int sel = m_trackListBox.GetCurSel();
  if (sel >= 1 && n >= 3) {
    m_musicSlider.EnableWindow(TRUE);
    m_musicLabel.EnableWindow(TRUE);
    return;
  }
  m_musicSlider.EnableWindow(FALSE);
  m_musicLabel.EnableWindow(FALSE);
  // "No Music" or the disc line: the drives are searched again, so a disc put
  // in meanwhile is found.
  m_pSoundManager->RescanMusic();
  FillTrackList();
  // FillTrackList has selected the manager's track; this puts the user's row back.
  m_trackListBox.SetCurSel(sel);
}
