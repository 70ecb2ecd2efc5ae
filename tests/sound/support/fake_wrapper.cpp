/*
 * Answers the sound wrapper's calls from a slot table and a few logs, without playing anything.
 * Loading needs the window that Init stored and takes the lowest free slot. Stopping or ending a
 * stream frees its slot and queues a notice for TakeNotices, while a static sound stays in its
 * slot through Stop.
 */
#include "tests/sound/support/fake_wrapper.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace fakeds {
namespace {

std::string NameOf(LPCSTR file) { return std::filesystem::path(file).filename().string(); }

}  // namespace

BOOL FakeWrapper::Init(HWND hWnd, int) {
  if (!device || hWnd == nullptr || window != nullptr) return FALSE;
  window = hWnd;
  return TRUE;
}

int FakeWrapper::FreeId() const {
  int id = 0;
  while (table.count(id) != 0) ++id;
  // Ids run from 0 to 9 whatever count Init was given. With 0, 1 and 3 taken the answer is 2; with
  // all ten taken the loop ends at 10 and the result is -1.
  return id < 10 ? id : -1;
}

int FakeWrapper::LoadSound(LPCSTR file) {
  const int id = FreeId();
  if (window == nullptr || id < 0 || broken.count(NameOf(file)) != 0) return -1;
  table[id] = {file, false, 0};
  return id;
}

int FakeWrapper::LoadStream(LPCSTR file, HWND, UINT) {
  const int id = FreeId();
  if (window == nullptr || id < 0 || broken.count(NameOf(file)) != 0) return -1;
  table[id] = {file, true, 0};
  streamsLoaded.push_back(file);
  return id;
}

BOOL FakeWrapper::Play(int id, BOOL) {
  if (!IsValidId(id)) return FALSE;
  plays.push_back(id);
  return TRUE;
}

BOOL FakeWrapper::Pause(int id) {
  calls.push_back("pause " + std::to_string(id));
  return IsValidId(id);
}

BOOL FakeWrapper::Resume(int id) {
  calls.push_back("resume " + std::to_string(id));
  return IsValidId(id);
}

BOOL FakeWrapper::Stop(int id) {
  calls.push_back("stop " + std::to_string(id));
  // The call is logged before this test, so refused stops appear in calls too.
  if (lockBusy || !IsValidId(id)) return FALSE;
  if (table[id].stream) EndStream(id);
  return TRUE;
}

BOOL FakeWrapper::StopAll() {
  // The ids are copied first because Stop may erase a stream from the table, which would break a
  // loop running over it.
  std::vector<int> ids;
  for (const auto& [id, slot] : table) ids.push_back(id);
  BOOL all = TRUE;
  // Stop stands left of the &&, so the remaining ids are still stopped after one has failed.
  for (int id : ids) all = Stop(id) && all;
  return all;
}

BOOL FakeWrapper::SetVolume(int id, int value, int min, int max) {
  if (!IsValidId(id) || max == min) return FALSE;
  // For the range -100..0 the factor is 100: -5 becomes -500, and 20 becomes 2000, then 0. Working
  // in double and clamping before the cast keeps INT_MAX from overflowing.
  const double v = std::trunc(10000.0 / (static_cast<double>(max) - min) * value);
  table[id].volume = static_cast<int>(std::clamp(v, -10000.0, 0.0));
  return TRUE;
}

int FakeWrapper::GetVolume(int id, int min, int max) {
  if (!IsValidId(id) || max == min) return 0;
  return static_cast<int>(std::trunc(table[id].volume / (10000.0 / (max - min))));
}

BOOL FakeWrapper::IsValidId(int id) { return table.count(id) != 0 ? TRUE : FALSE; }

void FakeWrapper::EndStream(int id) {
  table.erase(id);
  notices_.push_back(id);
}

std::vector<int> FakeWrapper::TakeNotices() {
  std::vector<int> out;
  out.swap(notices_);
  return out;
}

std::string FakeWrapper::CurrentStream() const {
  for (const auto& [id, slot] : table) {
    if (slot.stream) return slot.file;
  }
  return "";
}

int FakeWrapper::StreamCount() const {
  return static_cast<int>(std::count_if(table.begin(), table.end(), [](const auto& s) { return s.second.stream; }));
}

}  // namespace fakeds
