#pragma once
// Every sound of the program, synthesised.
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct Sound {
  int channels = 1;
  std::vector<std::int16_t> samples;  // interleaved
};

Sound MakeDiceSound(int variant);  // 1 or 2
Sound MakeCheckerSound();

struct MusicTrack {
  std::string fileName;  // "BGM01 NAME=<title>.wav": the title comes from the name
  Sound sound;
};
constexpr int kMusicTrackCount = 3;
MusicTrack MakeMusicTrack(int index);  // 0 .. kMusicTrackCount - 1

// Float samples in -1..1 to 16 bits, with triangular dither from a fixed seed.
std::vector<std::int16_t> ToPcm16(const std::vector<float>& in, std::uint64_t seed);
// Scales so that the largest magnitude is `peak`.
void Normalise(std::vector<float>& s, double peak);

}  // namespace assetgen
