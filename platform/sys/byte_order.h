/*
 * Reads and appends unsigned 16- and 32-bit big-endian values. Readers index the view directly,
 * and writers push the most significant byte first, so put_be32 followed by read_be32 at the same
 * offset gives the value back.
 */
#pragma once
// Big-endian numbers in file bytes (IFF pictures, catalog files). The caller checks the bounds.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tivaro {

inline std::uint16_t read_be16(std::string_view bytes, std::size_t at)
{
    // Each byte is cast to unsigned char before the shift so that a byte above 0x7F cannot
    // sign-extend into the high bits; the bytes 0x12 0x34 give 0x1234.
    return static_cast<std::uint16_t>((static_cast<unsigned char>(bytes[at]) << 8) |
                                      static_cast<unsigned char>(bytes[at + 1]));
}

inline std::uint32_t read_be32(std::string_view bytes, std::size_t at)
{
    return (static_cast<std::uint32_t>(read_be16(bytes, at)) << 16) | read_be16(bytes, at + 2);
}

inline void put_be16(std::string& out, std::uint16_t value)
{
    out.push_back(static_cast<char>(value >> 8));
    out.push_back(static_cast<char>(value & 0xFFu));
}

inline void put_be32(std::string& out, std::uint32_t value)
{
    put_be16(out, static_cast<std::uint16_t>(value >> 16));
    put_be16(out, static_cast<std::uint16_t>(value & 0xFFFFu));
}

}  // namespace tivaro
