// The asset library's WAV decoder over any bytes. A 16-bit PCM file it
// accepts encodes again to a file that decodes to the same samples.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/assetlib/wav_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const assets::WavInfo w = assets::DecodeWav(std::vector<std::uint8_t>(data, data + size));
  if (!w.ok || w.formatTag != 1 || w.bitsPerSample != 16 || (w.channels != 1 && w.channels != 2)) return 0;
  if (w.samples.size() * 2 > w.dataSize) __builtin_trap();
  const assets::WavInfo again = assets::DecodeWav(assets::EncodeWav(w.channels, w.samples));
  if (!again.ok || again.channels != w.channels || again.samples != w.samples) __builtin_trap();
  return 0;
}
