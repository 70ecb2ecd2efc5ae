#include "platform/afx/profile_file.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QSaveFile>

namespace afx_profile {
namespace {

// A value, or an element of a list of values ("1, @Variant(...)"), that
// begins with "@Variant(". A text the program wrote that begins with "@" is
// kept as "@@...", which is not decoded.
bool HoldsSerialisedValue(const QByteArray& value) {
  static const QByteArray kMark = "@Variant(";
  for (qsizetype at = value.indexOf(kMark); at >= 0; at = value.indexOf(kMark, at + 1)) {
    const char before = at == 0 ? ' ' : value[at - 1];
    if (before == ' ' || before == '\t' || before == ',' || before == '"') return true;
  }
  return false;
}

}  // namespace

bool DropSerialisedValues(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray text = file.readAll();
  file.close();
  if (!text.contains("@Variant(")) return false;
  QByteArray kept;
  kept.reserve(text.size());
  bool dropped = false;
  for (const QByteArray& line : text.split('\n')) {
    // A section's name is not a value.
    const bool value = !line.trimmed().startsWith('[') && line.contains('=');
    if (value && HoldsSerialisedValue(line.mid(line.indexOf('=') + 1))) {
      dropped = true;
      continue;
    }
    kept += line;
    kept += '\n';
  }
  if (!dropped) return false;
  kept.chop(1);  // the split added one line break too many
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly)) return false;
  out.write(kept);
  return out.commit();
}

}  // namespace afx_profile
