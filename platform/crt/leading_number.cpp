#include "platform/crt/leading_number.h"

#include <algorithm>
#include <climits>
#include <limits>

namespace crt {

std::int64_t LeadingNumber(const char* text) {
  if (text == nullptr) return 0;
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = (*p++ == '-');
  // The magnitude stops one past the largest positive value, which is the
  // most negative value's magnitude; it is checked before it can overflow.
  constexpr std::uint64_t kCeiling = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
  std::uint64_t magnitude = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    const auto digit = static_cast<std::uint64_t>(*p - '0');
    magnitude = magnitude > (kCeiling - digit) / 10 ? kCeiling : magnitude * 10 + digit;
  }
  if (negative) {
    return magnitude == kCeiling ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
  }
  return magnitude == kCeiling ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(magnitude);
}

int LeadingInt(const char* text) {
  return static_cast<int>(std::clamp<std::int64_t>(LeadingNumber(text), INT_MIN, INT_MAX));
}

}  // namespace crt
