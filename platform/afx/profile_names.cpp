/*
 * Builds QSettings keys from registry-style names: KeyPath splits at backslashes and escapes each
 * part, and ValueKey joins profile, section and entry.
 */
#include "platform/afx/profile_names.h"

#include <QStringList>

namespace afx_profile {

QString EscapePart(const QString& part) {
  QString out;
  out.reserve(part.size());
  for (const QChar c : part) {
    // The percent sign needs escaping too: a name that already holds %2F becomes %252F and so does
    // not come back as a slash.
    if (c == u'%') {
      out += QStringLiteral("%25");
    } else if (c == u'/') {
      out += QStringLiteral("%2F");
    } else {
      out += c;
    }
  }
  return out;
}

QString UnescapePart(const QString& part) {
  QString out;
  out.reserve(part.size());
  for (qsizetype i = 0; i < part.size(); ++i) {
    // Two characters must follow the sign. Other codes are copied unchanged, so %41 stays %41.
    if (part[i] == u'%' && i + 2 < part.size()) {
      const QStringView code = QStringView(part).mid(i + 1, 2);
      if (code.compare(u"25", Qt::CaseInsensitive) == 0) {
        out += u'%';
        i += 2;
        continue;
      }
      if (code.compare(u"2F", Qt::CaseInsensitive) == 0) {
        out += u'/';
        i += 2;
        continue;
      }
    }
    out += part[i];
  }
  return out;
}

QString KeyPath(const QString& backslashPath) {
  QStringList parts = backslashPath.split(u'\\');
  for (QString& p : parts) p = EscapePart(p);
  return parts.join(u'/');
}

QString ValueKey(const char* profile, const char* section, const char* entry) {
  QString key;
  if (profile != nullptr && *profile != '\0') key = KeyPath(QString::fromUtf8(profile)) + u'/';
  key += KeyPath(QString::fromUtf8(section != nullptr ? section : ""));
  key += u'/';
  // The entry is escaped but not split, so its backslashes stay in the name: section a\b with
  // entry c\d ends in a/b/c\d.
  key += EscapePart(QString::fromUtf8(entry != nullptr ? entry : ""));
  return key;
}

}  // namespace afx_profile
