#pragma once
// The generated pictures are Qt resources: ":/bitmaps/<NAME>.bmp" for every
// named bitmap (":/bitmaps/128.bmp" the toolbar of IDR_MAINFRAME,
// ":/bitmaps/311.bmp" the splash) and ":/icons/128.png" the program's icon.

namespace res {

// Registers the resources. They register themselves when the program starts;
// calling this as well is harmless and keeps the linker from dropping them.
void InitBitmapResources();

}  // namespace res
