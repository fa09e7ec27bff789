#include "tests/support/png_bytes.h"

#include "platform/sys/byte_order.h"

namespace tivaro::test {
namespace {

// CRC-32 of a PNG chunk's type and data, bit by bit.
std::uint32_t png_crc(const std::string& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ ((crc & 1u) != 0 ? 0xEDB88320u : 0u);
        }
    }
    return ~crc;
}

// A chunk: its length, its type and data, and their CRC.
void put_chunk(std::string& out, const std::string& type_and_data, std::uint32_t length)
{
    put_be32(out, length);
    out += type_and_data;
    put_be32(out, png_crc(type_and_data));
}

}  // namespace

std::string png_claiming(std::uint32_t width, std::uint32_t height)
{
    std::string ihdr = "IHDR";
    put_be32(ihdr, width);
    put_be32(ihdr, height);
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    put_chunk(png, ihdr, 13);
    // The zlib header of the data, and nothing after it.
    put_chunk(png, "IDAT\x78\x9c", 2);
    return png;
}

}  // namespace tivaro::test
