#pragma once
// The framework's archive: values in little-endian byte order over a file, and
// the class record that names the object that follows.
//
// Class record, as stored: a 16-bit tag 0xFFFF (a class seen for the first time
// in this archive), the schema's low 16 bits, the name's length (16 bits) and the
// name's bytes without a terminator. A class met again is written as the tag
// 0x8000 | index (indices count from 1 in the order of first appearance), or
// 0x7FFF followed by 0x80000000 | index (32 bits) for indices of 0x7FFF and above.
//
// Reading: a value cut short by the end of the file throws
// CArchiveException::endOfFile; Read() of a block returns the count it got and
// never throws. A damaged class record throws badClass, badIndex or badSchema.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/afx/exceptions.h"
#include "platform/afx/file.h"
#include "platform/afx/runtime_class.h"
#include "platform/core/win_types.h"

class CArchive {
 public:
  enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };

  CArchive(CFile* file, UINT mode);
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  BOOL IsLoading() const { return (m_nMode & load) != 0 ? TRUE : FALSE; }
  BOOL IsStoring() const { return (m_nMode & load) == 0 ? TRUE : FALSE; }
  CFile* GetFile() const { return m_pFile; }

  void Flush();
  void Close();
  void Abort();

  // Raw bytes. Read returns fewer than asked at the end of the file.
  UINT Read(void* buffer, UINT count);
  void Write(const void* buffer, UINT count);

  CArchive& operator<<(BYTE v) { return PutLE(v, 1); }
  CArchive& operator<<(char v) { return PutLE(static_cast<BYTE>(v), 1); }
  CArchive& operator<<(WORD v) { return PutLE(v, 2); }
  CArchive& operator<<(SHORT v) { return PutLE(static_cast<WORD>(v), 2); }
  CArchive& operator<<(LONG v) { return PutLE(static_cast<DWORD>(v), 4); }
  CArchive& operator<<(DWORD v) { return PutLE(v, 4); }
  CArchive& operator<<(float v);
  CArchive& operator<<(double v);

  CArchive& operator>>(BYTE& v) { v = static_cast<BYTE>(GetLE(1)); return *this; }
  CArchive& operator>>(char& v) { v = static_cast<char>(GetLE(1)); return *this; }
  CArchive& operator>>(WORD& v) { v = static_cast<WORD>(GetLE(2)); return *this; }
  CArchive& operator>>(SHORT& v) { v = static_cast<SHORT>(GetLE(2)); return *this; }
  CArchive& operator>>(LONG& v) { v = static_cast<LONG>(GetLE(4)); return *this; }
  CArchive& operator>>(DWORD& v) { v = static_cast<DWORD>(GetLE(4)); return *this; }
  CArchive& operator>>(float& v);
  CArchive& operator>>(double& v);

  // Storing: writes the class record. Loading: reads one and checks that it names
  // the class given (or a class derived from it); the schema found is then
  // returned by GetObjectSchema.
  void SerializeClass(const CRuntimeClass* classRef);
  void WriteClass(const CRuntimeClass* classRef);
  const CRuntimeClass* ReadClass(const CRuntimeClass* classRequested = nullptr, UINT* schema = nullptr);

  // The schema of the class record read last; (UINT)-1 once it has been asked for.
  UINT GetObjectSchema();
  void SetObjectSchema(UINT schema) { m_nObjectSchema = schema; }

 private:
  CArchive& PutLE(std::uint64_t value, int bytes);
  std::uint64_t GetLE(int bytes);
  [[noreturn]] void Throw(int cause) const;

  CFile* m_pFile;
  UINT m_nMode;
  UINT m_nObjectSchema = static_cast<UINT>(-1);
  // Classes written so far and their indices (storing).
  std::map<const CRuntimeClass*, DWORD> m_storeMap;
  // Classes read so far, by index, with the schema each came with (loading).
  std::vector<std::pair<const CRuntimeClass*, UINT>> m_loadMap;
};
