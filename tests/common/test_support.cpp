/*
 * Rewrites a by-value copy character by character, so length is kept.
 */
#include "tests/common/test_support.h"

#include <cctype>

namespace testsupport {

std::string TestName(std::string text) {
  for (char& ch : text) {
    // Without the cast, a negative char would make isalnum undefined.
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return text;
}

}  // namespace testsupport
