#pragma once
// The program's one reader of a number at the start of a text, as the C
// library reads it: leading blanks, an optional sign, then decimal digits;
// no digit gives 0. A number beyond the range reads as the range's end, so a
// hand-edited setting never wraps round to a small or an opposite value.
#include <cstdint>

namespace crt {

// Saturates at the ends of the 64-bit range.
std::int64_t LeadingNumber(const char* text);

// The same, saturated at the ends of the int range.
int LeadingInt(const char* text);

}  // namespace crt
