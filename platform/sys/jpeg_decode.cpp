#include "platform/sys/jpeg_decode.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <new>

#include "platform/sys/picture.h"

namespace tivaro {

namespace {

// libjpeg reports an error by calling error_exit, which must not return: it jumps back to the
// decode, past libjpeg's own frames only.
struct JumpingErrors {
    jpeg_error_mgr manager{};
    std::jmp_buf back{};
};

[[noreturn]] void jump_back(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JumpingErrors*>(info->err)->back, 1);
}

// Warnings (a damaged stretch of data, which libjpeg fills in) are not errors.
void stay_quiet(j_common_ptr /*info*/, int /*level*/) {}

// The smallest n of n/8 that gives at least `wanted` of `side` pixels: libjpeg rounds a scaled
// side up.
unsigned eighths_for(unsigned side, int wanted)
{
    unsigned n = 1;
    while (n < 8 && (side * n + 7) / 8 < static_cast<unsigned>(std::max(wanted, 1))) {
        ++n;
    }
    return n;
}

// Decodes into `out`; false on any error. Nothing with a destructor lives in this frame past
// the setjmp, as the jump skips none.
bool decode_into(jpeg_decompress_struct& info, JumpingErrors& errors, std::string_view bytes, int width, int height,
                 ScaledPixels& out)
{
    if (setjmp(errors.back) != 0) {
        return false;
    }
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        return false;
    }
    info.scale_num = std::max(eighths_for(info.image_width, width), eighths_for(info.image_height, height));
    info.scale_denom = 8;
    // Blue, green, red and alpha bytes are cairo's ARGB32 on a little-endian machine.
    info.out_color_space = std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_calc_output_dimensions(&info);
    if (info.output_width == 0 || info.output_height == 0 || info.output_width > MaxPictureSide ||
        info.output_height > MaxPictureSide || info.output_components != 4) {
        return false;
    }
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(out.pixels.data() +
                                                  static_cast<std::size_t>(info.output_scanline) * info.output_width);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

std::optional<ScaledPixels> decode_jpeg_at_least(std::string_view bytes, int width, int height)
{
    ScaledPixels out;
    jpeg_decompress_struct info{};
    JumpingErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jump_back;
    errors.manager.emit_message = stay_quiet;
    jpeg_create_decompress(&info);
    bool decoded = false;
    try {
        decoded = decode_into(info, errors, bytes, width, height, out);
    } catch (const std::bad_alloc&) {
        decoded = false;
    }
    jpeg_destroy_decompress(&info);
    if (!decoded) {
        return std::nullopt;
    }
    return out;
}

}  // namespace tivaro
