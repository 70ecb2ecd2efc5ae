#pragma once
// Saved games hold single values as the archive's 32-bit words and arrays of
// records as raw blocks: little-endian images written and read value by value,
// never as the memory of a struct. A word or a block cut short by the end of
// the file throws the archive's end-of-file exception, so that a damaged file
// is never taken in part.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/board_grid.h"
#include "game/move_record.h"
#include "platform/afx/archive.h"

void SaveWord(CArchive& ar, std::int32_t value);
void LoadWord(CArchive& ar, std::int32_t& value);

class BlockWriter {
 public:
  void Int32(std::int32_t v);
  void Int16(std::int16_t v) { UInt16(static_cast<std::uint16_t>(v)); }
  void UInt16(std::uint16_t v);
  void Double(double v);
  void Record(const MoveRecord& m);
  void Grid(const BoardGrid& grid);
  void WriteTo(CArchive& ar) const;
  std::size_t Size() const { return m_bytes.size(); }

 private:
  template <int N>
  void Put(std::uint64_t value);
  std::vector<std::uint8_t> m_bytes;
};

class BlockReader {
 public:
  // Reads the whole block of `size` bytes; throws CArchiveException::endOfFile
  // when the file ends before it.
  BlockReader(CArchive& ar, std::size_t size);
  void Int32(std::int32_t& v);
  void Int16(std::int16_t& v);
  void UInt16(std::uint16_t& v);
  void Double(double& v);
  void Record(MoveRecord& m);
  void Grid(BoardGrid& grid);

 private:
  template <int N>
  bool Take(std::uint64_t& value);
  std::vector<std::uint8_t> m_bytes;
  std::size_t m_at = 0;
};
