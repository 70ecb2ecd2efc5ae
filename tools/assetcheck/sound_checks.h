#pragma once
// Rules for the sound files: structure the game's reader relies on, lengths and
// levels that suit how they are played, and the music tracks' names.
#include <filesystem>

#include "tools/assetcheck/findings.h"

namespace assetcheck {

enum class SoundKind { Dice, Checker, Music };

Findings CheckWavFile(const std::filesystem::path& path, SoundKind kind);
// DIE01.wav, DIE02.wav, stone.wav and exactly three titled BGM*.wav tracks.
Findings CheckSoundFolder(const std::filesystem::path& dir);

}  // namespace assetcheck
