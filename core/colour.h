#pragma once
// Colour components: 32-bit values whose top byte is the 8-bit value. The GUI's colour gadgets
// repeat the byte in all four bytes (0xRRRRRRRR), the importers shift it left by 24; both are
// the same colour.

#include <cstdint>

namespace tivaro {

inline constexpr std::uint32_t White = 0xFFFFFFFFu;

// The 8-bit value drawn for a component.
constexpr int colour_to_byte(std::uint32_t component)
{
    return static_cast<int>(component >> 24);
}

// The GUI's form of an 8-bit value: the byte in all four bytes.
constexpr std::uint32_t byte_to_colour(int value)
{
    const auto b = static_cast<std::uint32_t>(value & 0xFF);
    return b * 0x01010101u;
}

// An opacity 0..255 as 0..1, by the single-precision factor 1/255.
constexpr double alpha_fraction(int alpha)
{
    return static_cast<double>(static_cast<float>(alpha) * (1.0f / 255.0f));
}

}  // namespace tivaro
