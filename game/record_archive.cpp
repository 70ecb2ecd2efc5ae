/*
 * Turns game fields into bytes and back, either as single words straight through the archive or
 * gathered in a block. A BlockWriter collects values in memory until WriteTo sends them in one
 * write, while a BlockReader fetches its whole block on construction and then hands values out in
 * sequence. No names or types are stored, so reads must repeat the order and widths of the writes.
 */
#include "game/record_archive.h"

#include <bit>

void SaveWord(CArchive& ar, std::int32_t value) { ar << static_cast<LONG>(value); }

void LoadWord(CArchive& ar, std::int32_t& value) {
  LONG v = 0;
  ar >> v;
  value = v;
}

template <int N>
void BlockWriter::Put(std::uint64_t value) {
  const std::size_t at = m_bytes.size();
  m_bytes.resize(at + N);
  std::uint8_t* out = m_bytes.data() + at;
  // The lowest byte goes first whatever the machine's own order: 0x1234 is stored as 34 12.
  for (int i = 0; i < N; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void BlockWriter::Int32(std::int32_t v) { Put<4>(static_cast<std::uint32_t>(v)); }

void BlockWriter::UInt16(std::uint16_t v) { Put<2>(v); }

void BlockWriter::Double(double v) { Put<8>(std::bit_cast<std::uint64_t>(v)); }

void BlockWriter::Record(const MoveRecord& m) {
  for (std::int32_t v : {m.fromCol, m.toCol, m.fromRow, m.toRow, m.die, m.hit, m.inUse, m.playerKind,
                         m.stepNo}) {
    Int32(v);
  }
}

void BlockWriter::Grid(const BoardGrid& grid) {
  for (const auto& row : grid.cells) {
    // The count takes the low byte and the owner the high one: 5 checkers of owner 2 give 0x0205.
    for (const GridCell& cell : row) Put<2>(cell.count | cell.owner << 8);
  }
}

void BlockWriter::WriteTo(CArchive& ar) const {
  if (!m_bytes.empty()) ar.Write(m_bytes.data(), static_cast<UINT>(m_bytes.size()));
}

BlockReader::BlockReader(CArchive& ar, std::size_t size) : m_bytes(size) {
  const UINT got = size > 0 ? ar.Read(m_bytes.data(), static_cast<UINT>(size)) : 0;
  if (got != size) {
    const CFile* file = ar.GetFile();
    throw CArchiveException(CArchiveException::endOfFile,
                            file != nullptr ? file->GetFilePath().GetString() : nullptr);
  }
}

template <int N>
bool BlockReader::Take(std::uint64_t& value) {
  // m_at advances only after this check, so the subtraction cannot wrap. When too few bytes are
  // left, the caller's field keeps its value.
  if (static_cast<std::size_t>(N) > m_bytes.size() - m_at) return false;
  value = 0;
  for (int i = 0; i < N; ++i) value |= static_cast<std::uint64_t>(m_bytes[m_at + i]) << (8 * i);
  m_at += N;
  return true;
}

void BlockReader::Int32(std::int32_t& v) {
  std::uint64_t u = 0;
  if (Take<4>(u)) v = static_cast<std::int32_t>(static_cast<std::uint32_t>(u));
}

void BlockReader::Int16(std::int16_t& v) {
  std::uint64_t u = 0;
  // Narrowing to 16 bits before the signed cast restores negatives: FF FF becomes -1, not 65535.
  if (Take<2>(u)) v = static_cast<std::int16_t>(static_cast<std::uint16_t>(u));
}

void BlockReader::UInt16(std::uint16_t& v) {
  std::uint64_t u = 0;
  if (Take<2>(u)) v = static_cast<std::uint16_t>(u);
}

void BlockReader::Double(double& v) {
  std::uint64_t u = 0;
  if (Take<8>(u)) v = std::bit_cast<double>(u);
}

void BlockReader::Record(MoveRecord& m) {
  for (std::int32_t* v : {&m.fromCol, &m.toCol, &m.fromRow, &m.toRow, &m.die, &m.hit, &m.inUse,
                          &m.playerKind, &m.stepNo}) {
    Int32(*v);
  }
}

void BlockReader::Grid(BoardGrid& grid) {
  for (auto& row : grid.cells) {
    for (GridCell& cell : row) {
      std::uint64_t u = 0;
      if (!Take<2>(u)) return;
      cell.count = static_cast<std::uint8_t>(u);
      cell.owner = static_cast<std::uint8_t>(u >> 8);
    }
  }
}
