/*
 * Works on connected regions in a w by h grid stored row by row, joining pixels through their four
 * sides but not their corners. Both fills keep their own stack instead of recursing, so a large
 * region cannot exhaust the call stack.
 */
#include "tools/assetcheck/pixel_regions.h"

namespace assetcheck {

std::vector<int> RegionAreas(const std::vector<bool>& set, int w, int h) {
  std::vector<bool> seen(set.size(), false);
  std::vector<int> areas, stack;
  for (int start = 0; start < w * h; ++start) {
    if (!set[start] || seen[start]) continue;
    int area = 0;
    stack.push_back(start);
    // Marked when pushed, not when popped, so a pixel reached from two neighbours is counted once.
    seen[start] = true;
    while (!stack.empty()) {
      const int p = stack.back();
      stack.pop_back();
      ++area;
      const int x = p % w, y = p / w;
      const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
      for (const auto& n : next) {
        if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h) continue;
        const int q = n[1] * w + n[0];
        if (set[q] && !seen[q]) {
          seen[q] = true;
          stack.push_back(q);
        }
      }
    }
    areas.push_back(area);
  }
  return areas;
}

void DropRegionsTouching(std::vector<bool>& set, const std::vector<bool>& shape, int w, int h) {
  std::vector<int> stack;
  auto outside = [&](int x, int y) { return x < 0 || y < 0 || x >= w || y >= h || !shape[y * w + x]; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (set[y * w + x] && (outside(x - 1, y) || outside(x + 1, y) || outside(x, y - 1) || outside(x, y + 1)))
        stack.push_back(y * w + x);
  while (!stack.empty()) {
    const int p = stack.back();
    stack.pop_back();
    // A pixel can be stacked more than once; this skips it once cleared, which also ends the fill.
    if (!set[p]) continue;
    set[p] = false;
    const int x = p % w, y = p / w;
    if (x > 0) stack.push_back(p - 1);
    if (x + 1 < w) stack.push_back(p + 1);
    if (y > 0) stack.push_back(p - w);
    if (y + 1 < h) stack.push_back(p + w);
  }
}

// The weights add up to 1, so black gives 0 and white gives 1.
double Luminance(assets::Rgb c) { return (0.299 * c.r + 0.587 * c.g + 0.114 * c.b) / 255.0; }

}  // namespace assetcheck
