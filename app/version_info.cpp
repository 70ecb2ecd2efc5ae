/*
 * Builds a version record in memory from the build's constants, ignoring the file name it is
 * given; Load packs the four numbers two to a DWORD and FileVersionText unpacks them.
 */
#include "app/version_info.h"

#include "app/build_settings.h"

BuildVersion ProgramVersion() {
  return {BG_VERSION_MAJOR, BG_VERSION_MINOR, BG_VERSION_PATCH, BG_VERSION_BUILD};
}

const char* MakerWebAddress() { return BG_MAKER_URL; }

CVersionInfo::~CVersionInfo() { delete[] m_pData; }

BOOL CVersionInfo::Load(LPCSTR) {
  m_wCodePage = 1252;
  m_fixed = VS_FIXEDFILEINFO{};
  const BuildVersion v = ProgramVersion();
  // A negative major number marks a build without a version; m_fixed then stays all zeros and
  // FileVersionText gives 0.0.0.0.
  if (v.major < 0) return FALSE;
  m_fixed.dwSignature = VS_FFI_SIGNATURE;
  m_fixed.dwStrucVersion = 0x00010000;
  m_fixed.dwFileVersionMS = static_cast<DWORD>(v.major) << 16 | static_cast<DWORD>(v.minor);
  m_fixed.dwFileVersionLS = static_cast<DWORD>(v.patch) << 16 | static_cast<DWORD>(v.build);
  m_fixed.dwProductVersionMS = m_fixed.dwFileVersionMS;
  m_fixed.dwProductVersionLS = m_fixed.dwFileVersionLS;
  return m_fixed.dwSignature == VS_FFI_SIGNATURE ? TRUE : FALSE;
}

CString CVersionInfo::FileVersionText() const {
  CString text;
  text.Format("%d.%d.%d.%d", static_cast<int>(m_fixed.dwFileVersionMS >> 16),
              static_cast<int>(m_fixed.dwFileVersionMS & 0xFFFF), static_cast<int>(m_fixed.dwFileVersionLS >> 16),
              static_cast<int>(m_fixed.dwFileVersionLS & 0xFFFF));
  return text;
}
