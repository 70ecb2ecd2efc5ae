#include "res/bitmap_resources.h"

#include <QtCore/qglobal.h>

// Defined by the resource compiler's object for the "bitmaps" resource.
int qInitResources_bitmaps();

namespace res {

void InitBitmapResources() { qInitResources_bitmaps(); }

}  // namespace res
