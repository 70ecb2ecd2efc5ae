/*
 * Stands in for the game's surroundings: each call is recorded in a public member for the test to
 * inspect, and answers come from the script or the profile map. Callbacks run inside the call,
 * after it has been recorded, so a test can act or look while a box is still up. Null texts are
 * turned into empty strings on the way in.
 */
#include "tests/common/recording_game_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "platform/core/win_user_constants.h"
#include "platform/crt/leading_number.h"

namespace testhost {

namespace {
std::string Text(LPCSTR text) { return text != nullptr ? text : ""; }
}  // namespace

void RecordingGameHost::Put(const std::string& section, const std::string& entry, const std::string& text) {
  profile[{section, entry}] = text;
}

std::optional<std::string> RecordingGameHost::Stored(const std::string& section, const std::string& entry) const {
  auto it = profile.find({section, entry});
  if (it == profile.end()) return std::nullopt;
  return it->second;
}

void RecordingGameHost::SetStatusText(LPCSTR text, int pane) {
  // A pane outside the array changes no pane text but is still logged and passed to the callback.
  if (pane >= 0 && pane < static_cast<int>(status.size())) status[pane] = Text(text);
  statusLog.emplace_back(pane, Text(text));
  if (onStatus) onStatus(pane, Text(text));
}

int RecordingGameHost::MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  int button = IDOK;
  // The queue comes first, then the answering function. With neither, a plain OK box returns IDOK,
  // while any other type fails the test and returns 0.
  if (!boxAnswers.empty()) {
    button = boxAnswers.front();
    boxAnswers.pop_front();
  } else if (answer) {
    button = answer(Text(text), type);
  } else if ((type & MB_TYPEMASK) != MB_OK) {
    ADD_FAILURE() << "a question nobody answered: " << Text(text);
    button = 0;
  }
  // Recorded with its answer before the callback, so code run while the box is up finds it as the
  // last entry.
  boxes.push_back(Box{owner, Text(text), Text(caption), type, button});
  if (whileShown) whileShown(Text(text));
  return button;
}

int RecordingGameHost::ShowTimedMessage(LPCSTR text, LPCSTR caption, int x, int y, int cx, int cy,
                                        UINT timeout) {
  notices.push_back(Notice{Text(text), Text(caption), x, y, cx, cy, timeout});
  if (whileShown) whileShown(Text(text));
  return noticeAnswer;
}

UINT RecordingGameHost::GetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue) {
  const std::optional<std::string> text = Stored(Text(section), Text(entry));
  if (!text) return static_cast<UINT>(defaultValue);
  // As the program's profile reads a number: saturated at 0xFFFFFFFF above and INT_MIN below.
  const std::int64_t value = std::clamp<std::int64_t>(crt::LeadingNumber(text->c_str()), INT32_MIN, UINT32_MAX);
  // A negative number wraps to unsigned: the text "-5" is returned as 0xFFFFFFFB.
  return static_cast<UINT>(value);
}

std::string RecordingGameHost::GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue) {
  return Stored(Text(section), Text(entry)).value_or(Text(defaultValue));
}

BOOL RecordingGameHost::WriteProfileInt(LPCSTR section, LPCSTR entry, int value) {
  Put(Text(section), Text(entry), std::to_string(value));
  return TRUE;
}

BOOL RecordingGameHost::WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value) {
  // A null entry removes the whole section, a null value just the one entry; an empty value is
  // stored as a text.
  if (entry == nullptr) {
    std::erase_if(profile, [&](const auto& value) { return value.first.first == Text(section); });
  } else if (value == nullptr) {
    profile.erase({Text(section), Text(entry)});
  } else {
    Put(Text(section), Text(entry), value);
  }
  return TRUE;
}

}  // namespace testhost
