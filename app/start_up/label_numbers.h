#pragma once
// The catalog numbers of the localised register titles and cycle entries, entry by entry, and
// the built-in texts they start with.

#include <array>
#include <cstddef>

#include "app/start_up/builtin_strings.h"

namespace tivaro {

inline constexpr std::array<int, 5> AttributePageNumbers = {71, 42, 43, 44, 45};
inline constexpr std::array<int, 3> ColourPageNumbers = {46, 47, 48};
inline constexpr std::array<int, 3> PictureEffectNumbers = {49, 50, 51};
// The pattern mode (entry 4) comes after the gradients although its text is numbered first.
inline constexpr std::array<int, 5> ColourModeNumbers = {52, 53, 55, 56, 54};
inline constexpr std::array<int, 3> ValignNumbers = {57, 58, 59};
inline constexpr std::array<int, 5> BulletNumbers = {60, 61, 62, 63, 64};
inline constexpr std::array<int, 3> AlignNumbers = {65, 66, 67};
inline constexpr std::array<int, 3> QuoteNumbers = {68, 69, 70};
inline constexpr std::array<int, 3> UnderlineNumbers = {72, 73, 74};

template <std::size_t N>
constexpr std::array<const char*, N> builtin_labels(const std::array<int, N>& numbers)
{
    std::array<const char*, N> labels{};
    for (std::size_t i = 0; i < N; ++i) {
        labels[i] = BuiltinStrings[static_cast<std::size_t>(numbers[i])];
    }
    return labels;
}

}  // namespace tivaro
