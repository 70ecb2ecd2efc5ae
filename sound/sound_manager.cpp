#include "sound/sound_manager.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/afx/win_app.h"
#include "platform/crt/crt.h"
#include "sound/sound_text.h"

namespace {

constexpr int kVolumeMin = -100;
constexpr int kVolumeMax = 0;

int ReadSetting(UINT entry, int defaultValue) {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return defaultValue;
  return static_cast<int>(app->GetProfileInt(sound_text::Text(sound_text::kSection), sound_text::Text(entry), defaultValue));
}

void WriteSetting(UINT entry, int value) {
  if (CWinApp* app = AfxGetApp()) app->WriteProfileInt(sound_text::Text(sound_text::kSection), sound_text::Text(entry), value);
}

// The part of a path from its last separator on.
CString FileNamePart(const CString& path) {
  const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
  return slash < 0 ? path : path.Mid(slash);
}

}  // namespace

CSoundManager::CSoundManager(CSoundHost* host, SoundPlaces places, CVuxSound* wrapper)
    : m_pHost(host), m_places(std::move(places)), m_pSound(wrapper != nullptr ? wrapper : &m_sound) {
  LoadSettings();
  m_trackList.push_back(sound_text::Text(sound_text::kNoMusic));
  ScanMusicFiles();
  m_trackList.push_back(sound_text::Text(sound_text::kRandom));
}

CSoundManager::~CSoundManager() {
  SaveSettings();
  // The wrapper's own end stops everything, the music with a fade, and lets
  // the device go; a wrapper put in from outside is stopped here.
  if (m_pSound != &m_sound) m_pSound->StopAll();
  m_trackList.clear();
}

