#include "sound/sound_settings_dlg.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>

#include "platform/afx/dialog_units.h"
#include "platform/wnd/window_handle.h"
#include "sound/sound_manager.h"
#include "sound/sound_text.h"

namespace {

constexpr int kSliderMin = -50;
constexpr int kSliderMax = 0;

// Controls carry their id as their name, so they can be found from outside.
template <typename W>
W* Named(W* w, int id) {
  w->setObjectName(QString::number(id));
  return w;
}

void Place(QWidget* dialog, QWidget* w, int x, int y, int cx, int cy) {
  RECT r{x, y, x + cx, y + cy};
  MapDialogRect(dialog, &r);
  w->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// The text a music file is listed under: the title after "NAME=" in its path
// without the extension's four characters, else "Background Music <position>".
CString TrackTitle(const CString& path, int position) {
  const int at = path.Find("NAME=");
  if (at < 0) {
    CString title;
    title.Format(sound_text::Text(sound_text::kTrackTitle).GetString(), position);
    return title;
  }
  const int count = path.GetLength() - at - 9;
  return count > 0 ? path.Mid(at + 5, count) : CString();
}

}  // namespace

CSoundSettingsDlg::CSoundSettingsDlg(CWnd* pParent) : CDialog(kTemplateId, pParent) {}

CSoundSettingsDlg::~CSoundSettingsDlg() = default;

void CSoundSettingsDlg::CreateControls(QDialog* dialog) {
  dialog->setWindowTitle(QStringLiteral("Sound Settings"));
  dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  dialog->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
  RECT size{0, 0, 212, 183};
  MapDialogRect(dialog, &size);
  dialog->setFixedSize(size.right, size.bottom);

  auto* music = new QGroupBox(QStringLiteral("Background Music"), dialog);
  Place(dialog, music, 7, 7, 139, 104);
  auto* list = Named(new QListWidget(dialog), kTrackListId);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Place(dialog, list, 14, 19, 125, 57);
  AddControl(kTrackListId, list);
  auto* musicLabel = Named(new QLabel(dialog), kMusicLabelId);
  Place(dialog, musicLabel, 65, 80, 23, 9);
  musicLabel->hide();
  AddControl(kMusicLabelId, musicLabel);
  auto slider = [dialog](int y, int height) {
    auto* s = new QSlider(Qt::Horizontal, dialog);
    s->setTickPosition(QSlider::NoTicks);
    s->setFocusPolicy(Qt::StrongFocus);
    Place(dialog, s, 12, y, 132, height);
    return s;
  };
  AddControl(kMusicSliderId, Named(slider(91, 17), kMusicSliderId));

  auto* effects = new QGroupBox(QStringLiteral("Sound Effects"), dialog);
  Place(dialog, effects, 7, 117, 139, 59);
  auto* effectsLabel = Named(new QLabel(dialog), kEffectsLabelId);
  Place(dialog, effectsLabel, 65, 124, 32, 9);
  effectsLabel->hide();
  AddControl(kEffectsLabelId, effectsLabel);
  AddControl(kEffectsSliderId, Named(slider(139, 16), kEffectsSliderId));
  auto* on = Named(new QCheckBox(QStringLiteral("&On"), dialog), kOnCheckId);
  Place(dialog, on, 18, 158, 68, 11);
  AddControl(kOnCheckId, on);

  auto* ok = Named(new QPushButton(QStringLiteral("OK"), dialog), IDOK);
  ok->setDefault(true);
  Place(dialog, ok, 155, 7, 50, 14);
  AddControl(IDOK, ok);
  auto* cancel = Named(new QPushButton(QStringLiteral("Cancel"), dialog), IDCANCEL);
  Place(dialog, cancel, 155, 26, 50, 14);
  AddControl(IDCANCEL, cancel);

  auto text = [dialog](const char* s, int x, int y, int cx, int cy, Qt::Alignment align) {
    auto* label = new QLabel(QString::fromUtf8(s), dialog);
    label->setAlignment(align | Qt::AlignTop);
    Place(dialog, label, x, y, cx, cy);
  };
  text("Quiet", 18, 130, 29, 8, Qt::AlignLeft);
  text("Loud", 113, 128, 26, 8, Qt::AlignRight);
  text("Quiet", 18, 82, 29, 8, Qt::AlignLeft);
  text("Loud", 113, 82, 26, 8, Qt::AlignRight);
  // Tab order as the template lists the controls.
  QWidget::setTabOrder(list, GetDlgItem(kMusicSliderId)->GetWidget());
  QWidget::setTabOrder(GetDlgItem(kMusicSliderId)->GetWidget(), GetDlgItem(kEffectsSliderId)->GetWidget());
  QWidget::setTabOrder(GetDlgItem(kEffectsSliderId)->GetWidget(), on);
  QWidget::setTabOrder(on, ok);
  QWidget::setTabOrder(ok, cancel);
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
  CDialog::OnInitDialog();
  // As the framework's own OnInitDialog does: binds the control objects.
  UpdateData(FALSE);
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
    m_trackListBox.AddString(i == 0 || i == n - 1 ? entry : TrackTitle(entry, i));
  }
  const int track = m_pSoundManager->GetTrack();
  m_trackListBox.SetCurSel(track);
  const BOOL music = track > 0 && n > 2;
  m_musicSlider.EnableWindow(music);
  m_musicLabel.EnableWindow(music);
}

void CSoundSettingsDlg::OnStoneOnOff() {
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

void CSoundSettingsDlg::OnHScroll(UINT, UINT, CWnd* pScrollBar) {
  const HWND from = pScrollBar != nullptr ? pScrollBar->m_hWnd : nullptr;
  if (from != nullptr && from == m_effectsSlider.m_hWnd) {
    UpdateData(TRUE);
    m_pSoundManager->SetStoneVolume(m_nEffectsVolume);
    m_pSoundManager->PlayStone();
  } else if (from != nullptr && from == m_musicSlider.m_hWnd) {
    UpdateData(TRUE);
    m_pSoundManager->SetMusicVolume(m_nMusicVolume);
  }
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
  m_trackListBox.SetCurSel(sel);
}

BOOL CSoundSettingsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kOnCheckId && HIWORD(wParam) == BN_CLICKED) {
    OnStoneOnOff();
    return TRUE;
  }
  if (LOWORD(wParam) == kTrackListId && HIWORD(wParam) == LBN_SELCHANGE) {
    OnSelchangeTrackList();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

LRESULT CSoundSettingsDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_HSCROLL) {
    CWnd scrollBar;
    scrollBar.m_hWnd = reinterpret_cast<HWND>(lParam);
    OnHScroll(LOWORD(wParam), HIWORD(wParam), &scrollBar);
    scrollBar.m_hWnd = nullptr;
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
