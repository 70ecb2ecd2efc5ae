#pragma once
// The framework's file prompt over Qt's own (not the desktop's) file dialog,
// so that every flag behaves the same everywhere. One filter list, a title, a
// first name, the question before overwriting; the process's working directory
// never changes.
//
//   CFileDialog dlg(FALSE, nullptr, "Untitled", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
//                   "Saved Game (*.sav)|*.sav||");
//   dlg.m_ofn.lpstrTitle = "Save As";
//   if (dlg.DoModal() == IDOK) Save(dlg.GetPathName());
//
// Tests answer the prompt with SetAnswer instead of a dialog.
#include <functional>
#include <string>

#include <QStringList>

#include "platform/afx/cstring.h"
#include "platform/core/win_types.h"
#include "platform/core/win_user_constants.h"

class CWnd;

inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_EXPLORER = 0x00080000;

struct OPENFILENAME {
  DWORD Flags;
  LPCSTR lpstrFilter;      // pairs of text and pattern, each ending in '\0', the list in a second '\0'
  DWORD nFilterIndex;      // 1-based: the filter shown first
  LPSTR lpstrFile;         // in: the first name; out: the chosen path
  DWORD nMaxFile;          // the size of lpstrFile, terminator included
  LPCSTR lpstrInitialDir;  // null: the current directory
  LPCSTR lpstrTitle;       // null: "Open" or "Save As"
  LPCSTR lpstrDefExt;      // appended (after a ".") to a name typed without extension
};

class CFileDialog {
 public:
  // lpszFilter: "text|pattern|text|pattern||"; patterns separated by ";".
  explicit CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr, LPCSTR lpszFileName = nullptr,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = nullptr,
                       CWnd* pParentWnd = nullptr);
  CFileDialog(const CFileDialog&) = delete;
  CFileDialog& operator=(const CFileDialog&) = delete;

  // IDOK with the path in m_ofn.lpstrFile, or IDCANCEL (also when the path
  // does not fit in nMaxFile).
  virtual INT_PTR DoModal();

  CString GetPathName() const;
  CString GetFileName() const;
  BOOL IsOpenDialog() const { return m_bOpenFileDialog; }

  // What the answer of a test or the dialog chose: copied into lpstrFile;
  // FALSE when it does not fit.
  BOOL SetChosenPath(const char* path);

  // When set, DoModal shows nothing and returns what the function answers
  // (after calling SetChosenPath for IDOK). Empty: dialogs again.
  using Answer = std::function<int(CFileDialog& dialog)>;
  static void SetAnswer(Answer answer);

  OPENFILENAME m_ofn{};

 private:
  BOOL m_bOpenFileDialog;
  CWnd* m_pParentWnd;
  std::string m_filter;
  char m_szFileName[MAX_PATH] = {};
};

namespace afx {

// Qt's name filters for an OPENFILENAME filter list: "text (patterns)".
QStringList NameFiltersOf(LPCSTR filterList);

}  // namespace afx
