/*
 * Publishes the application object through one global pointer, which the free functions read, and
 * keeps its profile values in an INI store opened on first use. Profile reads and writes tell the
 * watcher first, then build a key from the current profile name and go through Settings(). A new
 * registry key drops the open store, so the next access opens it afresh under that key. The name
 * members own malloc'd copies, so a pointer taken from one dies when it is replaced.
 */
#include "platform/afx/win_app.h"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/afx/command_ids.h"
#include "platform/afx/doc_template.h"
#include "platform/afx/profile_file.h"
#include "platform/afx/profile_names.h"
#include "platform/crt/leading_number.h"

namespace {

CWinApp* g_app = nullptr;
CWinApp::ProfileWatcher g_profileWatcher;

// A null section or entry arrives as an empty text, so to the watcher the removal of a whole
// section looks like a write to an unnamed entry.
void Watch(BOOL write, const char* section, const char* entry) {
  if (g_profileWatcher) g_profileWatcher(write, section != nullptr ? section : "", entry != nullptr ? entry : "");
}
constexpr UINT kAppTitleId = 57344;

char* Duplicate(const char* text) { return ::strdup(text != nullptr ? text : ""); }

// A value's text. An unquoted text with commas in a hand-edited file reads
// back as a list: joined again, it is the text the file holds.
QString TextOf(const QVariant& v) {
  return v.typeId() == QMetaType::QStringList ? v.toStringList().join(QStringLiteral(", ")) : v.toString();
}

// The old text is freed before the new one is copied, so text must not point into the member
// itself. Null leaves the member as an owned empty text, no longer null.
void Replace(const char*& member, const char* text) {
  std::free(const_cast<char*>(member));
  member = Duplicate(text);
}

}  // namespace

CWinApp::CWinApp(const char* appName) {
  if (appName != nullptr) m_pszAppName = Duplicate(appName);
  g_app = this;
  AddCommandHandler(ID_APP_EXIT, &CWinApp::OnAppExit);
}

CWinApp::~CWinApp() {
  for (CDocTemplate* t : m_templates) delete t;
  m_templates.clear();
  std::free(const_cast<char*>(m_pszExeName));
  if (m_settings) m_settings->sync();
  m_settings.reset();
  std::free(const_cast<char*>(m_pszAppName));
  std::free(const_cast<char*>(m_pszRegistryKey));
  std::free(const_cast<char*>(m_pszProfileName));
  std::free(const_cast<char*>(m_pszHelpFilePath));
  if (g_app == this) g_app = nullptr;
}

void CWinApp::SetRegistryKey(const char* registryKey) {
  Replace(m_pszRegistryKey, registryKey);
  // This also overwrites a profile name set earlier, so a program that wants its own sets it after
  // the key.
  Replace(m_pszProfileName, AfxGetAppName());
  m_settings.reset();
}

void CWinApp::SetHelpFilePath(const char* path) { Replace(m_pszHelpFilePath, path); }

void CWinApp::SetRegistryKey(UINT idRegistryKey) {
  CString key;
  key.LoadString(idRegistryKey);
  SetRegistryKey(key.GetString());
}

QSettings& CWinApp::Settings() {
  if (!m_settings) {
    const char* organisation = m_pszRegistryKey != nullptr ? m_pszRegistryKey : AfxGetAppName();
    const auto open = [organisation] {
      return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QString::fromUtf8(organisation),
                                         QString());
    };
    m_settings = open();
    // Opening reads the file's lines without decoding a value yet.
    if (afx_profile::DropSerialisedValues(m_settings->fileName())) m_settings = open();
  }
  return *m_settings;
}

void CWinApp::SetProfileWatcher(ProfileWatcher watcher) { g_profileWatcher = std::move(watcher); }

UINT CWinApp::GetProfileInt(const char* section, const char* entry, int defaultValue) {
  Watch(FALSE, section, entry);
  const QVariant v = Settings().value(afx_profile::ValueKey(m_pszProfileName, section, entry));
  // Only a missing entry gives the default, and -1 then comes back as 0xFFFFFFFF; an entry that
  // holds no number is still parsed.
  if (!v.isValid()) return static_cast<UINT>(defaultValue);
  return static_cast<UINT>(AfxParseInt(TextOf(v).toUtf8().constData()));
}

BOOL CWinApp::WriteProfileInt(const char* section, const char* entry, int value) {
  Watch(TRUE, section, entry);
  QSettings& s = Settings();
  s.setValue(afx_profile::ValueKey(m_pszProfileName, section, entry), QString::number(value));
  // setValue changes the copy in memory, so the status tells of errors met so far and not that
  // this value is in the file.
  return s.status() == QSettings::NoError ? TRUE : FALSE;
}

CString CWinApp::GetProfileString(const char* section, const char* entry, const char* defaultValue) {
  Watch(FALSE, section, entry);
  const QVariant v = Settings().value(afx_profile::ValueKey(m_pszProfileName, section, entry));
  if (!v.isValid()) return CString(defaultValue);
  return CString(TextOf(v).toUtf8().toStdString());
}

BOOL CWinApp::WriteProfileString(const char* section, const char* entry, const char* value) {
  Watch(TRUE, section, entry);
  QSettings& s = Settings();
  if (entry == nullptr) {
    QString group;
    // Without a profile name the group stays empty, since the section then lies at the top level.
    // With profile "A\B" and section "S" the key removed is "A/B/S", along with everything nested
    // below it.
    if (m_pszProfileName != nullptr && *m_pszProfileName != '\0') {
      group = afx_profile::KeyPath(QString::fromUtf8(m_pszProfileName)) + u'/';
    }
    s.remove(group + afx_profile::KeyPath(QString::fromUtf8(section != nullptr ? section : "")));
  } else if (value == nullptr) {
    s.remove(afx_profile::ValueKey(m_pszProfileName, section, entry));
  } else {
    s.setValue(afx_profile::ValueKey(m_pszProfileName, section, entry), QString::fromUtf8(value));
  }
  return s.status() == QSettings::NoError ? TRUE : FALSE;
}

void CWinApp::FlushProfile() {
  if (m_settings) m_settings->sync();
}

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app != nullptr ? g_app->m_pMainWnd : nullptr; }

const char* AfxGetAppName() {
  if (g_app != nullptr && g_app->m_pszAppName != nullptr) return g_app->m_pszAppName;
  CString title;
  title.LoadString(kAppTitleId);
  if (g_app != nullptr && !title.IsEmpty()) {
    // Kept once the string table has it, so the pointer stays valid.
    g_app->m_pszAppName = Duplicate(title.GetString());
    return g_app->m_pszAppName;
  }
  // Without an application object, or with an empty title, the text lives in this one string, so
  // the pointer holds only until the next such call.
  static std::string last;
  last = title.str();
  return last.c_str();
}

int AfxParseInt(const char* text) {
  // A UINT's range upward and an int's downward; beyond them the end.
  const std::int64_t value = std::clamp<std::int64_t>(crt::LeadingNumber(text), INT32_MIN, UINT32_MAX);
  // 3000000000 becomes -1294967296 here, and GetProfileInt's cast to UINT brings 3000000000 back.
  return static_cast<int>(static_cast<std::uint32_t>(value));
}
