#pragma once
// Modal message boxes with the Windows button sets, icons and results.
// A box with a Cancel button (or only OK) ends with Escape and the close box
// as with Cancel (OK); a Yes/No or Abort/Retry/Ignore box ignores Escape and
// its close box. Every box has a dialog's frame (dialog_frame.h): a title
// and a close box, a fixed size, as wide as its caption needs. The box is
// modal for the whole application; timers and posted messages go on meanwhile.
#include <functional>
#include <vector>

#include "platform/core/win_handles.h"
#include "platform/core/win_types.h"
#include "platform/core/win_user_constants.h"

namespace wnd {

struct MessageBoxLayout {
  std::vector<int> buttons;  // results, in the order shown
  int defaultButton;         // result of the button Enter presses
  int escapeResult;          // result of Escape and the close box; 0: refused
};

// The buttons of a style (MB_OK ... MB_RETRYCANCEL, MB_DEFBUTTONn).
MessageBoxLayout LayoutFor(UINT type);

// When set, MessageBox shows nothing and returns what the function answers:
// tests of code that asks questions give their answers here. Empty: boxes again.
using MessageBoxAnswer = std::function<int(HWND owner, LPCSTR text, LPCSTR caption, UINT type)>;
void SetMessageBoxAnswer(MessageBoxAnswer answer);

}  // namespace wnd

// owner may be null. caption null: "Error", as on Windows.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
inline int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  return MessageBox(owner, text, caption, type);
}
