#pragma once
// Instruments and effects of the background music.
#include <cstdint>
#include <vector>

namespace assetgen {

constexpr double kMusicRate = 44100;

// Stereo buffer of float frames.
struct StereoBuffer {
  std::vector<float> left, right;
  explicit StereoBuffer(std::size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
  std::size_t frames() const { return left.size(); }
};

double MidiToHz(double note);
double FastSin(double phase);  // phase in turns

// Each instrument adds one note, starting at `start` seconds, held `length`
// seconds, at `velocity` 0..1, panned -1 (left) .. 1 (right).
void AddPiano(StereoBuffer& out, double start, double length, double note, double velocity, double pan);
void AddPluck(StereoBuffer& out, double start, double length, double note, double velocity, double pan,
              std::uint64_t seed);
void AddPad(StereoBuffer& out, double start, double length, double note, double velocity);
void AddBass(StereoBuffer& out, double start, double length, double note, double velocity);
void AddFlute(StereoBuffer& out, double start, double length, double note, double velocity, double pan);

// A plain stereo reverb of combs and all-passes with fixed delays.
void Reverb(StereoBuffer& buf, double wet, double room);

}  // namespace assetgen
