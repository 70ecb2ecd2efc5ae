/*
 * Stores command rows by resource id and turns their key and prompt texts into accelerators, menu
 * labels and tooltips. Both key functions parse through Combination, so they read a text alike.
 * Rows are copied but the strings they point to are not, so those must outlive the table.
 */
#include "platform/afx/command_table.h"

#include <QKeySequence>

#include <map>

#include "platform/wnd/input_translation.h"

namespace {

// Built on first use, so tables can be registered during static initialization.
std::map<UINT, std::vector<CommandRow>>& Tables() {
  static std::map<UINT, std::vector<CommandRow>> tables;
  return tables;
}

// Only the first chord counts: "Ctrl+K, Ctrl+C" gives Ctrl+K.
QKeyCombination Combination(const char* key) {
  if (key == nullptr || *key == '\0') return QKeyCombination();
  const QKeySequence sequence = QKeySequence::fromString(QString::fromUtf8(key), QKeySequence::PortableText);
  return sequence.isEmpty() ? QKeyCombination() : sequence[0];
}

}  // namespace

void afx::RegisterCommandTable(UINT nIDResource, std::span<const CommandRow> rows) {
  // Registering an id again replaces its rows and can invalidate spans handed out earlier.
  Tables()[nIDResource].assign(rows.begin(), rows.end());
}

std::span<const CommandRow> afx::FindCommandTable(UINT nIDResource) {
  const auto it = Tables().find(nIDResource);
  if (it == Tables().end()) return {};
  return it->second;
}

BOOL afx::ParseAccelerator(const char* key, UINT cmd, ACCEL* accel) {
  const QKeyCombination combination = Combination(key);
  const UINT vk = wnd::VirtualKeyFromQt(combination.key());
  if (vk == 0 || accel == nullptr) return FALSE;
  // "Ctrl+Shift+N" ends as 0x01 | 0x04 | 0x08 = 0x0D.
  BYTE flags = FVIRTKEY;
  const Qt::KeyboardModifiers mods = combination.keyboardModifiers();
  if (mods & Qt::ShiftModifier) flags |= FSHIFT;
  if (mods & Qt::ControlModifier) flags |= FCONTROL;
  if (mods & Qt::AltModifier) flags |= FALT;
  *accel = ACCEL{flags, static_cast<WORD>(vk), static_cast<WORD>(cmd)};
  return TRUE;
}

CString afx::AcceleratorText(const char* key) {
  const QKeyCombination combination = Combination(key);
  if (combination.key() == Qt::Key_unknown || combination.toCombined() == 0) return CString();
  return CString(QKeySequence(combination).toString(QKeySequence::NativeText).toUtf8().toStdString());
}

CString afx::PromptStatusText(const CString& prompt) {
  const int nl = prompt.Find('\n');
  return nl < 0 ? prompt : prompt.Left(nl);
}

CString afx::PromptToolTip(const CString& prompt) {
  const int nl = prompt.Find('\n');
  // "Open a game\nOpen" gives "Open"; without a newline there is no tooltip.
  return nl < 0 ? CString() : prompt.Mid(nl + 1);
}
