/*
 * Moves bytes, little-endian numbers and class records between memory and a CFile, in the
 * direction set by the mode. Numbers go through PutLE and GetLE to Write and Read, which check
 * that direction. A class is written in full once and afterwards by index. Writer and reader
 * number the classes in order of first appearance, so data must be read in the order it was
 * written.
 */
#include "platform/afx/archive.h"

#include <cstring>

namespace {

constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr WORD kBigObjectTag = 0x7FFF;
constexpr DWORD kBigClassTag = 0x80000000u;
// Class names are read into a buffer of this size, terminator included.
constexpr WORD kMaxClassName = 64;

}  // namespace

CArchive::CArchive(CFile* file, UINT mode) : m_pFile(file), m_nMode(mode) {
  m_loadMap.emplace_back(nullptr, 0);  // index 0 stands for "no object"
}

CArchive::~CArchive() {
  // After Close or Abort the file pointer is null, and nothing is flushed here.
  if (m_pFile != nullptr && IsStoring() && !(m_nMode & bNoFlushOnDelete)) {
    try {
      m_pFile->Flush();
    } catch (const CException&) {
      // A destructor must not throw; Close() reports the failure to callers that care.
    }
  }
}

void CArchive::Flush() {
  if (m_pFile != nullptr && IsStoring()) m_pFile->Flush();
}

void CArchive::Close() {
  // If this throws, the file stays attached and the destructor may flush again.
  Flush();
  m_pFile = nullptr;
}

void CArchive::Abort() { m_pFile = nullptr; }

void CArchive::Throw(int cause) const {
  throw CArchiveException(cause, m_pFile != nullptr ? m_pFile->GetFilePath().GetString() : nullptr);
}

UINT CArchive::Read(void* buffer, UINT count) {
  if (!IsLoading()) Throw(CArchiveException::writeOnly);
  // A detached archive reads 0 bytes, whereas Write throws. A short count is returned, not thrown,
  // so callers must compare it with what they asked for.
  if (m_pFile == nullptr || count == 0) return 0;
  return m_pFile->Read(buffer, count);
}

void CArchive::Write(const void* buffer, UINT count) {
  if (!IsStoring()) Throw(CArchiveException::readOnly);
  if (m_pFile == nullptr) Throw(CArchiveException::genericException);
  m_pFile->Write(buffer, count);
}

CArchive& CArchive::PutLE(std::uint64_t value, int bytes) {
  BYTE out[8];
  // Lowest byte first: 0x1234 in two bytes goes out as 34 12. The buffer limits bytes to 8.
  for (int i = 0; i < bytes; ++i) out[i] = static_cast<BYTE>(value >> (8 * i));
  Write(out, static_cast<UINT>(bytes));
  return *this;
}

std::uint64_t CArchive::GetLE(int bytes) {
  BYTE in[8] = {};
  if (Read(in, static_cast<UINT>(bytes)) != static_cast<UINT>(bytes)) Throw(CArchiveException::endOfFile);
  std::uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(in[i]) << (8 * i);
  return value;
}

CArchive& CArchive::operator<<(float v) {
  std::uint32_t bits;
  // The bit pattern is copied rather than converted, so the stored value is exact.
  std::memcpy(&bits, &v, sizeof bits);
  return PutLE(bits, 4);
}

CArchive& CArchive::operator<<(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return PutLE(bits, 8);
}

CArchive& CArchive::operator>>(float& v) {
  const auto bits = static_cast<std::uint32_t>(GetLE(4));
  std::memcpy(&v, &bits, sizeof v);
  return *this;
}

CArchive& CArchive::operator>>(double& v) {
  const std::uint64_t bits = GetLE(8);
  std::memcpy(&v, &bits, sizeof v);
  return *this;
}

void CArchive::SerializeClass(const CRuntimeClass* classRef) {
  if (IsStoring()) {
    WriteClass(classRef);
  } else {
    ReadClass(classRef, &m_nObjectSchema);
  }
}

