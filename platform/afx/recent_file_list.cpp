// The application's recent-file list and preview page count in the profile.
#include <algorithm>

#include "platform/afx/win_app.h"

namespace {
constexpr const char* kRecentSection = "Recent File List";
constexpr const char* kSettingsSection = "Settings";
}  // namespace

// Reads File1 up to File<nMaxMRU>, newest first. Empty entries are skipped, so gaps in the
// numbering close up. A limit of 0 leaves the list empty and turns AddToRecentFileList into a
// no-op.
void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
  m_nMaxMRU = nMaxMRU;
  m_recentFiles.clear();
  for (UINT i = 1; i <= m_nMaxMRU; ++i) {
    CString entry;
    entry.Format("File%u", i);
    const CString name = GetProfileString(kRecentSection, entry, "");
    if (!name.IsEmpty()) m_recentFiles.push_back(name);
  }
  m_nNumPreviewPages = static_cast<int>(GetProfileInt(kSettingsSection, "PreviewPages", 0));
}

void CWinApp::SaveStdProfileSettings() {
  if (m_nMaxMRU > 0) {
    // A null entry removes the whole section, so when the list has shrunk from four names to two,
    // the old File3 and File4 do not linger.
    WriteProfileString(kRecentSection, nullptr, nullptr);
    for (size_t i = 0; i < m_recentFiles.size() && i < m_nMaxMRU; ++i) {
      CString entry;
      entry.Format("File%u", static_cast<unsigned>(i + 1));
      WriteProfileString(kRecentSection, entry, m_recentFiles[i]);
    }
  }
  if (m_nNumPreviewPages != 0) WriteProfileInt(kSettingsSection, "PreviewPages", m_nNumPreviewPages);
}

void CWinApp::AddToRecentFileList(LPCSTR lpszPathName) {
  if (m_nMaxMRU == 0 || lpszPathName == nullptr || *lpszPathName == '\0') return;
  const CString name(lpszPathName);
  // Removing the name first makes a repeat a move to the front: with A, B, C, adding C gives C, A,
  // B.
  m_recentFiles.erase(std::remove(m_recentFiles.begin(), m_recentFiles.end(), name), m_recentFiles.end());
  m_recentFiles.insert(m_recentFiles.begin(), name);
  if (m_recentFiles.size() > m_nMaxMRU) m_recentFiles.resize(m_nMaxMRU);
}
