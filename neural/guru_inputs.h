#pragma once
// The 275 network inputs of a position: a fixed encoding of every point, the
// bars, the borne-off men and the side on roll, then hand-made features of
// the race, blockades, contact, bar entry, shots and board zones, and a bias.
// The trained weights belong to exactly this encoding.
#include <array>
#include <cstdint>

#include "neural/guru_records.h"

inline constexpr int kGuruInputCount = 275;
inline constexpr int kGuruRollCount = 21;

using GuruInputs = std::array<float, kGuruInputCount>;
using GuruRollTable = std::array<std::array<std::int32_t, 2>, kGuruRollCount>;
using GuruRollWeightTable = std::array<float, kGuruRollCount>;

// The 21 distinct rolls; doubles weigh 0.5 and the others 1.0 (sum 18).
inline constexpr GuruRollTable GuruRolls = {{
    {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6},
    {3, 3}, {3, 4}, {3, 5}, {3, 6}, {4, 4}, {4, 5}, {4, 6}, {5, 5}, {5, 6}, {6, 6},
}};
inline constexpr GuruRollWeightTable GuruRollWeights = {
    0.5f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.5f, 1.0f, 1.0f, 1.0f, 1.0f,
    0.5f, 1.0f, 1.0f, 1.0f, 0.5f, 1.0f, 1.0f, 0.5f, 1.0f, 0.5f,
};

// X's pip count, then O's. Borne-off men count nothing.
void GuruCountPips(const GuruBoard& board, std::int32_t& xPips, std::int32_t& oPips);

// Fills all 275 inputs; sideOnRoll is 0 for X, 1 for O.
void GuruEncodePosition(int sideOnRoll, std::int32_t xPips, std::int32_t oPips,
                        const GuruBoard& board, const GuruRollTable& rolls,
                        const GuruRollWeightTable& weights, GuruInputs& inputs);

// The groups GuruEncodePosition calls, each given the index of its first input.
void GuruEncodeBoardPoints(int sideOnRoll, const GuruBoard& board, GuruInputs& inputs);
void GuruPipFeatures(std::int32_t xPips, std::int32_t oPips, int first, GuruInputs& inputs);
void GuruPrimeEscapeFeatures(const GuruBoard& board, const GuruRollTable& rolls,
                             const GuruRollWeightTable& weights, int first, GuruInputs& inputs);
void GuruContactFeatures(const GuruBoard& board, int first, GuruInputs& inputs);
void GuruBarEntryFeatures(const GuruBoard& board, const GuruRollTable& rolls,
                          const GuruRollWeightTable& weights, int first, GuruInputs& inputs);
void GuruShotFeatures(const GuruBoard& board, const GuruRollTable& rolls,
                      const GuruRollWeightTable& weights, int first, GuruInputs& inputs);
void GuruBlotPointCounts(const GuruBoard& board, int first, GuruInputs& inputs);
