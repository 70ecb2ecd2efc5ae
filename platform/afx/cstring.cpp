/*
 * Implements a byte string on top of std::string. Positions and counts are int, so they are
 * checked or clamped before they become size_t, and an argument out of range gives an empty
 * string, '\0' or -1 instead of an exception. Null text counts as empty when it is assigned,
 * appended or compared, while Find reports no match for it. The + operators with a plain text or
 * character build on +=.
 */
#include "platform/afx/cstring.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/core/string_table.h"

namespace {

// Depends on no locale: bytes outside A to Z, among them those of multi-byte UTF-8 characters,
// come back unchanged. For 'Q' the sum is 81 - 65 + 97 = 113, 'q'.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

// Copies exactly length bytes without looking for a terminator, so text must hold that many.
CString::CString(const char* text, int length) {
  if (text != nullptr && length > 0) m_str.assign(text, static_cast<size_t>(length));
}

CString::CString(char ch, int repeat) {
  if (repeat > 0) m_str.assign(static_cast<size_t>(repeat), ch);
}

char CString::GetAt(int index) const {
  return (index >= 0 && index < GetLength()) ? m_str[static_cast<size_t>(index)] : '\0';
}

void CString::SetAt(int index, char ch) {
  if (index >= 0 && index < GetLength()) m_str[static_cast<size_t>(index)] = ch;
}

void CString::Format(const char* format, ...) {
  if (format == nullptr) {
    m_str.clear();
    return;
  }
  va_list args;
  va_start(args, format);
  // The measuring pass uses up its argument list, so it gets a copy and args stays fresh for the
  // writing pass.
  va_list copy;
  va_copy(copy, args);
  const int needed = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (needed < 0) {
    m_str.clear();
  } else {
    // The extra byte takes the terminator vsnprintf writes: "%d" with 42 needs 2, gets 3 and is
    // cut back to 2. Writing to a separate buffer lets an argument point into this string's own
    // text.
    std::string out(static_cast<size_t>(needed) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<size_t>(needed));
    m_str = std::move(out);
  }
  va_end(args);
}

BOOL CString::LoadString(UINT id) {
  std::optional<std::string> text = core::FindString(id);
  m_str = text ? std::move(*text) : std::string();
  // An entry that exists but is empty gives FALSE too.
  return m_str.empty() ? FALSE : TRUE;
}

int CString::Find(char ch, int start) const {
  if (start < 0) start = 0;
  if (start >= GetLength()) return -1;
  const size_t at = m_str.find(ch, static_cast<size_t>(start));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const char* sub, int start) const {
  if (sub == nullptr) return -1;
  if (start < 0) start = 0;
  // Unlike the search for a character, start may equal the length here: an empty sub is found at
  // that end position.
  if (start > GetLength()) return -1;
  const size_t at = m_str.find(sub, static_cast<size_t>(start));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const {
  const size_t at = m_str.rfind(ch);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  const int length = GetLength();
  if (first < 0) first = 0;
  if (count < 0) count = 0;
  if (first >= length) return CString();
  // Subtracting first avoids the overflow that first + count could cause. "abcdef" with first 4
  // and count 10 gives min(10, 2) = 2, "ef".
  count = std::min(count, length - first);
  return CString(m_str.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Left(int count) const {
  if (count <= 0) return CString();
  return CString(m_str.substr(0, static_cast<size_t>(std::min(count, GetLength()))));
}

CString CString::Right(int count) const {
  if (count <= 0) return CString();
  count = std::min(count, GetLength());
  return CString(m_str.substr(static_cast<size_t>(GetLength() - count)));
}

// Stops at the first zero byte, whereas == between two CStrings compares their full lengths.
int CString::Compare(const char* other) const {
  const int r = std::strcmp(m_str.c_str(), other != nullptr ? other : "");
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* other) const {
  const char* a = m_str.c_str();
  const char* b = other != nullptr ? other : "";
  for (;; ++a, ++b) {
    // Unsigned, so that bytes from 0x80 up sort after ASCII, as strcmp has it. A shorter string
    // meets its 0 first and is the lesser: "ab" against "ABC" ends with 0 against 'c' and gives
    // -1.
    const unsigned char ca = static_cast<unsigned char>(AsciiLower(*a));
    const unsigned char cb = static_cast<unsigned char>(AsciiLower(*b));
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}

void CString::MakeUpper() { std::transform(m_str.begin(), m_str.end(), m_str.begin(), AsciiUpper); }
void CString::MakeLower() { std::transform(m_str.begin(), m_str.end(), m_str.begin(), AsciiLower); }

CString& CString::operator=(const char* text) {
  m_str = text != nullptr ? text : "";
  return *this;
}

CString& CString::operator+=(const CString& other) {
  m_str += other.m_str;
  return *this;
}

CString& CString::operator+=(const char* text) {
  if (text != nullptr) m_str += text;
  return *this;
}

CString& CString::operator+=(char ch) {
  m_str += ch;
  return *this;
}

CString operator+(const CString& a, const CString& b) { return CString(a.m_str + b.m_str); }
CString operator+(const CString& a, const char* b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(const char* a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(const CString& a, char b) {
  CString r(a);
  r += b;
  return r;
}
