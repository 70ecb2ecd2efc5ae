#pragma once
// The program's fixed version information. It is the build's own (the
// version the build was made with), never read from a file found at run time.
#include <cstdint>

#include "platform/afx/cstring.h"
#include "platform/core/win_types.h"

inline constexpr DWORD VS_FFI_SIGNATURE = 0xFEEF04BD;

struct VS_FIXEDFILEINFO {
  DWORD dwSignature;
  DWORD dwStrucVersion;
  DWORD dwFileVersionMS;
  DWORD dwFileVersionLS;
  DWORD dwProductVersionMS;
  DWORD dwProductVersionLS;
  DWORD dwFileFlagsMask;
  DWORD dwFileFlags;
  DWORD dwFileOS;
  DWORD dwFileType;
  DWORD dwFileSubtype;
  DWORD dwFileDateMS;
  DWORD dwFileDateLS;
};
static_assert(sizeof(VS_FIXEDFILEINFO) == 52);

class CVersionInfo {
 public:
  CVersionInfo() = default;
  virtual ~CVersionInfo();
  CVersionInfo(const CVersionInfo&) = delete;
  CVersionInfo& operator=(const CVersionInfo&) = delete;

  // The version of the program (the name says which; this build knows only
  // its own): TRUE when the build has one.
  BOOL Load(LPCSTR lpszFileName);
  // "a.b.c.d" of the file version.
  CString FileVersionText() const;

  VS_FIXEDFILEINFO m_fixed{};
  BYTE* m_pData = nullptr;
  WORD m_wLanguage = 0;
  WORD m_wCodePage = 1252;
};

// The file version the build was made with, as four numbers.
struct BuildVersion {
  int major, minor, patch, build;
};
BuildVersion ProgramVersion();
// The maker's web page, a setting of the build.
const char* MakerWebAddress();
