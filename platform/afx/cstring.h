#pragma once
// The framework's 8-bit string: bytes in, bytes out, compared byte by byte.
// Texts of the program are UTF-8; Find, Mid, Left and Right count bytes.
//
// Format is printf-style. Pass a CString to it as (LPCTSTR)s or s.GetString():
// a class object cannot travel through a C variable argument list.
#include <string>
#include <string_view>

#include "platform/core/win_types.h"

class CString {
 public:
  CString() = default;
  CString(const char* text) : m_str(text != nullptr ? text : "") {}  // NOLINT: implicit like the framework's
  CString(const char* text, int length);
  CString(char ch, int repeat = 1);
  CString(std::string text) : m_str(std::move(text)) {}  // NOLINT
  CString(std::string_view text) : m_str(text) {}        // NOLINT

  int GetLength() const { return static_cast<int>(m_str.size()); }
  BOOL IsEmpty() const { return m_str.empty() ? TRUE : FALSE; }
  void Empty() { m_str.clear(); }
  const char* GetString() const { return m_str.c_str(); }
  operator const char*() const { return m_str.c_str(); }  // NOLINT: LPCTSTR conversion
  const std::string& str() const { return m_str; }

  char GetAt(int index) const;
  void SetAt(int index, char ch);

  // printf-style; the result replaces the contents.
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // The string-table entry; FALSE, and the string empty, when there is none.
  BOOL LoadString(UINT id);

  // First occurrence at or after start; -1 when none (or start is past the end).
  int Find(char ch, int start = 0) const;
  int Find(const char* sub, int start = 0) const;
  int ReverseFind(char ch) const;

  // Substrings, clamped to the string as the framework clamps them.
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Left(int count) const;
  CString Right(int count) const;

  int Compare(const char* other) const;
  // Ignores the letter case of ASCII letters only.
  int CompareNoCase(const char* other) const;
  void MakeUpper();
  void MakeLower();

  CString& operator=(const char* text);
  CString& operator+=(const CString& other);
  CString& operator+=(const char* text);
  CString& operator+=(char ch);

  friend CString operator+(const CString& a, const CString& b);
  friend CString operator+(const CString& a, const char* b);
  friend CString operator+(const char* a, const CString& b);
  friend CString operator+(const CString& a, char b);

  friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
  friend bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
  friend bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
  friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
  friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
  friend bool operator!=(const char* a, const CString& b) { return !(b == a); }
  friend bool operator<(const CString& a, const CString& b) { return a.m_str < b.m_str; }

 private:
  std::string m_str;
};
