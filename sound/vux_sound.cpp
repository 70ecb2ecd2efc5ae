#include "sound/vux_sound.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <thread>

#include "platform/mmtimer/mmtimer.h"
#include "platform/wnd/window_procedure.h"

namespace {

constexpr LPCSTR kNeedInit = "Need a successful Init()";
constexpr LPCSTR kInvalidId = "Invalid Sound ID";
constexpr LPCSTR kMaxSounds = "Max sounds reached, increase max_sounds in call to Init()";
constexpr LPCSTR kLockBusy = "The sound lock could not be had in time";
constexpr LPCSTR kNoTimer = "The sound timer could not be started";

using Lock = std::unique_lock<std::timed_mutex>;

// Waits at most kLockWaitMs. Polled rather than try_lock_for: the lock is
// seldom held for long (a fade, 40 ms), and a timed wait on the steady clock
// is not seen by ThreadSanitizer, which then reports every unlock.
Lock TakeLock(std::timed_mutex& m) {
  Lock lock(m, std::try_to_lock);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(CVuxSound::kLockWaitMs);
  while (!lock.owns_lock() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::microseconds(500));
    lock.try_lock();
  }
  return lock;
}

}  // namespace

BOOL CSoundTimer::Start(int delay, int resolution, CVuxSound* owner, int (*callback)(CVuxSound*)) {
  m_pOwner = owner;
  m_nDelay = delay;
  m_nResolution = resolution;
  m_pfnCallback = callback;
  m_nTimerId = timeSetEvent(static_cast<UINT>(delay), static_cast<UINT>(resolution), TimerProc,
                            reinterpret_cast<DWORD_PTR>(this), TIME_PERIODIC);
  return m_nTimerId != 0;
}

void CSoundTimer::Kill() {
  if (m_nTimerId != 0) timeKillEvent(m_nTimerId);
  m_nTimerId = 0;
}

void CSoundTimer::TimerProc(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
  // The callback may end and delete this timer: nothing of it is touched after.
  const auto* timer = reinterpret_cast<const CSoundTimer*>(user);
  int (*callback)(CVuxSound*) = timer->m_pfnCallback;
  CVuxSound* owner = timer->m_pOwner;
  callback(owner);
}

CVuxSound::CVuxSound() : m_pfnNotify(&PostMessageA) {}

CVuxSound::~CVuxSound() {
  StopAll();
  // The timer's thread has finished before any slot goes.
  std::unique_ptr<CSoundTimer> timer;
  {
    std::lock_guard<std::timed_mutex> lock(m_lock);
    timer = std::move(m_pTimer);
  }
  timer.reset();
  Update();
  for (int i = 0; i < m_nMaxSounds; ++i) {
    if (m_pbInUse[i].load()) FreeSlot(i);
  }
  if (m_pPrimaryBuffer != nullptr) m_pPrimaryBuffer->Release();
  m_pPrimaryBuffer = nullptr;
  if (m_pDirectSound != nullptr) m_pDirectSound->Release();
  m_pDirectSound = nullptr;
}

BOOL CVuxSound::Init(HWND hWnd, int maxSounds) {
  if (hWnd == nullptr) {
    SetError("CVuxSound::Init() Can not accept NULL HWND");
    return FALSE;
  }
  if (m_bInit) {
    SetError("CVuxSound::Init() has already been calles and it was sucessful!");
    return FALSE;
  }
  if (maxSounds < 0) maxSounds = 0;
  LPDIRECTSOUND device = nullptr;
  if (DirectSoundCreate(nullptr, &device, nullptr) != DS_OK) {
    SetError("DirectSoundCreate FAILED");
    return FALSE;
  }
  if (device->SetCooperativeLevel(hWnd, DSSCL_EXCLUSIVE) != DS_OK) {
    device->Release();
    SetError("DirectSoundSetCoop FAILED");
    return FALSE;
  }
  m_pDirectSound = device;
  DSBUFFERDESC primary{20, DSBCAPS_PRIMARYBUFFER, 0, 0, nullptr};
  if (m_pDirectSound->CreateSoundBuffer(&primary, &m_pPrimaryBuffer, nullptr) != DS_OK) {
    m_pPrimaryBuffer = nullptr;
    SetError("Failed to create primary buffer");
  } else {
    WAVEFORMATEX format{WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 0};
    if (m_pPrimaryBuffer->SetFormat(&format) != DS_OK) SetError("Failed to set primary format");
  }
  m_nMaxSounds = maxSounds;
  m_pSounds = std::make_unique<CSoundBuffer[]>(static_cast<std::size_t>(maxSounds));
  m_pbInUse = std::make_unique<std::atomic<BYTE>[]>(static_cast<std::size_t>(maxSounds));
  m_pbAutoFree = std::make_unique<BYTE[]>(static_cast<std::size_t>(maxSounds));
  m_pbStreamed = std::make_unique<BYTE[]>(static_cast<std::size_t>(maxSounds));
  m_phNotifyWnd = std::make_unique<HWND[]>(static_cast<std::size_t>(maxSounds));
  m_pnNotifyMsg = std::make_unique<UINT[]>(static_cast<std::size_t>(maxSounds));
  for (int i = 0; i < maxSounds; ++i) {
    m_pbInUse[i].store(0);
    m_pnNotifyMsg[i] = WM_USER;
  }
  m_bInit = TRUE;
  return TRUE;
}