void CArchive::WriteClass(const CRuntimeClass* classRef) {
  if (classRef == nullptr) Throw(CArchiveException::badClass);
  const auto known = m_storeMap.find(classRef);
  if (known != m_storeMap.end()) {
    const DWORD index = known->second;
    // Index 1 becomes 0x8001. Index 0x7FFF would become 0xFFFF, the new-class tag, so from there
    // on the long form is used: 0x7FFF, then 0x80007FFF.
    if (index < kBigObjectTag) {
      *this << static_cast<WORD>(kClassTag | index);
    } else {
      *this << kBigObjectTag << static_cast<DWORD>(kBigClassTag | index);
    }
    return;
  }
  const size_t length = std::strlen(classRef->m_lpszClassName);
  if (length >= kMaxClassName) Throw(CArchiveException::badClass);
  *this << kNewClassTag << static_cast<WORD>(classRef->m_wSchema & 0xFFFF) << static_cast<WORD>(length);
  Write(classRef->m_lpszClassName, static_cast<UINT>(length));
  // Numbering starts at 1 to match the reader, whose slot 0 is taken.
  const DWORD index = static_cast<DWORD>(m_storeMap.size()) + 1;
  m_storeMap.emplace(classRef, index);
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* classRequested, UINT* schema) {
  if (!IsLoading()) Throw(CArchiveException::writeOnly);
  WORD tag = 0;
  *this >> tag;

  const CRuntimeClass* found = nullptr;
  UINT foundSchema = 0;
  if (tag == kNewClassTag) {
    WORD storedSchema = 0;
    WORD length = 0;
    *this >> storedSchema >> length;
    char name[kMaxClassName] = {};
    // The length is tested first so that Read cannot overrun name; at most 63 characters leave
    // room for the terminator.
    if (length >= kMaxClassName || Read(name, length) != length) Throw(CArchiveException::badClass);
    name[length] = '\0';
    found = CRuntimeClass::FromName(name);
    if (found == nullptr) {
      // A class whose record was never put on the list can still be the one asked for.
      for (const CRuntimeClass* c = classRequested; c != nullptr; c = c->m_pBaseClass) {
        if (std::strcmp(c->m_lpszClassName, name) == 0) {
          found = c;
          break;
        }
      }
    }
    if (found == nullptr) Throw(CArchiveException::badClass);
    // Without VERSIONABLE_SCHEMA the stored number must equal the class's own; with it, any number
    // passes and the caller receives the stored one.
    if (!(found->m_wSchema & VERSIONABLE_SCHEMA) && found->m_wSchema != storedSchema) {
      Throw(CArchiveException::badSchema);
    }
    foundSchema = storedSchema;
    m_loadMap.emplace_back(found, foundSchema);
  } else {
    DWORD objectTag = 0;
    if (tag == kBigObjectTag) {
      *this >> objectTag;
    } else {
      // Widens the short form to the long one: 0x8001 becomes 0x80000001.
      objectTag = (static_cast<DWORD>(tag & kClassTag) << 16) | (tag & ~kClassTag);
    }
    // Without the class bit the tag refers to an object, not a class.
    if (!(objectTag & kBigClassTag)) Throw(CArchiveException::badClass);
    const DWORD index = objectTag & ~kBigClassTag;
    // Slot 0 holds a null class, which would be dereferenced below.
    if (index == 0 || index >= m_loadMap.size()) Throw(CArchiveException::badIndex);
    found = m_loadMap[index].first;
    foundSchema = m_loadMap[index].second;
  }

  if (classRequested != nullptr && !found->IsDerivedFrom(classRequested)) Throw(CArchiveException::badClass);
  if (schema != nullptr) *schema = foundSchema;
  return found;
}

// Hands the schema out once: a second call gets -1 as unsigned until SerializeClass loads another
// class.
UINT CArchive::GetObjectSchema() {
  const UINT schema = m_nObjectSchema;
  m_nObjectSchema = static_cast<UINT>(-1);
  return schema;
}
