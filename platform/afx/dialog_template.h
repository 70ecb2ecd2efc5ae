#pragma once
// A dialog's layout as data, the way a dialog template gives it: each control's
// kind, id, text, rectangle in dialog units and style. Dialog units are those of
// the 8-point dialog font: a horizontal unit is a quarter of its average
// character width (1.5 pixels), a vertical unit an eighth of its height (1.625).
//
//   const DialogItem kItems[] = {
//       {DialogItemKind::Static, -1, "&Black", 7, 9, 24, 8},
//       {DialogItemKind::ComboBox, 2035, "Human\nComputer", 35, 7, 60, 40, WS_TABSTOP},
//       {DialogItemKind::PushButton, IDOK, "OK", 130, 7, 50, 14, BS_DEFPUSHBUTTON},
//   };
//   void CMyDlg::CreateControls(QDialog* d) { CreateFromTemplate(d, {"New Game", 187, 95, kItems}); }
#include <span>

#include <QFont>

#include "platform/core/win_geometry.h"
#include "platform/core/win_types.h"

inline constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
inline constexpr DWORD SS_CENTER = 0x0001;
inline constexpr DWORD SS_RIGHT = 0x0002;
inline constexpr DWORD ES_CENTER = 0x0001;
inline constexpr DWORD ES_RIGHT = 0x0002;
inline constexpr DWORD ES_NUMBER = 0x2000;
inline constexpr DWORD LBS_DISABLENOSCROLL = 0x1000;
inline constexpr DWORD TBS_NOTICKS = 0x0010;
inline constexpr DWORD UDS_AUTOBUDDY = 0x0010;
inline constexpr DWORD UDS_ARROWKEYS = 0x0020;
inline constexpr int IDC_STATIC = -1;

enum class DialogItemKind {
  Static,       // text; SS_CENTER, SS_RIGHT
  Icon,         // the program's icon of the id in text ("128")
  GroupBox,     // a frame with a title around other controls (not their parent)
  PushButton,   // BS_DEFPUSHBUTTON for the default button
  CheckBox,     // checks and clears itself when clicked
  RadioButton,  // WS_GROUP starts a new group; a click clears the others of its group
  ComboBox,     // a drop-down list; text holds its items, one a line
  ListBox,      // lines in the order added, one selected at most; WS_VSCROLL, LBS_DISABLENOSCROLL
  Edit,         // ES_NUMBER takes digits only; ES_RIGHT, ES_CENTER
  Trackbar,     // a horizontal slider; TBS_NOTICKS
  UpDown,       // UDS_ARROWKEYS, UDS_AUTOBUDDY (the control before it)
};

struct DialogItem {
  DialogItemKind kind;
  int id;  // IDC_STATIC for controls nobody asks for
  const char* text;
  int x, y, cx, cy;  // dialog units
  DWORD style = 0;
  bool hidden = false;
};

struct DialogTemplate {
  const char* caption;
  int cx, cy;  // the client area, in dialog units
  std::span<const DialogItem> items;
};

namespace afx {

// Dialog units to pixels, rounding as MulDiv does.
RECT DialogUnitsToPixels(const RECT& units);
// The dialog font the units are measured in.
QFont DialogFont();

}  // namespace afx
