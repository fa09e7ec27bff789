#pragma once
// Big-endian numbers in file bytes (IFF pictures, catalog files). The caller checks the bounds.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tivaro {

inline std::uint16_t read_be16(std::string_view bytes, std::size_t at)
{
    return static_cast<std::uint16_t>((static_cast<unsigned char>(bytes[at]) << 8) |
                                      static_cast<unsigned char>(bytes[at + 1]));
}

inline std::uint32_t read_be32(std::string_view bytes, std::size_t at)
{
    return (static_cast<std::uint32_t>(read_be16(bytes, at)) << 16) | read_be16(bytes, at + 2);
}

}  // namespace tivaro
