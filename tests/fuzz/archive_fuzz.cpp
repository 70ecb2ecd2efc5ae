// The archive's reader over any file. The input is a script and a file:
//   byte 0: n; bytes 1..n: one read each (see Read below); the rest: the file.
// A reader may fail only by the archive's own exception; a class it hands
// back must be one of those asked for.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/afx/archive.h"
#include "platform/afx/file.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

class CFuzzDocument : public CObject {
  DECLARE_SERIAL(CFuzzDocument)
};
IMPLEMENT_SERIAL(CFuzzDocument, CObject, VERSIONABLE_SCHEMA | 1)

class CFuzzRecord : public CFuzzDocument {
  DECLARE_SERIAL(CFuzzRecord)
};
IMPLEMENT_SERIAL(CFuzzRecord, CFuzzDocument, 2)

void Expect(bool holds) {
  if (!holds) __builtin_trap();
}

void Read(CArchive& ar, std::uint8_t op) {
  switch (op % 13) {
    case 0: { BYTE v; ar >> v; break; }
    case 1: { char v; ar >> v; break; }
    case 2: { WORD v; ar >> v; break; }
    case 3: { SHORT v; ar >> v; break; }
    case 4: { LONG v; ar >> v; break; }
    case 5: { DWORD v; ar >> v; break; }
    case 6: { float v; ar >> v; break; }
    case 7: { double v; ar >> v; break; }
    case 8: {
      const CRuntimeClass* c = ar.ReadClass();
      Expect(c != nullptr);
      break;
    }
    case 9: {
      UINT schema = 0;
      const CRuntimeClass* c = ar.ReadClass(RUNTIME_CLASS(CFuzzDocument), &schema);
      Expect(c != nullptr && c->IsDerivedFrom(RUNTIME_CLASS(CFuzzDocument)));
      Expect(schema <= 0xFFFF);
      break;
    }
    case 10: {
      ar.SerializeClass(RUNTIME_CLASS(CFuzzRecord));
      Expect(ar.GetObjectSchema() == 2);  // not versionable: only its own schema loads
      break;
    }
    case 11: {  // a text stored as its length and its bytes
      WORD length = 0;
      ar >> length;
      std::string text(length, '\0');
      const UINT got = ar.Read(text.data(), length);
      Expect(got <= length);
      break;
    }
    default: {  // a block of up to 255 bytes
      std::uint8_t block[255];
      const UINT want = op / 13;
      Expect(ar.Read(block, want) <= want);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Prepare();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t ops = std::min<std::size_t>(data[0], size - 1);
  const std::uint8_t* script = data + 1;
  const std::string path = fuzz::WriteFile("archive.bin", data + 1 + ops, size - 1 - ops).string();
  CFile file;
  if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary)) __builtin_trap();
  CArchive ar(&file, CArchive::load);
  for (std::size_t i = 0; i < ops; ++i) {
    try {
      Read(ar, script[i]);
    } catch (CArchiveException&) {
      // The reader refused; the next read starts where this one left off.
    }
  }
  ar.Close();
  file.Close();
  return 0;
}
