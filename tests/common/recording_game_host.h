#pragma once
// A game host that records everything the game asks of its surroundings and
// answers from a script: status texts per pane, message boxes (answered from
// a queue), notices, modified marks, idle updates, sounds, and a profile kept
// in a map. Hand it to the game under test:
//
//   testhost::RecordingGameHost host;
//   host.AnswerBoxes({IDYES});
//   CBackGammonGame game(host);
//   ...
//   EXPECT_EQ(host.status[3], "Target is: 1");
//
// A question (any box but a plain OK box) that finds no scripted answer, and
// no answering function, fails the test that caused it.
#include <array>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/game_host.h"
#include "platform/core/win_user_constants.h"

namespace testhost {

struct Box {
  HWND owner;
  std::string text;
  std::string caption;
  UINT type;
  int answer;
};

struct Notice {
  std::string text;
  std::string caption;
  int x, y, cx, cy;
  UINT timeout;
};

enum class Sound { Die1, Die2, Stone };

class RecordingGameHost : public GameHost {
 public:
  // The next boxes' answers, in order.
  void AnswerBoxes(std::initializer_list<int> answers) { boxAnswers.insert(boxAnswers.end(), answers); }

  // The profile as the game sees it: every value a text, read as numbers the
  // way the program's profile reads them.
  void Put(const std::string& section, const std::string& entry, const std::string& text);
  std::optional<std::string> Stored(const std::string& section, const std::string& entry) const;

  void SetStatusText(LPCSTR text, int pane) override;
  int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) override;
  int ShowTimedMessage(LPCSTR text, LPCSTR caption, int x, int y, int cx, int cy, UINT timeout) override;
  void SetModified() override { ++modifiedMarks; }
  void UpdateIdle() override { ++idleUpdates; }
  UINT GetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue) override;
  std::string GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue) override;
  BOOL WriteProfileInt(LPCSTR section, LPCSTR entry, int value) override;
  BOOL WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value) override;
  void PlayDie1() override { sounds.push_back(Sound::Die1); }
  void PlayDie2() override { sounds.push_back(Sound::Die2); }
  void PlayStone() override { sounds.push_back(Sound::Stone); }

  // The latest text of each pane, and every text written, in order.
  std::array<std::string, 4> status;
  std::vector<std::pair<int, std::string>> statusLog;
  std::vector<Box> boxes;
  std::deque<int> boxAnswers;
  std::vector<Notice> notices;
  int noticeAnswer = IDOK;
  // Runs while a box or a notice is up, with its text: what a modal loop
  // would do meanwhile (ticks of the window timers, for instance).
  std::function<void(const std::string& text)> whileShown;
  // Answers the boxes the queue has no answer for.
  std::function<int(const std::string& text, UINT type)> answer;
  // Told of every status text as it is written.
  std::function<void(int pane, const std::string& text)> onStatus;
  int modifiedMarks = 0;
  int idleUpdates = 0;
  std::vector<Sound> sounds;
  // Keyed by section and entry.
  std::map<std::pair<std::string, std::string>, std::string> profile;
};

}  // namespace testhost
