#include "tests/support/test_jpeg.h"

// libjpeg's header needs the definitions of stdio.h first.
#include <cstdio>

#include <jpeglib.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

namespace tivaro::test {

namespace {

// Where to cut the file so that it breaks off inside the coded data of a scan (as a broken
// download does, and never inside a table, which no reader gets past): in the middle of the
// data of the scan that holds the share's byte, or of the last scan before it (the first scan,
// when none starts before it).
std::size_t cut_inside_scan(const unsigned char* bytes, std::size_t size, double share)
{
    const auto target = static_cast<std::size_t>(static_cast<double>(size) * share);
    std::size_t data_start = 0;
    std::size_t data_end = 0;
    for (std::size_t at = 2; at + 4 <= size;) {
        if (bytes[at] != 0xFF) {
            ++at;
            continue;
        }
        const unsigned marker = bytes[at + 1];
        if (marker == 0x00 || marker == 0xFF || (marker >= 0xD0 && marker <= 0xD7)) {
            ++at;
            continue;
        }
        if (marker == 0xD9 || (at > target && data_end > 0)) {
            break;
        }
        const std::size_t length = (static_cast<std::size_t>(bytes[at + 2]) << 8) | bytes[at + 3];
        at += 2 + length;
        if (marker == 0xDA) {
            data_start = at;
            data_end = at;
            while (data_end + 1 < size && !(bytes[data_end] == 0xFF && bytes[data_end + 1] != 0x00 &&
                                            !(bytes[data_end + 1] >= 0xD0 && bytes[data_end + 1] <= 0xD7))) {
                ++data_end;
            }
            at = data_end;
        }
    }
    return data_start + (data_end - data_start) / 2;
}

// Makes the frame header (SOF0 or SOF2) of the JPEG claim width x height pixels.
void claim_size(unsigned char* bytes, std::size_t size, int width, int height)
{
    for (std::size_t at = 2; at + 9 <= size; ++at) {
        if (bytes[at] == 0xFF && (bytes[at + 1] == 0xC0 || bytes[at + 1] == 0xC2)) {
            bytes[at + 5] = static_cast<unsigned char>(height >> 8);
            bytes[at + 6] = static_cast<unsigned char>(height);
            bytes[at + 7] = static_cast<unsigned char>(width >> 8);
            bytes[at + 8] = static_cast<unsigned char>(width);
            return;
        }
    }
}

}  // namespace

bool write_test_jpeg(const std::filesystem::path& file, int width, int height, const JpegForm& form)
{
    jpeg_compress_struct compress{};
    jpeg_error_mgr errors{};
    compress.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compress);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&compress, &buffer, &size);
    compress.image_width = static_cast<JDIMENSION>(width);
    compress.image_height = static_cast<JDIMENSION>(height);
    compress.input_components = 3;
    compress.in_color_space = JCS_RGB;
    jpeg_set_defaults(&compress);
    jpeg_set_quality(&compress, 90, TRUE);
    if (form.rgb) {
        jpeg_set_colorspace(&compress, JCS_RGB);
    }
    compress.write_JFIF_header = form.marker && !form.rgb ? TRUE : FALSE;
    compress.write_Adobe_marker = form.marker && form.rgb ? TRUE : FALSE;
    if (form.progressive) {
        jpeg_simple_progression(&compress);
    }
    jpeg_start_compress(&compress, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        const bool left = x < width / 2;
        row[static_cast<std::size_t>(x) * 3] = left ? 255 : 0;
        row[static_cast<std::size_t>(x) * 3 + 1] = 0;
        row[static_cast<std::size_t>(x) * 3 + 2] = left ? 0 : 255;
    }
    while (compress.next_scanline < compress.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&compress, rows, 1);
    }
    jpeg_finish_compress(&compress);
    jpeg_destroy_compress(&compress);
    const std::unique_ptr<unsigned char, decltype(&std::free)> bytes(buffer, &std::free);
    if (form.claimed_width > 0 && form.claimed_height > 0) {
        claim_size(bytes.get(), size, form.claimed_width, form.claimed_height);
    }
    std::size_t kept = size;
    if (form.cut_at > 0.0 && form.cut_at < 1.0) {
        kept = cut_inside_scan(bytes.get(), size, form.cut_at);
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.get()), static_cast<std::streamsize>(kept));
    return static_cast<bool>(out);
}

}  // namespace tivaro::test
