// The Sound Settings command of the sound manager.
#include "sound/sound_manager.h"
#include "sound/sound_settings_dlg.h"

void CSoundManager::DoSoundSettings() {
  CSoundSettingsDlg dialog(nullptr);
  const BYTE stoneOn = m_bStoneOn;
  const int stoneVolume = GetStoneVolume();
  const int musicVolume = GetMusicVolume();
  const int track = GetTrack();
  dialog.m_pSoundManager = this;
  if (dialog.DoModal() == IDOK) return;
  // Cancel, the close box, or a dialog that could not start: the dialog
  // applied every change at once, so each is undone (a rescan stays).
  m_bStoneOn = stoneOn;
  SetStoneVolume(stoneVolume);
  SetMusicVolume(musicVolume);
  if (GetTrack() != track) SelectTrack(track);
}
