#pragma once
// Connected regions of a set of pixels, for counting pips and numerals.
#include <vector>

#include "tools/assetlib/rgb.h"

namespace assetcheck {

// Areas of the 4-connected regions of `set` (w x h, row by row).
std::vector<int> RegionAreas(const std::vector<bool>& set, int w, int h);
double Luminance(assets::Rgb c);
// Clears the regions of `set` that touch a pixel outside `shape` (or the edge).
void DropRegionsTouching(std::vector<bool>& set, const std::vector<bool>& shape, int w, int h);

}  // namespace assetcheck
