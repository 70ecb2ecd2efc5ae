#pragma once
// The modal "Sound Settings" dialog: the music track, the music volume, the
// effects volume and the effects switch. Every change goes to the sound
// manager at once, so it is heard while the dialog is open; the manager's
// DoSoundSettings undoes them unless the dialog ends with OK.
#include "platform/afx/data_exchange.h"
#include "platform/afx/dialog.h"

class CSoundManager;

class CSoundSettingsDlg : public CDialog {
 public:
  explicit CSoundSettingsDlg(CWnd* pParent = nullptr);
  ~CSoundSettingsDlg() override;

  CSoundManager* m_pSoundManager = nullptr;
  CStatic m_musicLabel;
  CSliderCtrl m_musicSlider;
  CListBox m_trackListBox;
  CStatic m_effectsLabel;
  CSliderCtrl m_effectsSlider;
  CButton m_onCheck;
  int m_bOn = 0;
  int m_nEffectsVolume = 0;
  int m_nMusicVolume = 0;

  static constexpr UINT kTemplateId = 280;
  static constexpr int kTrackListId = 1019;
  static constexpr int kMusicSliderId = 1022;
  static constexpr int kEffectsSliderId = 1023;
  static constexpr int kOnCheckId = 1026;
  static constexpr int kMusicLabelId = 1027;
  static constexpr int kEffectsLabelId = 1028;

  void FillTrackList();
  void OnStoneOnOff();
  void OnSelchangeTrackList();
  void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) override;

 protected:
  void CreateControls(QDialog* dialog) override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
};
