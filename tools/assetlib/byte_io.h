/*
 * Splits integers into bytes, low byte first, and joins them again by shifting, so the result does
 * not depend on the host's byte order.
 */
#pragma once
// Little-endian reading and writing of file headers.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace assets {

inline void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}
inline void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}
// The caller must make sure that two bytes can be read at p, four for GetU32.
inline std::uint32_t GetU16(const std::uint8_t* p) { return p[0] | (std::uint32_t(p[1]) << 8); }
inline std::uint32_t GetU32(const std::uint8_t* p) { return GetU16(p) | (GetU16(p + 2) << 16); }

}  // namespace assets
