#pragma once
// The framework's exceptions, thrown and caught by value here:
//   try { ... } catch (CArchiveException& e) { if (e.m_cause == CArchiveException::endOfFile) ... }
#include <exception>

#include "platform/afx/cstring.h"
#include "platform/core/win_types.h"

class CException : public std::exception {
 public:
  const char* what() const noexcept override { return "CException"; }
};

class CArchiveException : public CException {
 public:
  enum {
    none = 0,
    genericException = 1,
    readOnly = 2,
    endOfFile = 3,
    writeOnly = 4,
    badIndex = 5,
    badClass = 6,
    badSchema = 7,
  };
  explicit CArchiveException(int cause = none, const char* fileName = nullptr)
      : m_cause(cause), m_strFileName(fileName) {}
  const char* what() const noexcept override { return "CArchiveException"; }

  int m_cause;
  CString m_strFileName;
};

class CFileException : public CException {
 public:
  enum {
    none = 0,
    genericException = 1,
    fileNotFound = 2,
    badPath = 3,
    tooManyOpenFiles = 4,
    accessDenied = 5,
    invalidFile = 6,
    removeCurrentDir = 7,
    directoryFull = 8,
    badSeek = 9,
    hardIO = 10,
    sharingViolation = 11,
    lockViolation = 12,
    diskFull = 13,
    endOfFile = 14,
  };
  explicit CFileException(int cause = none, LONG osError = -1, const char* fileName = nullptr)
      : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}
  const char* what() const noexcept override { return "CFileException"; }

  // The cause for a C library errno value.
  static int ErrnoToCause(int error);

  int m_cause;
  LONG m_lOsError;
  CString m_strFileName;
};

// A resource (a font, a bitmap) could not be created.
class CResourceException : public CException {
 public:
  const char* what() const noexcept override { return "CResourceException"; }
};
