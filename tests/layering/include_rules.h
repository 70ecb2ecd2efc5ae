#pragma once
// The directions the product's folders may include one another in, checked
// on the sources as they stand:
// - engine/ and neural/ include only themselves, platform/crt/ and the
//   standard library (with the compiler's vector intrinsics); the engine's
//   neural adapter alone reaches the neural player's entry point;
// - platform/ includes only platform/;
// - game/ and sound/ include nothing of app/ and no Qt header, not even
//   through the headers they include;
// - no product folder includes tools/ or tests/.
#include <filesystem>
#include <string>
#include <vector>

namespace layering {

// One include that breaks a rule: where it stands, what it includes (with
// the chain of headers through which a Qt header is reached) and which rule.
struct Finding {
  std::string where;  // "game/x.cpp:12"
  std::string what;
  std::string rule;
};

std::vector<Finding> CheckIncludes(const std::filesystem::path& sourceRoot);

// How many source files of the product folders the check read.
int CountSources(const std::filesystem::path& sourceRoot);

}  // namespace layering
