#pragma once
// Dialog units to pixels, from the dialog's font as Windows measures it: a
// horizontal unit is a quarter of the average character width, a vertical
// unit an eighth of the character height.
#include <QWidget>

#include "platform/core/win_geometry.h"

void MapDialogRect(const QWidget* dialog, LPRECT rect);
