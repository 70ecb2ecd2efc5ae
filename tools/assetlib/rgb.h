/*
 * One colour of three 8-bit channels, black by default, compared channel by channel.
 */
#pragma once
#include <cstdint>

namespace assets {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

}  // namespace assets
