#pragma once
// Where the sound files are found. The program names them relative to the
// current directory ("..\Sounds\DIE01.wav"); each name is looked up there
// first and then relative to the program's own directory, letter case aside,
// without ever changing the working directory. Results are absolute paths.
#include <filesystem>
#include <string>
#include <vector>

struct SoundPlaces {
  // The directories that stand for the current one, in order; empty means the
  // current directory, then the program's.
  std::vector<std::filesystem::path> roots;
  // The mount table scanned for optical discs.
  std::filesystem::path mountTable = "/proc/self/mounts";

  std::vector<std::filesystem::path> Roots() const;
};

// The file a name of the program's ("..\Sounds\stone.wav") stands for: the
// first root under which it exists, each part matched without regard to case;
// empty when none has it.
std::filesystem::path FindSoundFile(const SoundPlaces& places, const std::string& name);

// The files matching a pattern whose last part has one "*" ("..\Sounds\BGM*.wav")
// in the first root that has any, letter case aside, sorted by name without
// regard to case.
std::vector<std::filesystem::path> FindSoundFiles(const SoundPlaces& places, const std::string& pattern);

// The same below one directory (a disc's root and "data\BGM*.WAV").
std::vector<std::filesystem::path> FindFilesBelow(const std::filesystem::path& dir, const std::string& pattern);

// The mount points of optical discs (iso9660 and udf file systems) in the table.
std::vector<std::filesystem::path> OpticalMounts(const std::filesystem::path& mountTable);
