#include "tests/support/png_bytes.h"

#include <zlib.h>

#include <fstream>
#include <vector>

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

// The data of the image's rows, each its filter byte (none) and its grey RGB samples,
// compressed.
std::string grey_rows(std::uint32_t width, std::uint32_t height)
{
    z_stream zs{};
    deflateInit(&zs, Z_BEST_COMPRESSION);
    std::vector<unsigned char> row(1 + std::size_t{width} * 3, 0x80);
    row[0] = 0;
    std::string out;
    std::vector<unsigned char> buffer(1 << 16);
    for (std::uint32_t y = 0; y <= height; ++y) {
        const bool last = y == height;
        zs.next_in = last ? nullptr : row.data();
        zs.avail_in = last ? 0 : static_cast<uInt>(row.size());
        do {
            zs.next_out = buffer.data();
            zs.avail_out = static_cast<uInt>(buffer.size());
            deflate(&zs, last ? Z_FINISH : Z_NO_FLUSH);
            out.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - zs.avail_out);
        } while (zs.avail_out == 0);
    }
    deflateEnd(&zs);
    return out;
}

}  // namespace

bool write_grey_png(const std::filesystem::path& file, std::uint32_t width, std::uint32_t height)
{
    std::string ihdr = "IHDR";
    put_be32(ihdr, width);
    put_be32(ihdr, height);
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    put_chunk(png, ihdr, 13);
    const std::string data = grey_rows(width, height);
    put_chunk(png, "IDAT" + data, static_cast<std::uint32_t>(data.size()));
    put_chunk(png, "IEND", 0);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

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
