#include "platform/sys/png_decode.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "platform/sys/picture.h"

namespace tivaro {

namespace {

// The bytes libpng reads from, and how far it has read.
struct ByteSource {
    std::string_view bytes;
    std::size_t at = 0;
};

// Reading past the end is an error, which libpng reports by jumping back to the decode.
void read_from_bytes(png_structp png, png_bytep out, png_size_t count)
{
    auto* source = static_cast<ByteSource*>(png_get_io_ptr(png));
    if (count > source->bytes.size() - source->at) {
        png_error(png, "the file ends early");
    }
    std::memcpy(out, source->bytes.data() + source->at, count);
    source->at += count;
}

// libpng reports an error by calling this, which must not return: it jumps back to the decode,
// past libpng's own frames only. What went wrong is no more than that the picture cannot be read.
[[noreturn]] void jump_back(png_structp png, png_const_charp /*message*/)
{
    png_longjmp(png, 1);
}

// Warnings (an ancillary chunk damaged, which libpng skips) are not errors.
void stay_quiet(png_structp /*png*/, png_const_charp /*message*/) {}

// libpng's read structures, freed together.
class PngReader {
public:
    explicit PngReader(std::string_view bytes) : source_{bytes, 0}
    {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, jump_back, stay_quiet);
        if (png_ != nullptr) {
            info_ = png_create_info_struct(png_);
        }
    }
    ~PngReader() { png_destroy_read_struct(&png_, info_ != nullptr ? &info_ : nullptr, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    bool ready() const { return png_ != nullptr && info_ != nullptr; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }
    ByteSource& source() { return source_; }

private:
    ByteSource source_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

// The reduced picture as its rows are read: the sums of the premultiplied samples of each pixel's
// box over the rows read so far of the current row of boxes.
struct Reduction {
    int factor = 1;
    std::vector<png_byte> row;        // one row of the file, red, green, blue and alpha
    std::vector<std::uint64_t> sums;  // four to a reduced pixel: alpha-weighted colours, alpha
    ScaledPixels out;
};

// Adds a row of the file to the sums, box by box.
void add_row(Reduction& reduction, int width)
{
    const png_byte* p = reduction.row.data();
    std::uint64_t* sum = reduction.sums.data();
    for (int x = 0; x < width; x += reduction.factor, sum += 4) {
        const int end = std::min(width, x + reduction.factor);
        std::uint64_t red = 0;
        std::uint64_t green = 0;
        std::uint64_t blue = 0;
        std::uint64_t alpha = 0;
        for (int i = x; i < end; ++i, p += 4) {
            const unsigned a = p[3];
            red += unsigned{p[0]} * a;
            green += unsigned{p[1]} * a;
            blue += unsigned{p[2]} * a;
            alpha += a;
        }
        sum[0] += red;
        sum[1] += green;
        sum[2] += blue;
        sum[3] += alpha;
    }
}

// Writes reduced row `y` of `rows` rows of the file from the sums, and clears them.
void finish_row(Reduction& reduction, int width, int y, int rows)
{
    std::uint32_t* out = reduction.out.pixels.data() + static_cast<std::size_t>(y) * reduction.out.width;
    for (int x = 0; x < reduction.out.width; ++x) {
        std::uint64_t* sum = reduction.sums.data() + static_cast<std::size_t>(x) * 4;
        const int columns = std::min(reduction.factor, width - x * reduction.factor);
        const std::uint64_t count = static_cast<std::uint64_t>(columns) * static_cast<std::uint64_t>(rows);
        // Rounded to the nearest, as cairo premultiplies a single pixel.
        const auto colour = [count](std::uint64_t s) {
            return static_cast<std::uint32_t>((s + count * 255 / 2) / (count * 255));
        };
        const auto alpha = static_cast<std::uint32_t>((sum[3] + count / 2) / count);
        out[x] = (alpha << 24) | (colour(sum[0]) << 16) | (colour(sum[1]) << 8) | colour(sum[2]);
        std::fill(sum, sum + 4, 0);
    }
}

// Sets libpng to hand over every kind of PNG as 8-bit red, green, blue and alpha.
void read_as_rgba(png_structp png, png_infop info)
{
    png_set_expand(png);  // a palette to RGB, grey of 1, 2 or 4 bits to 8, a transparent colour to alpha
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    if ((png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) == 0 && !png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_read_update_info(png, info);
}

// Reads the header, and with reduction the rows; false on any error. libpng reports one by
// jumping back here, past its own frames only: nothing with a destructor lives in this frame,
// and what is allocated here belongs to the caller's objects.
bool read_png(PngReader& reader, PngHeader& header, Reduction* reduction, int width, int height)
{
    png_structp png = reader.png();
    png_infop info = reader.info();
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_set_read_fn(png, &reader.source(), read_from_bytes);
    // libpng refuses larger sizes before it allocates for them, and chunks beyond a few megabytes.
    png_set_user_limits(png, MaxPictureSide, MaxPictureSide);
    png_set_chunk_malloc_max(png, 8u << 20);
    png_read_info(png, info);
    const png_uint_32 file_width = png_get_image_width(png, info);
    const png_uint_32 file_height = png_get_image_height(png, info);
    if (file_width == 0 || file_height == 0 || file_width > static_cast<png_uint_32>(MaxPictureSide) ||
        file_height > static_cast<png_uint_32>(MaxPictureSide) ||
        static_cast<long long>(file_width) * file_height > MaxPicturePixels) {
        return false;
    }
    header.width = static_cast<int>(file_width);
    header.height = static_cast<int>(file_height);
    header.interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    if (reduction == nullptr) {
        return true;
    }
    if (header.interlaced) {
        return false;
    }
    read_as_rgba(png, info);
    if (png_get_rowbytes(png, info) != std::size_t{file_width} * 4) {
        return false;
    }
    reduction->factor = std::max(1, std::min(header.width / std::max(width, 1), header.height / std::max(height, 1)));
    const int factor = reduction->factor;
    reduction->out.width = (header.width + factor - 1) / factor;
    reduction->out.height = (header.height + factor - 1) / factor;
    reduction->row.resize(std::size_t{file_width} * 4);
    reduction->sums.assign(static_cast<std::size_t>(reduction->out.width) * 4, 0);
    reduction->out.pixels.resize(static_cast<std::size_t>(reduction->out.width) *
                                 static_cast<std::size_t>(reduction->out.height));
    for (int y = 0; y < header.height; ++y) {
        png_read_row(png, reduction->row.data(), nullptr);
        add_row(*reduction, header.width);
        if ((y + 1) % factor == 0 || y + 1 == header.height) {
            finish_row(*reduction, header.width, y / factor, y % factor + 1);
        }
    }
    return true;
}

}  // namespace

std::optional<PngHeader> read_png_header(std::string_view bytes)
{
    PngReader reader(bytes);
    PngHeader header;
    if (!reader.ready() || !read_png(reader, header, nullptr, 0, 0)) {
        return std::nullopt;
    }
    return header;
}

std::optional<ScaledPixels> decode_png_at_least(std::string_view bytes, int width, int height)
{
    try {
        PngReader reader(bytes);
        PngHeader header;
        Reduction reduction;
        if (!reader.ready() || !read_png(reader, header, &reduction, width, height)) {
            return std::nullopt;
        }
        return std::move(reduction.out);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

}  // namespace tivaro
