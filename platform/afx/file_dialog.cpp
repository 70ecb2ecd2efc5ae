/*
 * Runs a modal Qt file dialog driven by a Win32-style OPENFILENAME structure. The constructor
 * fills m_ofn with defaults, callers may change it before DoModal, and DoModal translates its
 * fields into dialog settings and writes the chosen path back into the buffer at lpstrFile.
 * GetPathName and GetFileName read that same buffer, so they give the first name until a choice
 * replaces it. An installed answer function takes the place of the dialog for the whole process.
 */
#include "platform/afx/file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <cstring>

#include "platform/afx/cwnd.h"
#include "platform/afx/win_app.h"
#include "platform/wnd/message_box.h"

namespace {

CFileDialog::Answer& TheAnswer() {
  static CFileDialog::Answer answer;
  return answer;
}

}  // namespace

void CFileDialog::SetAnswer(Answer answer) { TheAnswer() = std::move(answer); }

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags,
                         LPCSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog), m_pParentWnd(pParentWnd) {
  if (lpszFilter != nullptr) {
    m_filter = lpszFilter;
    for (char& c : m_filter) {
      if (c == '|') c = '\0';
    }
    // Ends the list even when the closing bars were left off: "A|*.a" becomes A, null, *.a, null,
    // and c_str adds the second null.
    m_filter.push_back('\0');
  }
  // The buffer starts zeroed and its last byte is left alone, so a longer name is cut but still
  // terminated.
  if (lpszFileName != nullptr) std::strncpy(m_szFileName, lpszFileName, MAX_PATH - 1);
  m_ofn.Flags = dwFlags | OFN_EXPLORER;
  m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.c_str();
  m_ofn.nFilterIndex = 1;
  // Points into this object, as lpstrFilter does; a copied dialog would point into the original's
  // buffers.
  m_ofn.lpstrFile = m_szFileName;
  m_ofn.nMaxFile = MAX_PATH;
  m_ofn.lpstrDefExt = lpszDefExt;
}

BOOL CFileDialog::SetChosenPath(const char* path) {
  if (path == nullptr || m_ofn.lpstrFile == nullptr || m_ofn.nMaxFile == 0) return FALSE;
  const size_t length = std::strlen(path);
  // The terminator counts: with nMaxFile 10, nine bytes fit and ten do not. A path that does not
  // fit leaves the earlier name in place.
  if (length + 1 > m_ofn.nMaxFile) return FALSE;
  std::memcpy(m_ofn.lpstrFile, path, length + 1);
  return TRUE;
}

CString CFileDialog::GetPathName() const { return CString(m_ofn.lpstrFile != nullptr ? m_ofn.lpstrFile : ""); }

CString CFileDialog::GetFileName() const {
  return CString(QFileInfo(QString::fromUtf8(GetPathName().GetString())).fileName().toUtf8().toStdString());
}

INT_PTR CFileDialog::DoModal() {
  if (const Answer& answer = TheAnswer()) return answer(*this);
  QWidget* parent = m_pParentWnd != nullptr ? m_pParentWnd->GetWidget() : nullptr;
  if (parent == nullptr && AfxGetMainWnd() != nullptr) parent = AfxGetMainWnd()->GetWidget();
  const QString title = QString::fromUtf8(m_ofn.lpstrTitle != nullptr ? m_ofn.lpstrTitle
                                          : m_bOpenFileDialog         ? "Open"
                                                                      : "Save As");
  QFileDialog dialog(parent, title);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(m_bOpenFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog.setFileMode(m_bOpenFileDialog && (m_ofn.Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                           : QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, (m_ofn.Flags & OFN_OVERWRITEPROMPT) == 0);
  const QStringList filters = afx::NameFiltersOf(m_ofn.lpstrFilter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // The index is 1-based; 0 becomes -1 and leaves Qt's own first choice.
    const int index = static_cast<int>(m_ofn.nFilterIndex) - 1;
    if (index >= 0 && index < filters.size()) dialog.selectNameFilter(filters[index]);
  }
  if (m_ofn.lpstrDefExt != nullptr && *m_ofn.lpstrDefExt != '\0') {
    QString ext = QString::fromUtf8(m_ofn.lpstrDefExt);
    // Qt's suffix goes without a dot here, so ".sav" and "sav" give the same result.
    if (ext.startsWith(u'.')) ext.remove(0, 1);
    dialog.setDefaultSuffix(ext);
  }
  dialog.setDirectory(m_ofn.lpstrInitialDir != nullptr ? QString::fromUtf8(m_ofn.lpstrInitialDir) : QDir::currentPath());
  const QString first = QString::fromUtf8(m_ofn.lpstrFile != nullptr ? m_ofn.lpstrFile : "");
  if (!first.isEmpty()) dialog.selectFile(first);
  for (;;) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return IDCANCEL;
    const QString chosen = dialog.selectedFiles().front();
    if ((m_ofn.Flags & OFN_PATHMUSTEXIST) && !QFileInfo(chosen).absoluteDir().exists()) {
      ::MessageBox(nullptr, "The path does not exist.", title.toUtf8().constData(), MB_OK | MB_ICONEXCLAMATION);
      // Shows the same dialog again, and the user can correct the choice.
      continue;
    }
    return SetChosenPath(chosen.toUtf8().constData()) ? IDOK : IDCANCEL;
  }
}

// Steps through the text and pattern pairs until an empty string. "Saves", "*.sav;*.bak" gives
// "Saves (*.sav *.bak)", since Qt separates patterns by spaces.
QStringList afx::NameFiltersOf(LPCSTR filterList) {
  QStringList filters;
  if (filterList == nullptr) return filters;
  for (const char* p = filterList; *p != '\0';) {
    const QString text = QString::fromUtf8(p);
    p += std::strlen(p) + 1;
    if (*p == '\0') break;  // a text without its pattern
    QString patterns = QString::fromUtf8(p);
    p += std::strlen(p) + 1;
    patterns.replace(u';', u' ');
    // Qt reads the patterns from the last parentheses; a text that already
    // shows them is used as it stands.
    filters << (text.endsWith(QStringLiteral("(") + patterns + QStringLiteral(")")) ? text
                                                                                     : text + " (" + patterns + ")");
  }
  return filters;
}
