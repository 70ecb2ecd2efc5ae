/*
 * Converts a rectangle in place from dialog units to pixels, scaling by the metrics of the
 * dialog's own font.
 */
#include "platform/afx/dialog_units.h"

#include <QFontMetrics>

void MapDialogRect(const QWidget* dialog, LPRECT rect) {
  if (dialog == nullptr || rect == nullptr) return;
  const QFontMetrics metrics(dialog->font());
  // The average of the 52 letters, as the platform took it.
  const int width = (metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) / 2;
  const int height = metrics.height();
  // Multiplying before dividing keeps the fraction until last: 7 units at width 6 give 42 / 4 =
  // 10.
  rect->left = rect->left * width / 4;
  rect->right = rect->right * width / 4;
  rect->top = rect->top * height / 8;
  rect->bottom = rect->bottom * height / 8;
}
