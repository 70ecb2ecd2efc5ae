#pragma once
// The sound library: a device and a fixed table of numbered slots, each a
// static sound or a streamed track. A periodic timer refills the streams,
// frees the slot of each finished one and tells its window with a posted
// message. Ids are slot numbers; an operation that yields an id gives -1 when
// it fails, and every failure leaves a text in the last error.
//
// Threads: the user-interface thread makes every call; the timer's own thread
// runs Update every 200 ms while a stream is loaded. One in-process lock,
// waited for at most 250 ms, guards every slot operation and the timer's start
// and end, so the timer never works on a slot the other thread is changing.
// An operation that cannot get the lock in time fails and changes nothing.
#include <atomic>
#include <memory>
#include <mutex>

#include "platform/core/win_handles.h"
#include "platform/core/win_messages.h"
#include "platform/dsound/dsound.h"
#include "sound/sound_buffer.h"

// Posted (wParam = the freed slot, lParam = 0) when a stream's slot is freed.
inline constexpr UINT WM_MUSICNOTIFY = WM_USER + 0x63;

class CVuxSound;

// The periodic timer that drives the updates.
struct CSoundTimer {
  CSoundTimer() = default;
  ~CSoundTimer() { Kill(); }
  CSoundTimer(const CSoundTimer&) = delete;
  CSoundTimer& operator=(const CSoundTimer&) = delete;

  BOOL Start(int delay, int resolution, CVuxSound* owner, int (*callback)(CVuxSound*));
  // Ends the timer; from another thread it waits for a tick that is running.
  void Kill();
  static void TimerProc(UINT id, UINT msg, DWORD_PTR user, DWORD_PTR, DWORD_PTR);

  int (*m_pfnCallback)(CVuxSound*) = nullptr;
  CVuxSound* m_pOwner = nullptr;
  int m_nDelay = 0;
  int m_nResolution = 0;
  UINT m_nTimerId = 0;
};

class CVuxSound {
 public:
  CVuxSound();
  virtual ~CVuxSound();
  CVuxSound(const CVuxSound&) = delete;
  CVuxSound& operator=(const CVuxSound&) = delete;

  virtual BOOL Init(HWND hWnd, int maxSounds);
  virtual int LoadSound(LPCSTR file);
  virtual int Load(LPCSTR file, int resource);
  // A stream slot, freed by the timer once the track has been heard, with
  // `message` posted to hWnd then. It does not play until Play.
  virtual int LoadStream(LPCSTR file, HWND hWnd, UINT message);
  // A stream always loops through its ring, whatever loop says.
  virtual BOOL Play(int id, BOOL loop);
  virtual BOOL Pause(int id);
  virtual BOOL Resume(int id);
  // Fades a looping sound out (a one-shot is rewound), then updates, which
  // frees a stream's slot and posts its message. FALSE, with the slot as it
  // was, for an id not in use or when the lock could not be had.
  virtual BOOL Stop(int id);
  virtual BOOL StopAll();
  // value scaled from [min, max] to hundredths of a decibel.
  virtual BOOL SetVolume(int id, int value, int min, int max);
  virtual int GetVolume(int id, int min, int max);
  // Initialised, and the id is of a slot in use now (the timer may free a
  // stream's slot at any moment).
  virtual BOOL IsValidId(int id);
  void Update();
  BOOL StartTimer();
  static int TimerCallback(CVuxSound* owner);

  LPCSTR GetLastError() const { return m_pszLastError.load(); }
  BOOL HasTimer();
  int MaxSounds() const { return m_nMaxSounds; }

  // How a slot's message is sent: PostMessageA unless replaced (tests that
  // run without windows collect the messages themselves).
  using Notifier = BOOL (*)(HWND, UINT, WPARAM, LPARAM);
  void SetNotifier(Notifier notifier) { m_pfnNotify = notifier; }
  // The lock itself, for tests that hold it to see what waits on it.
  std::timed_mutex& GetLock() { return m_lock; }

  static constexpr int kTickMs = 200;
  static constexpr int kLockWaitMs = 250;

 private:
  void SetError(LPCSTR text) { m_pszLastError.store(text); }
  BOOL ValidUnlocked(int id);
  // Runs op (CSoundBuffer&) -> BOOL on a valid slot under the lock; FALSE
  // with the reason when the lock, the id or op fails.
  template <class Op>
  BOOL OnSlot(int id, Op op);
  // Takes the lock into lock and finds a free slot: its id, or -1 with the
  // reason (not initialised, the lock busy, every slot in use).
  int TakeFreeSlot(std::unique_lock<std::timed_mutex>& lock);
  void FreeSlot(int id);

  int m_nMaxSounds = 0;
  std::atomic<LPCSTR> m_pszLastError{""};
  BOOL m_bInit = FALSE;
  LPDIRECTSOUND m_pDirectSound = nullptr;
  std::unique_ptr<CSoundBuffer[]> m_pSounds;
  std::unique_ptr<std::atomic<BYTE>[]> m_pbInUse;
  std::unique_ptr<BYTE[]> m_pbAutoFree;
  std::unique_ptr<BYTE[]> m_pbStreamed;
  std::unique_ptr<HWND[]> m_phNotifyWnd;
  std::unique_ptr<UINT[]> m_pnNotifyMsg;
  std::unique_ptr<CSoundTimer> m_pTimer;
  LPDIRECTSOUNDBUFFER m_pPrimaryBuffer = nullptr;
  std::timed_mutex m_lock;
  Notifier m_pfnNotify;
};
