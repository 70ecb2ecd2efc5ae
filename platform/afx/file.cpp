/*
 * Binary file access over a C stdio stream. Open replaces a stream already held and reports
 * failure through its return value and the optional exception object, while Read, Write, Flush and
 * Close throw an exception that carries the path of the last successful Open or SetFilePath. A
 * null stream means closed: Read and Write then throw, Flush, Close and Abort do nothing, and
 * GetLength gives 0.
 */
#include "platform/afx/file.h"

#include <cerrno>
#include <sys/stat.h>

CFile::~CFile() { Abort(); }

BOOL CFile::Open(const char* fileName, UINT openFlags, CFileException* error) {
  Abort();
  if (fileName == nullptr || *fileName == '\0') {
    if (error != nullptr) *error = CFileException(CFileException::badPath, ENOENT, fileName);
    return FALSE;
  }
  const UINT access = openFlags & 0x3;
  const char* mode = "rb";
  if (openFlags & modeCreate) {
    if (openFlags & modeNoTruncate) {
      // Keep an existing file, create a missing one.
      std::FILE* probe = std::fopen(fileName, "ab");
      if (probe != nullptr) std::fclose(probe);
      // Append mode only creates the file here; kept open, it would send each write to the end
      // instead of starting at offset 0.
      mode = "r+b";
    } else {
      mode = access == modeWrite ? "wb" : "w+b";
    }
  } else if (access == modeWrite || access == modeReadWrite) {
    // Fails on a missing file, so nothing is created without modeCreate.
    mode = "r+b";
  }
  errno = 0;
  m_file = std::fopen(fileName, mode);
  if (m_file == nullptr) {
    // Saved before building the exception, which could change errno.
    const int e = errno;
    if (error != nullptr) *error = CFileException(CFileException::ErrnoToCause(e), e, fileName);
    return FALSE;
  }
  m_strFileName = fileName;
  return TRUE;
}

UINT CFile::Read(void* buffer, UINT count) {
  if (m_file == nullptr) throw CFileException(CFileException::invalidFile, EBADF, m_strFileName);
  if (count == 0) return 0;
  const size_t got = std::fread(buffer, 1, count, m_file);
  if (got < count && std::ferror(m_file)) ThrowErrno(errno != 0 ? errno : EIO);
  return static_cast<UINT>(got);
}

void CFile::Write(const void* buffer, UINT count) {
  if (m_file == nullptr) throw CFileException(CFileException::invalidFile, EBADF, m_strFileName);
  if (count == 0) return;
  errno = 0;
  if (std::fwrite(buffer, 1, count, m_file) != count) ThrowErrno(errno != 0 ? errno : EIO);
}

void CFile::Flush() {
  if (m_file != nullptr && std::fflush(m_file) != 0) ThrowErrno(errno != 0 ? errno : EIO);
}

void CFile::Close() {
  if (m_file == nullptr) return;
  std::FILE* f = m_file;
  // Cleared before fclose, which ends the stream even when it fails; the destructor's Abort would
  // otherwise close it twice.
  m_file = nullptr;
  errno = 0;
  if (std::fclose(f) != 0) ThrowErrno(errno != 0 ? errno : EIO);
}

void CFile::Abort() {
  if (m_file != nullptr) {
    std::fclose(m_file);
    m_file = nullptr;
  }
}

std::uint64_t CFile::GetLength() const {
  if (m_file == nullptr) return 0;
  // Buffered bytes must reach the file before fstat can count them.
  std::fflush(m_file);
  struct stat st {};
  if (fstat(fileno(m_file), &st) != 0) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}

void CFile::ThrowErrno(int error) const {
  throw CFileException(CFileException::ErrnoToCause(error), error, m_strFileName);
}
