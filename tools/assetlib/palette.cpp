/*
 * Builds the 256-entry colour table once, on first use, and keeps it in one static object with the
 * index range of each ramp. Build puts the static colours at both ends, then walks Specs in order,
 * giving each ramp the next free indexes and taking its colours from RampColour. BoardColourTable
 * and RampOf both read that one result, so table and ranges agree.
 */
#include "tools/assetlib/palette.h"

#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace assets {
namespace {

struct RampSpec {
  Ramp ramp;
  int count;
  std::vector<Rgb> stops;  // dark to light, spread evenly over the ramp
};

// Undoes the sRGB curve, giving 0 to 1, so that colours are mixed by light intensity. ToSrgb goes
// the other way and rounds to the nearest byte.
double ToLinear(double c) {
  c /= 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::uint8_t ToSrgb(double l) {
  double c = l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1.0 / 2.4) - 0.055;
  long v = std::lround(c * 255.0);
  return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// Entries are spaced evenly in a perceptual sense: interpolate the stops in
// linear light, which spends more entries on the bright end than sRGB would,
// and a cube-root curve over the ramp position, which gives some back to the dark end.
Rgb RampColour(const std::vector<Rgb>& stops, int i, int count) {
  // A single stop comes back untouched. Further down it would make stops.size() - 2 wrap around,
  // and a count of 1 would divide by zero.
  if (stops.size() == 1 || count == 1) return stops.front();
  // Position measured in stops: entry 0 is the first stop and entry count - 1 the last. For Wood,
  // with 44 entries and 7 stops, entry 43 gives t = 6.
  double t = static_cast<double>(i) / (count - 1) * (stops.size() - 1);
  std::size_t k = static_cast<std::size_t>(t);
  // The last entry has no stop after it, so it uses the final pair with f = 1: for Wood k goes
  // from 6 to 5, and stops[k + 1] stays in range.
  if (k >= stops.size() - 1) k = stops.size() - 2;
  double f = t - k;
  auto mix = [&](std::uint8_t a, std::uint8_t b) {
    return ToSrgb(ToLinear(a) * (1 - f) + ToLinear(b) * f);
  };
  return {mix(stops[k].r, stops[k + 1].r), mix(stops[k].g, stops[k + 1].g),
          mix(stops[k].b, stops[k + 1].b)};
}

const std::vector<RampSpec>& Specs() {
  // The counts must add up to 236, the number of indexes from 10 to 245. The order here fixes
  // where each ramp begins: Wood at 10, Leather at 54.
  static const std::vector<RampSpec> specs = {
      {Ramp::Wood, 44, {{26, 13, 6}, {54, 29, 14}, {86, 49, 25}, {118, 72, 40}, {152, 98, 58}, {190, 134, 86}, {222, 172, 120}}},
      {Ramp::Leather, 30, {{52, 32, 18}, {92, 58, 32}, {128, 86, 50}, {160, 114, 72}, {190, 144, 98}, {214, 174, 128}}},
      {Ramp::Cream, 18, {{112, 96, 70}, {168, 148, 110}, {212, 194, 154}, {236, 224, 192}, {250, 244, 226}}},
      {Ramp::Green, 18, {{10, 32, 22}, {22, 58, 40}, {36, 86, 60}, {58, 116, 84}, {104, 158, 122}}},
      {Ramp::Red, 26, {{38, 4, 6}, {86, 10, 14}, {140, 20, 22}, {184, 40, 36}, {214, 78, 66}, {238, 140, 120}}},
      {Ramp::Dark, 22, {{8, 8, 10}, {20, 20, 24}, {34, 34, 40}, {54, 54, 62}, {86, 86, 96}, {120, 120, 130}}},
      {Ramp::Ivory, 20, {{112, 104, 90}, {168, 158, 138}, {210, 202, 182}, {236, 230, 212}, {252, 250, 242}}},
      {Ramp::Gold, 16, {{58, 38, 8}, {124, 86, 22}, {190, 140, 46}, {232, 192, 92}, {252, 234, 168}}},
      {Ramp::Cloth, 14, {{10, 18, 22}, {20, 32, 38}, {32, 48, 56}, {50, 68, 78}}},
      {Ramp::Grey, 15, {{70, 70, 72}, {140, 140, 142}, {200, 200, 202}, {244, 244, 246}}},
      {Ramp::Shadow, 12, {{6, 4, 3}, {18, 11, 7}, {32, 20, 13}, {46, 30, 20}}},
      {Ramp::TextGrey, 1, {{229, 230, 232}}},
  };
  return specs;
}

struct Built {
  ColourTable table{};
  std::array<RampRange, static_cast<int>(Ramp::Count)> ranges{};
};

const Built& Build() {
  static const Built built = [] {
    Built b;
    const auto& st = StaticColours();
    for (int i = 0; i < 10; ++i) b.table[i] = st[i];
    // The second half of the static colours goes to the top end, entries 10 to 19 of the list
    // becoming indexes 246 to 255.
    for (int i = 0; i < 10; ++i) b.table[246 + i] = st[10 + i];
    int next = kFirstArtIndex;
    for (const RampSpec& spec : Specs()) {
      // Stored by enum value, so the order of Specs need not follow that of Ramp.
      b.ranges[static_cast<int>(spec.ramp)] = {next, spec.count};
      for (int i = 0; i < spec.count; ++i) {
        Rgb c = RampColour(spec.stops, i, spec.count);
        // Keep every entry distinct from the others and from the static colours,
        // so each gets its own slot on a 256-colour display.
        for (bool clash = true; clash;) {
          clash = false;
          for (int j = 0; j < next; ++j) {
            if (b.table[j] == c) clash = true;
          }
          // The upper static colours lie beyond next, out of reach of the loop above, so the whole
          // static list is searched as well.
          for (const Rgb& s : st) {
            if (s == c) clash = true;
          }
          // The changed colour may match yet another entry, so both searches run again after each
          // step of blue.
          if (clash) c.b = static_cast<std::uint8_t>(c.b < 255 ? c.b + 1 : c.b - 1);
        }
        b.table[next++] = c;
      }
    }
    // Changing one ramp's count without making up for it in another ends here, on the first call
    // that needs the table.
    if (next != kLastArtIndex + 1) throw std::logic_error("colour ramps do not fill 10..245");
    return b;
  }();
  return built;
}

}  // namespace

const std::array<Rgb, 20>& StaticColours() {
  static const std::array<Rgb, 20> colours = {{
      {0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0}, {0, 0, 128},
      {128, 0, 128}, {0, 128, 128}, {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
      {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},
      {255, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
  }};
  return colours;
}

bool IsStaticIndex(int index) { return index < kFirstArtIndex || index > kLastArtIndex; }

const ColourTable& BoardColourTable() { return Build().table; }

RampRange RampOf(Ramp ramp) { return Build().ranges[static_cast<int>(ramp)]; }

const std::array<Rgb, 16>& SixteenColourTable() {
  static const std::array<Rgb, 16> colours = {{
      {0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0}, {0, 0, 128}, {128, 0, 128},
      {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},
      {255, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
  }};
  return colours;
}

}  // namespace assets
