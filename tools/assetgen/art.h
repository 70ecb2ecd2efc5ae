#pragma once
// Every picture of the program, drawn at full colour and mapped onto the
// shared colour table.
#include <QImage>

#include "tools/assetlib/indexed_image.h"

namespace assetgen {

QImage DrawBoardColour();
assets::IndexedImage MakeBoard();
assets::IndexedImage MakeTray();
assets::IndexedImage MakeBackground();

// Checker of one colour, 45 x 45, alpha = coverage.
QImage DrawChecker(bool red);
assets::IndexedImage MakeCheckers(bool red);

QImage DrawDieFace(bool white, int value);  // 0: the blank die shown between turns
assets::IndexedImage MakeDiceFaces(bool white);
assets::IndexedImage MakeDiceTumbling(bool white);

assets::IndexedImage MakeCube();
assets::IndexedImage MakeBadge();
assets::IndexedImage MakeIndication(bool red);
assets::IndexedImage MakeDiceUse();

assets::IndexedImage MakeToolbar();
QImage MakeIcon();
assets::IndexedImage MakeSplash();

}  // namespace assetgen