int CVuxSound::TakeFreeSlot(Lock& lock) {
  if (!m_bInit) {
    SetError(kNeedInit);
    return -1;
  }
  lock = TakeLock(m_lock);
  if (!lock.owns_lock()) {
    SetError(kLockBusy);
    return -1;
  }
  int id = 0;
  while (id < m_nMaxSounds && m_pbInUse[id].load()) ++id;
  if (id == m_nMaxSounds) {
    SetError(kMaxSounds);
    return -1;
  }
  return id;
}

int CVuxSound::LoadSound(LPCSTR file) { return Load(file, 0); }

int CVuxSound::Load(LPCSTR file, int resource) {
  Lock lock;
  const int id = TakeFreeSlot(lock);
  if (id < 0) return -1;
  CSoundBuffer& slot = m_pSounds[id];
  const BOOL loaded =
      file != nullptr ? slot.LoadFromFile(file, m_pDirectSound) : slot.LoadFromResource(resource, m_pDirectSound);
  if (!loaded) {
    SetError(slot.GetLastErrorText());
    return -1;
  }
  m_pbInUse[id].store(1);
  return id;
}

int CVuxSound::LoadStream(LPCSTR file, HWND hWnd, UINT message) {
  Lock lock;
  const int id = TakeFreeSlot(lock);
  if (id < 0) return -1;
  CSoundBuffer& slot = m_pSounds[id];
  if (!slot.LoadStream(file, m_pDirectSound)) {
    SetError(slot.GetLastErrorText());
    return -1;
  }
  // All of the slot's flags change under the lock, so the timer never sees a
  // half-made stream.
  m_pbAutoFree[id] = 1;
  m_pbStreamed[id] = 1;
  m_phNotifyWnd[id] = hWnd;
  m_pnNotifyMsg[id] = message;
  m_pbInUse[id].store(1);
  if (!StartTimer()) {
    // Without a timer the track could never end: it is given up at once, and
    // no notification is posted, which would only ask for it again.
    FreeSlot(id);
    SetError(kNoTimer);
    return -1;
  }
  return id;
}

template <class Op>
BOOL CVuxSound::OnSlot(int id, Op op) {
  Lock lock = TakeLock(m_lock);
  if (!lock.owns_lock()) {
    SetError(kLockBusy);
    return FALSE;
  }
  if (!ValidUnlocked(id)) return FALSE;
  if (!op(m_pSounds[id])) {
    SetError(m_pSounds[id].GetLastErrorText());
    return FALSE;
  }
  return TRUE;
}

BOOL CVuxSound::Play(int id, BOOL loop) {
  return OnSlot(id, [&](CSoundBuffer& slot) { return slot.Play(m_pbStreamed[id] ? TRUE : loop); });
}

BOOL CVuxSound::Pause(int id) {
  return OnSlot(id, [](CSoundBuffer& slot) { return slot.Stop(); });
}

BOOL CVuxSound::Resume(int id) {
  return OnSlot(id, [](CSoundBuffer& slot) { return slot.Resume(); });
}

BOOL CVuxSound::Stop(int id) {
  // A stop that cannot have the lock stops nothing and reports it: the caller keeps the id.
  if (!OnSlot(id, [](CSoundBuffer& slot) { return slot.Reset(); })) return FALSE;
  Update();
  return TRUE;
}

