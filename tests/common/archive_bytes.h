#pragma once
// Archives over bytes held in memory: what an archive stores, as bytes, and
// an archive that loads from bytes, both through a file that lives only in
// memory, so that tests and fuzz targets touch no disk.
#include <functional>
#include <vector>

#include "platform/afx/archive.h"

namespace testarchive {

using Bytes = std::vector<unsigned char>;

// The bytes that `store` writes to an archive for storing.
Bytes Store(const std::function<void(CArchive&)>& store);

// Runs `load` on an archive for loading over the bytes; whatever it throws
// reaches the caller.
void Load(const Bytes& bytes, const std::function<void(CArchive&)>& load);
void Load(const unsigned char* data, std::size_t size, const std::function<void(CArchive&)>& load);

}  // namespace testarchive
