#pragma once
// Nearest-neighbour stretching of palette-indexed pictures, as the game's
// colour-on-colour stretch does it: every result pixel is a source index.
#include "tools/assetlib/indexed_image.h"

namespace assets {

enum class Sampling {
  Floor,   // source = floor(d * S / D)
  Centre,  // source = floor((d + 1/2) * S / D)
};

// Stretches the source rectangle (x, y, w, h) to dw x dh. Source pixels outside
// the picture read as index 0.
IndexedImage Stretch(const IndexedImage& src, int x, int y, int w, int h, int dw, int dh,
                     Sampling sampling = Sampling::Floor);
IndexedImage Crop(const IndexedImage& src, int x, int y, int w, int h);
void Blit(IndexedImage& dst, const IndexedImage& src, int dx, int dy);
// Masked drawing on indexes: AND with the mask, then OR with the image.
void BlitMasked(IndexedImage& dst, const IndexedImage& image, const IndexedImage& mask, int dx, int dy);

}  // namespace assets
