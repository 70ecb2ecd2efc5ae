#pragma once
// A sound wrapper that only keeps books: which files were loaded into which
// slot, what played, and which notifications the real one would have posted.
// A test ends a stream with EndStream and delivers the notices itself.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "sound/vux_sound.h"

namespace fakeds {

class FakeWrapper : public CVuxSound {
 public:
  BOOL Init(HWND hWnd, int maxSounds) override;
  int LoadSound(LPCSTR file) override;
  int Load(LPCSTR file, int) override { return LoadSound(file); }
  int LoadStream(LPCSTR file, HWND hWnd, UINT message) override;
  BOOL Play(int id, BOOL loop) override;
  BOOL Pause(int id) override;
  BOOL Resume(int id) override;
  BOOL Stop(int id) override;
  BOOL StopAll() override;
  BOOL SetVolume(int id, int value, int min, int max) override;
  int GetVolume(int id, int min, int max) override;
  BOOL IsValidId(int id) override;

  // The stream in the slot has been heard to its end: its slot is freed and
  // its notice queued.
  void EndStream(int id);
  // The notices queued so far (slot ids), taken out.
  std::vector<int> TakeNotices();
  // The file of the one stream loaded now, or "" with none.
  std::string CurrentStream() const;
  int StreamCount() const;

  bool device = true;          // Init succeeds
  bool lockBusy = false;       // Stop cannot have the lock
  std::set<std::string> broken;  // file names that do not load
  HWND window = nullptr;
  std::vector<std::string> streamsLoaded;  // every LoadStream that succeeded, in order
  std::vector<int> plays;                  // every Play, by id
  std::vector<std::string> calls;          // Pause/Resume/Stop, with their ids

  struct Slot {
    std::string file;
    bool stream = false;
    int volume = 0;  // hundredths of a decibel
  };
  std::map<int, Slot> table;

 private:
  int FreeId() const;
  std::vector<int> notices_;
};

}  // namespace fakeds