BOOL CVuxSound::StopAll() {
  BOOL all = TRUE;
  for (int i = 0; i < m_nMaxSounds; ++i) {
    if (m_pbInUse[i].load() && !Stop(i)) all = FALSE;
  }
  return all;
}

BOOL CVuxSound::SetVolume(int id, int value, int min, int max) {
  int volume = value;
  if (!(min == DSBVOLUME_MIN && max == DSBVOLUME_MAX)) {
    if (max == min) return FALSE;
    // A value far outside the range (a damaged setting) scales past the int
    // range: it is held at the range's ends, which the buffer clamps further.
    const double scaled = std::trunc(10000.0 / (static_cast<double>(max) - min) * value);
    volume = static_cast<int>(std::clamp(scaled, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
  }
  return OnSlot(id, [volume](CSoundBuffer& slot) { return slot.SetVolume(volume); });
}

int CVuxSound::GetVolume(int id, int min, int max) {
  Lock lock = TakeLock(m_lock);
  if (!lock.owns_lock()) {
    SetError(kLockBusy);
    return 0;
  }
  if (!ValidUnlocked(id)) return 0;
  const int volume = m_pSounds[id].GetVolume();
  if (min == DSBVOLUME_MIN && max == DSBVOLUME_MAX) return volume;
  if (max == min) return 0;
  const double factor = 10000.0 / (static_cast<double>(max) - min);
  return factor == 0.0 ? 0 : static_cast<int>(std::trunc(volume / factor));
}

BOOL CVuxSound::IsValidId(int id) { return ValidUnlocked(id); }

BOOL CVuxSound::ValidUnlocked(int id) {
  if (!m_bInit) {
    SetError(kNeedInit);
    return FALSE;
  }
  if (id < 0 || id >= m_nMaxSounds || !m_pbInUse[id].load()) {
    SetError(kInvalidId);
    return FALSE;
  }
  return TRUE;
}

void CVuxSound::FreeSlot(int id) {
  m_pSounds[id].Release();
  m_pbAutoFree[id] = 0;
  m_pbStreamed[id] = 0;
  m_phNotifyWnd[id] = nullptr;
  m_pnNotifyMsg[id] = WM_USER;
  m_pbInUse[id].store(0);
}

void CVuxSound::Update() {
  if (!m_bInit) return;
  Lock lock = TakeLock(m_lock);
  if (!lock.owns_lock()) return;  // this tick is lost; the ring lasts for many
  bool idle = true;
  for (int i = 0; i < m_nMaxSounds; ++i) {
    CSoundBuffer& slot = m_pSounds[i];
    // The refill comes first: the tick that finds the track heard to its end
    // also frees it, so the next track follows within one tick.
    if (m_pbStreamed[i]) slot.UpdateStream();
    if (m_pbAutoFree[i]) {
      const bool done = m_pbStreamed[i] ? slot.IsFinished() : !slot.IsPlaying();
      if (!done) {
        idle = false;
      } else {
        const HWND window = m_phNotifyWnd[i];
        const UINT message = m_pnNotifyMsg[i];
        FreeSlot(i);
        if (window != nullptr) m_pfnNotify(window, message, static_cast<WPARAM>(i), 0);
      }
    }
    if (m_pbStreamed[i]) idle = false;
  }
  // An idle timer ends; it is ended outside the lock, so that a tick waiting
  // for the lock can finish first.
  std::unique_ptr<CSoundTimer> ended;
  if (idle) ended = std::move(m_pTimer);
  lock.unlock();
  ended.reset();
}

BOOL CVuxSound::StartTimer() {
  // Called with the lock held.
  if (m_pTimer) return TRUE;
  m_pTimer = std::make_unique<CSoundTimer>();
  if (!m_pTimer->Start(kTickMs, 10, this, TimerCallback)) {
    m_pTimer.reset();
    return FALSE;
  }
  return TRUE;
}

int CVuxSound::TimerCallback(CVuxSound* owner) {
  owner->Update();
  return 1;
}

BOOL CVuxSound::HasTimer() {
  std::lock_guard<std::timed_mutex> lock(m_lock);
  return m_pTimer != nullptr;
}
