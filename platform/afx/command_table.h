#pragma once
// A frame's menu bar, accelerators and toolbar buttons as one table of rows,
// registered under the frame's resource id before the frame is made (the
// program's table lives with its resources):
//
//   const CommandRow kMenu128[] = {
//       {ID_FILE_NEW, "&File", "&New Game...", "Ctrl+N", 0, nullptr},
//       {0, "&File", nullptr, nullptr, -1, nullptr},                       // a separator
//       {32825, "&View/Sc&reen Size", "&1024x768", nullptr, -1, nullptr},  // a submenu's item
//       {32804, "&Game", "Go to &Start", "Home", 4, nullptr},              // slot 3 left free: a separator
//   };
//   afx::RegisterCommandTable(128, kMenu128);
#include <span>
#include <vector>

#include "platform/afx/cstring.h"
#include "platform/core/win_types.h"

struct CommandRow {
  UINT id;            // the command; 0 (with a menu) is a separator
  const char* menu;   // the popup it is in, "&File" or "&View/Sc&reen Size"; null: no menu item
  const char* text;   // the item's text with its "&" mnemonic
  const char* key;    // the accelerator in Qt's portable form ("Ctrl+N", "PgUp"); null: none
  int toolbarSlot;    // the button's place on the toolbar, -1 for none; free slots are separators
  const char* prompt; // "status text\ntooltip"; null: the string-table entry of the id
};

// Accelerator flags, with their Windows values.
inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;

struct ACCEL {
  BYTE fVirt;  // FVIRTKEY and the modifiers that must be held, exactly
  WORD key;    // the virtual key
  WORD cmd;
};

namespace afx {

void RegisterCommandTable(UINT nIDResource, std::span<const CommandRow> rows);
// The rows registered for the id (empty when none).
std::span<const CommandRow> FindCommandTable(UINT nIDResource);

// The accelerator of a key text; FALSE when the text names no key.
BOOL ParseAccelerator(const char* key, UINT cmd, ACCEL* accel);
// The key as menus show it ("Ctrl+N", "PgUp").
CString AcceleratorText(const char* key);

// A prompt's parts: the status text before "\n", the tooltip after it.
CString PromptStatusText(const CString& prompt);
CString PromptToolTip(const CString& prompt);

}  // namespace afx