void CSoundManager::Nap(int ms) const {
  if (ms > 0 && m_nLoadPauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

BOOL CSoundManager::Init(HWND hWnd) {
  if (!m_pSound->Init(hWnd, kMaxSounds)) return FALSE;
  m_hNotifyWnd = hWnd;
  auto load = [this](UINT name) {
    const std::filesystem::path file = FindSoundFile(m_places, sound_text::Text(name).GetString());
    const int id = file.empty() ? -1 : m_pSound->LoadSound(file.c_str());
    Nap(m_nLoadPauseMs);
    return id;
  };
  m_nDie1Id = load(sound_text::kDie1File);
  m_nDie2Id = load(sound_text::kDie2File);
  m_nStoneId = load(sound_text::kStoneFile);
  SetStoneVolume(m_nStoneVolume);
  Nap(m_nLoadPauseMs);
  RescanMusic();
  SelectTrack(m_nTrack);
  return TRUE;
}

void CSoundManager::PlayStone() {
  if (m_nStoneId != -1 && m_bStoneOn == 1) m_pSound->Play(m_nStoneId, FALSE);
}

void CSoundManager::PlayDie1() {
  if (m_nStoneId != -1 && m_bStoneOn == 1 && m_nDie1Id != -1) m_pSound->Play(m_nDie1Id, FALSE);
}

void CSoundManager::PlayDie2() {
  if (m_nStoneId != -1 && m_bStoneOn == 1 && m_nDie2Id != -1) m_pSound->Play(m_nDie2Id, FALSE);
}

int CSoundManager::GetStoneVolume() {
  if (m_nStoneId == -1) return 0;
  return m_pSound->GetVolume(m_nStoneId, kVolumeMin, kVolumeMax);
}

void CSoundManager::SetStoneVolume(int volume) {
  if (m_nStoneId == -1) return;
  m_pSound->SetVolume(m_nStoneId, volume, kVolumeMin, kVolumeMax);
  if (m_nDie1Id != -1) m_pSound->SetVolume(m_nDie1Id, volume, kVolumeMin, kVolumeMax);
  if (m_nDie2Id != -1) m_pSound->SetVolume(m_nDie2Id, volume, kVolumeMin, kVolumeMax);
}

void CSoundManager::SetMusicVolume(int volume) {
  m_nMusicVolume = volume;
  if (m_nMusicId != -1) m_pSound->SetVolume(m_nMusicId, volume, kVolumeMin, kVolumeMax);
}

void CSoundManager::SelectTrack(int track) {
  m_nTrack = track;
  if (m_nMusicId == -1) {
    StartTrack();
    return;
  }
  if (m_pSound->Stop(m_nMusicId)) {
    // Faded out and freed: the new track starts when the notification comes back.
    m_nMusicId = -1;
    return;
  }
  // Still in use means the stop did not happen (the lock was busy): the old
  // track plays on, still ours, and its end starts the track selected now.
  if (m_pSound->IsValidId(m_nMusicId)) return;
  StartTrack();
}

void CSoundManager::StartTrack() {
  m_nMusicId = -1;
  int track = m_nTrack;
  const int count = GetTrackCount();
  if (track <= 0) return;
  if (track >= count - 1) {
    if (count <= 2) return;
    track = crt::rand() % (count - 2) + 1;
  }
  const int id = m_pSound->LoadStream(GetTrackEntry(track), m_hNotifyWnd, WM_MUSICNOTIFY);
  m_nMusicId = id;
  if (id != -1) {
    SetMusicVolume(m_nMusicVolume);
    m_pSound->Play(id, FALSE);
  }
}

void CSoundManager::RestartTrack() { SelectTrack(m_nTrack); }

void CSoundManager::OnMusicNotify(WPARAM slot) {
  const int freed = static_cast<int>(slot);
  // A stream that ended has left its slot free; a slot in use again, or a
  // current stream in another slot, means the notice is about one already
  // replaced (the user chose a track meanwhile).
  if (m_pSound->IsValidId(freed)) return;
  if (m_nMusicId != -1 && m_nMusicId != freed) return;
  RestartTrack();
}

void CSoundManager::PauseMusic() {
  if (m_nMusicId != -1) m_pSound->Pause(m_nMusicId);
}

void CSoundManager::ResumeMusic() {
  if (m_nMusicId != -1) m_pSound->Resume(m_nMusicId);
}

BOOL CSoundManager::IsTrackListed(const CString& path) const {
  const CString name = FileNamePart(path);
  for (const CString& entry : m_trackList) {
    if (FileNamePart(entry) == name) return TRUE;
  }
  return FALSE;
}

void CSoundManager::ScanMusicFiles() {
  if (m_pHost != nullptr) m_pHost->BeginWaitCursor();
  for (const auto& file : FindSoundFiles(m_places, sound_text::Text(sound_text::kMusicPattern).GetString())) {
    m_trackList.emplace_back(file.string());
  }
  // Discs are searched where they are mounted; the working directory stays.
  for (const auto& mount : OpticalMounts(m_places.mountTable)) {
    for (const auto& file : FindFilesBelow(mount, "data\\BGM*.WAV")) {
      const CString path(file.string());
      if (!IsTrackListed(path)) m_trackList.push_back(path);
    }
  }
  if (m_pHost != nullptr) m_pHost->EndWaitCursor();
}

void CSoundManager::RescanMusic() {
  m_trackList.clear();
  m_trackList.push_back(sound_text::Text(sound_text::kNoMusic));
  ScanMusicFiles();
  m_trackList.push_back(sound_text::Text(sound_text::kRandom));
}

void CSoundManager::LoadSettings() {
  if (m_pHost != nullptr) m_pHost->UseFamilyProfile();
  if (ReadSetting(sound_text::kStoneOnOff, 1) == 1) {
    StoneOn();
  } else {
    StoneOff();
  }
  m_nStoneVolume = ReadSetting(sound_text::kStoneVol, m_nStoneVolume);
  m_nTrack = ReadSetting(sound_text::kBgmTrack, m_nTrack);
  m_nMusicVolume = ReadSetting(sound_text::kBgmVolume, m_nMusicVolume);
  if (m_pHost != nullptr) m_pHost->UseGameProfile();
}

void CSoundManager::SaveSettings() {
  if (m_pHost != nullptr) m_pHost->UseFamilyProfile();
  if (IsStoneLoaded()) {
    WriteSetting(sound_text::kStoneOnOff, IsStoneOn() ? 1 : 0);
    WriteSetting(sound_text::kStoneVol, GetStoneVolume());
  } else {
    // Without the checker sound (no device, a missing file) the effects were
    // never heard: the user's settings go back as they were read.
    WriteSetting(sound_text::kStoneOnOff, m_bStoneOn == 1 ? 1 : 0);
    WriteSetting(sound_text::kStoneVol, m_nStoneVolume);
  }
  WriteSetting(sound_text::kBgmTrack, m_nTrack);
  WriteSetting(sound_text::kBgmVolume, m_nMusicVolume);
  if (m_pHost != nullptr) m_pHost->UseGameProfile();
}
