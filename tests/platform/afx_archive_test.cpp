/*
 * Checks the bytes CArchive writes and accepts, using real files in a directory made for each
 * test. The fixture puts a hand-written byte sequence into a file, opens it with CFile and lets a
 * loading CArchive read it; errors come back as the m_cause of a CArchiveException. Small
 * serialisable classes supply the records: a versionable base, a class derived from it, and an
 * unrelated class with a fixed schema.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/afx/archive.h"
#include "tests/common/test_environment.h"

// Run-time classes must have external linkage, like every serialised class.
class CSavedThing : public CObject {
  DECLARE_SERIAL(CSavedThing)
};
// The schema stored is 1; the VERSIONABLE_SCHEMA flag does not reach the file but lets records
// with another schema number load.
IMPLEMENT_SERIAL(CSavedThing, CObject, VERSIONABLE_SCHEMA | 1)

class CDerivedThing : public CSavedThing {
  DECLARE_SERIAL(CDerivedThing)
};
IMPLEMENT_SERIAL(CDerivedThing, CSavedThing, VERSIONABLE_SCHEMA | 1)

class CStrictThing : public CObject {
  DECLARE_SERIAL(CStrictThing)
};
// Without VERSIONABLE_SCHEMA the number must match, so a record carrying schema 3 ends in
// badSchema.
IMPLEMENT_SERIAL(CStrictThing, CObject, 2)

namespace {

using Bytes = std::vector<unsigned char>;

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Leaves out the terminating zero, because a class record gives the length of the name instead.
Bytes Text(const char* s) { return Bytes(s, s + std::strlen(s)); }

class AfxArchive : public ::testing::Test {
 protected:
  std::string PathFor(const char* name) { return (dir_ / name).string(); }

  // Each call overwrites in.bin. The stream is a temporary that closes at the end of its
  // statement, so the bytes are in the file before the path is returned.
  std::string WriteFile(const Bytes& bytes) {
    const std::string path = PathFor("in.bin");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Reads a class record of CSavedThing from the bytes; the cause thrown, or -1.
  int LoadCause(const Bytes& bytes, UINT* schema = nullptr) {
    // Declared before the archive so that it is destroyed after it; the archive works through a
    // pointer to this file.
    CFile file;
    EXPECT_TRUE(file.Open(WriteFile(bytes).c_str(), CFile::modeRead));
    CArchive ar(&file, CArchive::load);
    try {
      ar.SerializeClass(RUNTIME_CLASS(CSavedThing));
      if (schema != nullptr) *schema = ar.GetObjectSchema();
      return -1;
    } catch (const CArchiveException& e) {
      return e.m_cause;
    }
  }

  std::filesystem::path dir_ = testenv::FreshDir();
};

// Tag FFFF announces a new class; schema 1 and name length 11 follow as little-endian words, then
// the name: 17 bytes in all.
const Bytes kRecord = Concat({{0xFF, 0xFF, 0x01, 0x00, 0x0B, 0x00}, Text("CSavedThing")});

TEST_F(AfxArchive, StoresTheClassRecordAndLittleEndianValues) {
  const std::string path = PathFor("out.bin");
  {
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    CArchive ar(&file, CArchive::store);
    ar.SerializeClass(RUNTIME_CLASS(CSavedThing));
    ar << static_cast<LONG>(-2) << static_cast<DWORD>(0x11223344u) << static_cast<WORD>(0xABCD)
       << static_cast<BYTE>(7);
    ar.SerializeClass(RUNTIME_CLASS(CSavedThing));  // seen before: a back-reference
    // The archive closes first, so that what it has buffered is flushed while the file is still
    // open.
    ar.Close();
    file.Close();
  }
  // The second mention of the class shrinks to the word 8001: the class bit 8000 plus index 1,
  // given to the first class stored.
  const Bytes want = Concat({kRecord,
                             {0xFE, 0xFF, 0xFF, 0xFF, 0x44, 0x33, 0x22, 0x11, 0xCD, 0xAB, 0x07},
                             {0x01, 0x80}});
  EXPECT_EQ(ReadFile(path), want);

  CFile file;
  ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
  CArchive ar(&file, CArchive::load);
  ar.SerializeClass(RUNTIME_CLASS(CSavedThing));
  EXPECT_EQ(ar.GetObjectSchema(), 1u);
  // Reading the schema uses it up, so a second call gives -1 until another class record is read.
  EXPECT_EQ(ar.GetObjectSchema(), static_cast<UINT>(-1));
  LONG l = 0;
  DWORD d = 0;
  WORD w = 0;
  BYTE b = 0;
  ar >> l >> d >> w >> b;
  EXPECT_EQ(l, -2);
  EXPECT_EQ(d, 0x11223344u);
  EXPECT_EQ(w, 0xABCD);
  EXPECT_EQ(b, 7);
  ar.SerializeClass(RUNTIME_CLASS(CSavedThing));
  EXPECT_EQ(ar.GetObjectSchema(), 1u);
}

// Rows damage the tag, schema, name length or name. Tag 7FFF is an escape: the next four bytes
// hold the real tag, with its class bit at 80000000. So 05 00 00 80 asks for class 5, which is
// unknown (badIndex), while 01 00 00 00 lacks the class bit (badClass). A file ending inside the
// tag or schema gives endOfFile, but one ending inside the name gives badClass.
TEST_F(AfxArchive, DamagedClassRecordsThrowTheFrameworksCauses) {
  struct Case {
    const char* what;
    Bytes bytes;
    int cause;
  } cases[] = {
      {"class index 0", {0x00, 0x80}, CArchiveException::badIndex},
      {"plain object reference", {0x01, 0x00}, CArchiveException::badClass},
      {"big tag, object", {0xFF, 0x7F, 0x01, 0x00, 0x00, 0x00}, CArchiveException::badClass},
      {"big tag, unknown class index", {0xFF, 0x7F, 0x05, 0x00, 0x00, 0x80}, CArchiveException::badIndex},
      {"big tag cut short", {0xFF, 0x7F, 0x05}, CArchiveException::endOfFile},
      {"back-reference to nothing", {0x01, 0x80}, CArchiveException::badIndex},
      {"name of 64 bytes", Concat({{0xFF, 0xFF, 0x01, 0x00, 0x40, 0x00}, Bytes(64, 'A')}),
       CArchiveException::badClass},
      {"name of 65535 bytes", {0xFF, 0xFF, 0x01, 0x00, 0xFF, 0xFF}, CArchiveException::badClass},
      {"name in the wrong case", Concat({{0xFF, 0xFF, 0x01, 0x00, 0x0B, 0x00}, Text("CSavedthing")}),
       CArchiveException::badClass},
      {"name cut short", Concat({{0xFF, 0xFF, 0x01, 0x00, 0x0B, 0x00}, Text("CSaved")}),
       CArchiveException::badClass},
      {"an unrelated class", Concat({{0xFF, 0xFF, 0x02, 0x00, 0x0C, 0x00}, Text("CStrictThing")}),
       CArchiveException::badClass},
      {"strict class, other schema", Concat({{0xFF, 0xFF, 0x03, 0x00, 0x0C, 0x00}, Text("CStrictThing")}),
       CArchiveException::badSchema},
      {"empty file", {}, CArchiveException::endOfFile},
      {"ends inside the tag", {0xFF}, CArchiveException::endOfFile},
      {"ends inside the schema", {0xFF, 0xFF, 0x01}, CArchiveException::endOfFile},
      {"ends after the schema", {0xFF, 0xFF, 0x01, 0x00}, CArchiveException::endOfFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(LoadCause(c.bytes), c.cause);
  }
}

TEST_F(AfxArchive, AcceptsDerivedClassesAndAnySchemaOfAVersionableClass) {
  UINT schema = 0;
  EXPECT_EQ(LoadCause(Concat({{0xFF, 0xFF, 0x02, 0x00, 0x0D, 0x00}, Text("CDerivedThing")}), &schema), -1);
  EXPECT_EQ(schema, 2u);
  // Schema 7 differs from the declared 1 and is still accepted and reported as stored.
  EXPECT_EQ(LoadCause(Concat({{0xFF, 0xFF, 0x07, 0x00}, {0x0B, 0x00}, Text("CSavedThing")}), &schema), -1);
  EXPECT_EQ(schema, 7u);
}

TEST_F(AfxArchive, AValueCutShortThrowsEndOfFileButABlockReadsWhatThereIs) {
  CFile file;
  ASSERT_TRUE(file.Open(WriteFile({0x01, 0x02, 0x03, 0x04, 0x05, 0x06}).c_str(), CFile::modeRead));
  CArchive ar(&file, CArchive::load);
  LONG first = 0;
  ar >> first;
  EXPECT_EQ(first, 0x04030201);
  // The 99 shows that a failed read leaves its target alone: only two of the four bytes a LONG
  // needs remain.
  LONG second = 99;
  try {
    ar >> second;
    ADD_FAILURE() << "no exception";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
  }
  EXPECT_EQ(second, 99);

  CFile again;
  ASSERT_TRUE(again.Open(WriteFile({0xAA, 0xBB, 0xCC}).c_str(), CFile::modeRead));
  CArchive ar2(&again, CArchive::load);
  unsigned char block[8];
  std::memset(block, 0x5A, sizeof block);
  EXPECT_EQ(ar2.Read(block, sizeof block), 3u);
  EXPECT_EQ(block[2], 0xCC);
  EXPECT_EQ(block[3], 0x5A);  // the rest of a short block keeps what it held
  EXPECT_EQ(ar2.Read(block, sizeof block), 0u);
}

TEST_F(AfxArchive, DirectionIsEnforcedAndMissingFilesAreReported) {
  CFile file;
  CFileException error;
  EXPECT_FALSE(file.Open(PathFor("missing/none.bin").c_str(), CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);

  // The same CFile can be opened after a failed Open.
  ASSERT_TRUE(file.Open(WriteFile({0, 0, 0, 0}).c_str(), CFile::modeRead));
  CArchive ar(&file, CArchive::load);
  try {
    ar << static_cast<LONG>(1);
    ADD_FAILURE() << "no exception";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
  }
}

}  // namespace
