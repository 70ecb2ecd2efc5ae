/*
 * Runs a caller's CArchive code against a file in memory and exchanges its contents as bytes.
 * Store lets the callback write through a CFile and then reads the result back; Load puts the
 * bytes in first and gives the callback an archive for reading. A failed system call or open
 * throws std::runtime_error.
 */
#include "tests/common/archive_bytes.h"

#include <sys/mman.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace testarchive {
namespace {

// A file in memory, opened again by name through /proc so that CFile can
// open it like any other.
class MemoryFile {
 public:
  MemoryFile() : fd_(memfd_create("archive", 0)) {
    if (fd_ < 0) throw std::runtime_error("memfd_create failed");
  }
  ~MemoryFile() { close(fd_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }

  void Put(const unsigned char* data, std::size_t size) {
    // pwrite may take fewer bytes than asked, so the loop continues at the offset reached; a size
    // of 0 writes nothing.
    for (std::size_t at = 0; at < size;) {
      const ssize_t n = pwrite(fd_, data + at, size - at, static_cast<off_t>(at));
      if (n <= 0) throw std::runtime_error("pwrite failed");
      at += static_cast<std::size_t>(n);
    }
  }

  Bytes Get() const {
    Bytes out(static_cast<std::size_t>(lseek(fd_, 0, SEEK_END)));
    for (std::size_t at = 0; at < out.size();) {
      const ssize_t n = pread(fd_, out.data() + at, out.size() - at, static_cast<off_t>(at));
      if (n <= 0) throw std::runtime_error("pread failed");
      at += static_cast<std::size_t>(n);
    }
    return out;
  }

 private:
  int fd_;
};

}  // namespace

Bytes Store(const std::function<void(CArchive&)>& store) {
  MemoryFile memory;
  {
    CFile file;
    if (!file.Open(memory.Path().c_str(), CFile::modeCreate | CFile::modeWrite)) {
      throw std::runtime_error("cannot open the memory file");
    }
    CArchive ar(&file, CArchive::store);
    store(ar);
    // Closing the archive flushes its buffer into the file, so it comes before closing the file
    // and before Get.
    ar.Close();
    file.Close();
  }
  return memory.Get();
}

void Load(const unsigned char* data, std::size_t size, const std::function<void(CArchive&)>& load) {
  // Declared first and so destroyed last: the descriptor outlives the file and the archive.
  MemoryFile memory;
  memory.Put(data, size);
  CFile file;
  if (!file.Open(memory.Path().c_str(), CFile::modeRead)) throw std::runtime_error("cannot open the memory file");
  CArchive ar(&file, CArchive::load);
  load(ar);
}

void Load(const Bytes& bytes, const std::function<void(CArchive&)>& load) { Load(bytes.data(), bytes.size(), load); }

}  // namespace testarchive
