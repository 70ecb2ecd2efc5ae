// assetcheck <bitmaps folder> <sounds folder>: prints every rule a generated
// file breaks; exit status 1 when there is any.
#include <cstdio>

#include "tools/assetcheck/bitmap_checks.h"
#include "tools/assetcheck/sound_checks.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: assetcheck <bitmaps folder> <sounds folder>\n");
    return 2;
  }
  assetcheck::Findings f = assetcheck::CheckBitmapFolder(argv[1]);
  const assetcheck::Findings s = assetcheck::CheckSoundFolder(argv[2]);
  f.insert(f.end(), s.begin(), s.end());
  std::fputs(assetcheck::Describe(f).c_str(), stdout);
  if (f.empty()) std::puts("all pictures and sounds keep their rules");
  return f.empty() ? 0 : 1;
}
