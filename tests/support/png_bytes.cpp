/*
 * Builds PNG files as byte strings for reader tests. png_file lays out any colour type, bit depth
 * and interlacing from a per-pixel sample callback; write_grey_png streams a large grey image to
 * disk; png_claiming stops after the header and two data bytes. Every chunk goes through
 * put_chunk. Pixel rows are gathered with one filter byte each and deflated into a single IDAT
 * chunk before IEND.
 */
#include "tests/support/png_bytes.h"

#include <zlib.h>

#include <array>
#include <fstream>
#include <vector>

#include "platform/sys/byte_order.h"

namespace tivaro::test {
namespace {

// CRC-32 of a PNG chunk's type and data, bit by bit.
std::uint32_t png_crc(const std::string& bytes)
{
    // The value starts at all ones and is inverted at the end; each byte is folded into the low
    // bits and shifted out one bit at a time, with no lookup table.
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
    // The length counts only the data, not the four type bytes that type_and_data begins with.
    put_be32(out, length);
    out += type_and_data;
    put_be32(out, png_crc(type_and_data));
}

// The data of the image's rows, each its filter byte (none) and its grey RGB samples,
// compressed.
std::string grey_rows(std::uint32_t width, std::uint32_t height, int compression_level)
{
    z_stream zs{};
    deflateInit(&zs, compression_level);
    // One row is built once and fed to deflate height times, so the uncompressed image is never
    // held in memory; width 2 gives a row of 7 bytes, a filter byte and then six samples.
    std::vector<unsigned char> row(1 + std::size_t{width} * 3, 0x80);
    row[0] = 0;
    std::string out;
    std::vector<unsigned char> buffer(1 << 16);
    // The extra pass at y == height supplies no input and Z_FINISH, which ends the stream.
    for (std::uint32_t y = 0; y <= height; ++y) {
        const bool last = y == height;
        zs.next_in = last ? nullptr : row.data();
        zs.avail_in = last ? 0 : static_cast<uInt>(row.size());
        // Output is drained in 64 KiB pieces until deflate leaves room in the buffer, meaning it
        // has nothing more to give for this input.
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

// Compresses the whole of `data`.
std::string compressed(const std::string& data)
{
    // compressBound is zlib's worst-case size, so one compress call fits; the string is then cut
    // to the size actually written.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
             static_cast<uLong>(data.size()));
    out.resize(size);
    return out;
}

// One pass of the picture (the whole of it when not interlaced): every row from y0 in steps of
// dy, of the pixels from x0 in steps of dx, each row its filter byte (none) and its samples.
void put_pass(std::string& data, const PngLayout& layout,
              const std::function<std::vector<unsigned>(std::uint32_t, std::uint32_t)>& samples,
              std::array<std::uint32_t, 4> pass)
{
    const auto [x0, y0, dx, dy] = pass;
    // A pass that starts beyond a small image adds no rows: in a 1 x 1 image only the first of the
    // seven passes holds a pixel.
    if (x0 >= layout.width || y0 >= layout.height) {
        return;
    }
    for (std::uint32_t y = y0; y < layout.height; y += dy) {
        data += '\0';
        unsigned bits = 0;
        int filled = 0;
        for (std::uint32_t x = x0; x < layout.width; x += dx) {
            for (const unsigned sample : samples(x, y)) {
                if (layout.bit_depth == 16) {
                    data += static_cast<char>(sample >> 8);
                    data += static_cast<char>(sample & 0xFF);
                    continue;
                }
                // Samples narrower than 8 bits are packed from the high bits down; 16-bit samples
                // are written high byte first.
                bits = (bits << layout.bit_depth) | sample;
                filled += layout.bit_depth;
                if (filled == 8) {
                    data += static_cast<char>(bits);
                    bits = 0;
                    filled = 0;
                }
            }
        }
        if (filled > 0) {
            // A row that ends mid-byte is padded with zero low bits: depth 1 and the samples 1, 0,
            // 1 leave 101, which is written as 10100000.
            data += static_cast<char>(bits << (8 - filled));
        }
    }
}

}  // namespace

std::string png_file(const PngLayout& layout,
                     const std::function<std::vector<unsigned>(std::uint32_t, std::uint32_t)>& samples)
{
    std::string ihdr = "IHDR";
    put_be32(ihdr, layout.width);
    put_be32(ihdr, layout.height);
    ihdr += static_cast<char>(layout.bit_depth);
    ihdr += static_cast<char>(layout.colour_type);
    ihdr += std::string("\0\0", 2);
    ihdr += static_cast<char>(layout.interlaced ? 1 : 0);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    // The 13 bytes are the IHDR data after its type: two 4-byte sizes and five single bytes.
    put_chunk(png, ihdr, 13);
    // PLTE and tRNS are written before IDAT, and only when the layout supplies them.
    if (!layout.palette.empty()) {
        put_chunk(png, "PLTE" + layout.palette, static_cast<std::uint32_t>(layout.palette.size()));
    }
    if (!layout.transparency.empty()) {
        put_chunk(png, "tRNS" + layout.transparency, static_cast<std::uint32_t>(layout.transparency.size()));
    }
    std::string rows;
    if (layout.interlaced) {
        constexpr std::array<std::array<std::uint32_t, 4>, 7> Adam7 = {
            {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
        for (const auto& pass : Adam7) {
            put_pass(rows, layout, samples, pass);
        }
    } else {
        put_pass(rows, layout, samples, {0, 0, 1, 1});
    }
    const std::string data = compressed(rows);
    put_chunk(png, "IDAT" + data, static_cast<std::uint32_t>(data.size()));
    put_chunk(png, "IEND", 0);
    return png;
}

bool write_grey_png(const std::filesystem::path& file, std::uint32_t width, std::uint32_t height, int compression_level)
{
    std::string ihdr = "IHDR";
    put_be32(ihdr, width);
    put_be32(ihdr, height);
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    put_chunk(png, ihdr, 13);
    const std::string data = grey_rows(width, height, compression_level);
    put_chunk(png, "IDAT" + data, static_cast<std::uint32_t>(data.size()));
    put_chunk(png, "IEND", 0);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    // The result is the stream's state after writing, so a path that cannot be opened gives false.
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
    // No further data bytes and no IEND chunk follow.
    return png;
}

}  // namespace tivaro::test
