#pragma once
// The framework's binary file, as the document's save and load flows use it.
// The archive reads and writes through the virtual calls, so a file over
// something else (the document's safe save) can stand in.
#include <cstdio>

#include "platform/afx/cstring.h"
#include "platform/afx/exceptions.h"
#include "platform/core/win_types.h"

class CFile {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareDenyWrite = 0x0020,
    shareExclusive = 0x0010,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeBinary = 0x8000,
  };

  CFile() = default;
  virtual ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // FALSE on failure, with the cause in *error when given.
  BOOL Open(const char* fileName, UINT openFlags, CFileException* error = nullptr);
  // Fewer bytes than asked at the end of the file; throws CFileException on a read error.
  virtual UINT Read(void* buffer, UINT count);
  // Throws CFileException when the bytes cannot all be written.
  virtual void Write(const void* buffer, UINT count);
  virtual void Flush();
  virtual void Close();
  // Closes without throwing, for clean-up paths.
  virtual void Abort();
  virtual std::uint64_t GetLength() const;
  CString GetFilePath() const { return m_strFileName; }
  void SetFilePath(LPCSTR path) { m_strFileName = path; }
  BOOL IsOpen() const { return m_file != nullptr ? TRUE : FALSE; }

 private:
  [[noreturn]] void ThrowErrno(int error) const;

  std::FILE* m_file = nullptr;
  CString m_strFileName;
};
