#pragma once
// The game's one object for sound: the two dice sounds and the checker sound,
// the background music with its track list and its "Random" choice, and the
// four sound settings ("Sound Settings " under the family profile). It lives
// in the document and is used on the user-interface thread only.
//
// The application's part: construct it with the application (CSoundHost),
// call Init with the main window once that exists, and let the main window
// hand WM_MUSICNOTIFY to OnMusicNotify and its activation to ResumeMusic /
// PauseMusic. The game plays through PlayDie1, PlayDie2 and PlayStone.
#include <vector>

#include "platform/afx/cstring.h"
#include "platform/core/win_handles.h"
#include "sound/sound_files.h"
#include "sound/sound_host.h"
#include "sound/vux_sound.h"

class CSoundManager {
 public:
  // host may be null (no profile switching, no wait cursor). places says where
  // the files are looked for. wrapper replaces the own sound wrapper (tests).
  explicit CSoundManager(CSoundHost* host = nullptr, SoundPlaces places = {}, CVuxSound* wrapper = nullptr);
  virtual ~CSoundManager();
  CSoundManager(const CSoundManager&) = delete;
  CSoundManager& operator=(const CSoundManager&) = delete;

  // Starts the device, loads the three sounds and starts the music. FALSE, and
  // silence from then on, without a device; a second call changes nothing.
  BOOL Init(HWND hWnd);

  void PlayStone();
  void PlayDie1();
  void PlayDie2();

  BOOL IsStoneLoaded() const { return m_nStoneId != -1; }
  void StoneOn() { m_bStoneOn = 1; }
  void StoneOff() { m_bStoneOn = 0; }
  BOOL IsStoneOn() const { return IsStoneLoaded() && m_bStoneOn == 1; }
  int GetStoneVolume();
  void SetStoneVolume(int volume);
  int GetMusicVolume() const { return m_nMusicVolume; }
  void SetMusicVolume(int volume);

  int GetTrack() const { return m_nTrack; }
  void SelectTrack(int track);
  void StartTrack();
  void RestartTrack();
  // The main window's WM_MUSICNOTIFY (wParam: the slot freed). A notice about
  // any stream but the one that just ended is stale and changes nothing.
  void OnMusicNotify(WPARAM slot);
  void PauseMusic();
  void ResumeMusic();

  void ScanMusicFiles();
  void RescanMusic();
  BOOL IsTrackListed(const CString& path) const;

  void LoadSettings();
  void SaveSettings();

  // The Sound Settings command: the dialog, every change applied at once and
  // undone unless it ends with OK.
  void DoSoundSettings();

  // The track list: "No Music", the music files, "Random".
  int GetTrackCount() const { return static_cast<int>(m_trackList.size()); }
  const CString& GetTrackEntry(int index) const { return m_trackList[static_cast<std::size_t>(index)]; }

  int GetMusicId() const { return m_nMusicId; }
  int GetStoneId() const { return m_nStoneId; }
  int GetDie1Id() const { return m_nDie1Id; }
  int GetDie2Id() const { return m_nDie2Id; }
  CVuxSound& Sound() { return *m_pSound; }

  static constexpr int kMaxSounds = 10;
  static constexpr int kDefaultTrack = 4;

 private:
  void Nap(int ms) const;

  CSoundHost* m_pHost;
  SoundPlaces m_places;
  std::vector<CString> m_trackList;
  CVuxSound m_sound;
  CVuxSound* m_pSound;
  int m_nTrack = kDefaultTrack;
  int m_nMusicId = -1;
  HWND m_hNotifyWnd = nullptr;
  int m_nMusicVolume = 0;
  int m_nStoneId = -1;
  BYTE m_bStoneOn = 1;
  int m_nStoneVolume = 0;
  int m_nDie1Id = -1;
  int m_nDie2Id = -1;

 public:
  // Pauses at start-up between the loads (the program's own rhythm); tests set 0.
  int m_nLoadPauseMs = 50;
};
