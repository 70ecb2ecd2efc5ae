#pragma once
// The one 256-entry colour table shared by every board bitmap and the splash:
// the 20 static system colours at 0..9 and 246..255, the art's ramps in 10..245.
#include <array>
#include <cstdint>

#include "tools/assetlib/rgb.h"

namespace assets {

using ColourTable = std::array<Rgb, 256>;

// Materials of the art, each a ramp of table entries from dark to light.
enum class Ramp {
  Wood,
  Leather,
  Cream,
  Green,
  Red,
  Dark,
  Ivory,
  Gold,
  Cloth,
  Grey,
  Shadow,
  TextGrey,  // exactly the board texts' light grey
  Count
};

struct RampRange {
  int first = 0;
  int count = 0;
};

const ColourTable& BoardColourTable();
RampRange RampOf(Ramp ramp);

// The static colours with their standard values (0..9 then 246..255).
const std::array<Rgb, 20>& StaticColours();
bool IsStaticIndex(int index);

// First and last index free for the art.
constexpr int kFirstArtIndex = 10;
constexpr int kLastArtIndex = 245;

// The standard 16-colour table (toolbar).
const std::array<Rgb, 16>& SixteenColourTable();

}  // namespace assets
