#include "platform/sys/ilbm.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/sys/byte_order.h"
#include "platform/sys/picture.h"

namespace tivaro {

namespace {

// Viewport modes of the CAMG chunk.
constexpr std::uint32_t HoldAndModify = 0x800;
constexpr std::uint32_t ExtraHalfBright = 0x80;

enum Masking { NoMask = 0, MaskPlane = 1, TransparentColour = 2, Lasso = 3 };

struct Header {
    unsigned width = 0;
    unsigned height = 0;
    unsigned planes = 0;
    unsigned masking = 0;
    unsigned compression = 0;
    unsigned transparent = 0;
};

struct PaletteColour {
    unsigned r = 0, g = 0, b = 0;
};

// ByteRun1 as one stream over all rows (some writers run across row ends). False when the data
// ends before the rows are full.
bool unpack_byterun1(std::string_view in, std::vector<unsigned char>& out)
{
    std::size_t i = 0;
    std::size_t o = 0;
    while (o < out.size()) {
        if (i >= in.size()) {
            return false;
        }
        const auto n = static_cast<signed char>(in[i++]);
        if (n >= 0) {
            const std::size_t count = static_cast<std::size_t>(n) + 1;
            if (i + count > in.size()) {
                return false;
            }
            for (std::size_t k = 0; k < count && o < out.size(); ++k) {
                out[o++] = static_cast<unsigned char>(in[i + k]);
            }
            i += count;
        } else if (n != -128) {
            if (i >= in.size()) {
                return false;
            }
            const auto value = static_cast<unsigned char>(in[i++]);
            const std::size_t count = static_cast<std::size_t>(-n) + 1;
            for (std::size_t k = 0; k < count && o < out.size(); ++k) {
                out[o++] = value;
            }
        }
    }
    return true;
}

// The colour map, widened to 256 entries: grey steps where the file gives none, old 4-bit maps
// (every low nibble 0) stretched to full range, the half-bright copies for that mode.
std::array<PaletteColour, 256> colour_table(std::string_view cmap, const Header& h, std::uint32_t mode)
{
    std::array<PaletteColour, 256> table{};
    const unsigned count = h.planes <= 8 ? 1u << h.planes : 256u;
    for (unsigned i = 0; i < count && count > 1; ++i) {
        const unsigned grey = i * 255u / (count - 1);
        table[i] = {grey, grey, grey};
    }
    bool four_bit = !cmap.empty();
    for (char c : cmap) {
        four_bit = four_bit && (static_cast<unsigned char>(c) & 0x0Fu) == 0;
    }
    const std::size_t entries = std::min<std::size_t>(cmap.size() / 3, 256);
    for (std::size_t i = 0; i < entries; ++i) {
        unsigned rgb[3];
        for (int k = 0; k < 3; ++k) {
            rgb[k] = static_cast<unsigned char>(cmap[i * 3 + static_cast<std::size_t>(k)]);
            if (four_bit) {
                rgb[k] |= rgb[k] >> 4;
            }
        }
        table[i] = {rgb[0], rgb[1], rgb[2]};
    }
    if ((mode & ExtraHalfBright) != 0 && (mode & HoldAndModify) == 0 && h.planes == 6) {
        for (unsigned i = 0; i < 32; ++i) {
            table[i + 32] = {table[i].r / 2, table[i].g / 2, table[i].b / 2};
        }
    }
    return table;
}

// What the chunks of a FORM give.
struct Chunks {
    std::optional<Header> header;
    std::string_view cmap;
    std::optional<std::string_view> body;
    std::uint32_t mode = 0;
    bool body_cut_short = false;  // the BODY claims more than the file holds
};

Header read_header(std::string_view chunk)
{
    Header h;
    h.width = read_be16(chunk, 0);
    h.height = read_be16(chunk, 2);
    h.planes = static_cast<unsigned char>(chunk[8]);
    h.masking = static_cast<unsigned char>(chunk[9]);
    h.compression = static_cast<unsigned char>(chunk[10]);
    h.transparent = read_be16(chunk, 12);
    return h;
}

// The chunks of the FORM; a FORM that claims more than the file holds ends with the file.
Chunks read_chunks(std::string_view bytes)
{
    Chunks chunks;
    const std::size_t end = std::min<std::size_t>(bytes.size(), std::size_t{8} + read_be32(bytes, 4));
    for (std::size_t at = 12; at + 8 <= end;) {
        const std::string_view id = bytes.substr(at, 4);
        const std::size_t size = read_be32(bytes, at + 4);
        const std::size_t data = at + 8;
        if (size > end - data) {
            chunks.body_cut_short = id == "BODY";
            break;
        }
        const std::string_view chunk = bytes.substr(data, size);
        if (id == "BMHD" && size >= 20) {
            chunks.header = read_header(chunk);
        } else if (id == "CMAP") {
            chunks.cmap = chunk;
        } else if (id == "CAMG" && size >= 4) {
            chunks.mode = read_be32(chunk, 0);
        } else if (id == "BODY") {
            chunks.body = chunk;
        }
        at = data + size + (size & 1u);
    }
    return chunks;
}

bool is_true_colour(const Header& h)
{
    return h.planes == 24 || h.planes == 32;
}

// Why a picture with this header is not decoded; empty when it is.
std::string unsupported(const Header& h)
{
    if (h.width == 0 || h.height == 0) {
        return "the picture is empty";
    }
    if (!is_true_colour(h) && (h.planes < 1 || h.planes > 8)) {
        return "pictures of " + std::to_string(h.planes) + " planes are not supported";
    }
    if (h.compression > 1) {
        return "the picture's compression is not supported";
    }
    return {};
}

// Where the planes lie in the unpacked body: row by row, each plane a row of bits padded to 16,
// the mask plane after the picture's planes.
struct PlaneLayout {
    explicit PlaneLayout(const Header& h)
        : row_bytes(((h.width + 15u) / 16u) * 2u), stride(row_bytes * (h.planes + (h.masking == MaskPlane ? 1u : 0u))),
          size(stride * h.height)
    {
    }
    std::size_t row_bytes;
    std::size_t stride;  // one row of every plane
    std::size_t size;
};

// The body unpacked into its planes; none when it holds too little for the rows.
std::optional<std::vector<unsigned char>> unpack_body(std::string_view body, const Header& h, const PlaneLayout& layout)
{
    // ByteRun1 makes at most 64 bytes of every byte it reads: a body too short for the rows is
    // found before anything is allocated.
    if (body.size() * (h.compression == 1 ? 64u : 1u) < layout.size) {
        return std::nullopt;
    }
    std::vector<unsigned char> planar(layout.size);
    if (h.compression == 1) {
        if (!unpack_byterun1(body, planar)) {
            return std::nullopt;
        }
    } else {
        std::copy(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(planar.size()), planar.begin());
    }
    return planar;
}

// Hold and modify: the pixel's control bits either take a colour of the map or change one
// component of the colour held from the pixel before.
PaletteColour hold_and_modify(PaletteColour held, std::uint32_t value, unsigned ham_bits,
                              const std::array<PaletteColour, 256>& colours)
{
    const unsigned control = value >> ham_bits;
    const unsigned data = value & ((1u << ham_bits) - 1u);
    // The new component's top bits, its low bits filled from the top ones.
    const unsigned full = ham_bits == 4 ? data * 17u : (data << 2) | (data >> 4);
    switch (control) {
    case 0: return colours[data];
    case 1: held.b = full; break;
    case 2: held.r = full; break;
    default: held.g = full; break;
    }
    return held;
}

// Turns one row of planes into premultiplied pixels.
class RowDecoder {
public:
    RowDecoder(const Header& h, const PlaneLayout& layout, std::string_view cmap, std::uint32_t mode)
        : h_(h), row_bytes_(layout.row_bytes), colours_(colour_table(cmap, h, mode)), true_colour_(is_true_colour(h)),
          ham_((mode & HoldAndModify) != 0 && (h.planes == 6 || h.planes == 8)), ham_bits_(h.planes - 2)
    {
    }

    void decode(const unsigned char* row, std::uint32_t* out) const
    {
        PaletteColour held = colours_[0];
        for (unsigned x = 0; x < h_.width; ++x) {
            const std::size_t byte = x / 8;
            const unsigned bit = 7u - (x % 8u);
            std::uint32_t value = 0;
            for (unsigned p = 0; p < h_.planes; ++p) {
                value |= static_cast<std::uint32_t>((row[p * row_bytes_ + byte] >> bit) & 1u) << p;
            }
            unsigned alpha = 255;
            if (h_.masking == MaskPlane && ((row[h_.planes * row_bytes_ + byte] >> bit) & 1u) == 0) {
                alpha = 0;
            }
            PaletteColour colour;
            if (true_colour_) {
                colour = {value & 0xFFu, (value >> 8) & 0xFFu, (value >> 16) & 0xFFu};
                if (h_.planes == 32) {
                    alpha = std::min(alpha, (value >> 24) & 0xFFu);
                }
            } else if (ham_) {
                held = hold_and_modify(held, value, ham_bits_, colours_);
                colour = held;
            } else {
                colour = colours_[value];
                if (h_.masking == TransparentColour && value == h_.transparent) {
                    alpha = 0;
                }
            }
            out[x] = premultiplied_pixel(colour.r, colour.g, colour.b, alpha);
        }
    }

private:
    const Header& h_;
    std::size_t row_bytes_;
    std::array<PaletteColour, 256> colours_;
    bool true_colour_;
    bool ham_;
    unsigned ham_bits_;
};

}  // namespace

bool is_ilbm(std::string_view bytes)
{
    return bytes.size() >= 12 && bytes.substr(0, 4) == "FORM" && bytes.substr(8, 4) == "ILBM";
}

IlbmPicture decode_ilbm(std::string_view bytes, PictureSizeCheck too_large)
{
    IlbmPicture result;
    if (!is_ilbm(bytes)) {
        result.error = "not an IFF ILBM picture";
        return result;
    }
    const Chunks chunks = read_chunks(bytes);
    if (chunks.body_cut_short) {
        result.error = "the picture data is cut short";
        return result;
    }
    if (!chunks.header || !chunks.body) {
        result.error = !chunks.header ? "the picture has no header (BMHD)" : "the picture has no data (BODY)";
        return result;
    }
    const Header& h = *chunks.header;
    if (std::string why = unsupported(h); !why.empty()) {
        result.error = std::move(why);
        return result;
    }
    // A few bytes of ByteRun1 make megabytes of rows: the size is judged from the header.
    if (too_large(h.width, h.height)) {
        result.too_large = true;
        result.width = static_cast<int>(h.width);
        result.height = static_cast<int>(h.height);
        result.error = "the picture is too large";
        return result;
    }
    const PlaneLayout layout(h);
    const std::optional<std::vector<unsigned char>> planar = unpack_body(*chunks.body, h, layout);
    if (!planar) {
        result.error = "the picture data is cut short";
        return result;
    }
    const RowDecoder rows(h, layout, chunks.cmap, chunks.mode);
    result.pixels.assign(static_cast<std::size_t>(h.width) * h.height, 0);
    for (unsigned y = 0; y < h.height; ++y) {
        rows.decode(planar->data() + y * layout.stride, result.pixels.data() + static_cast<std::size_t>(y) * h.width);
    }
    result.width = static_cast<int>(h.width);
    result.height = static_cast<int>(h.height);
    result.ok = true;
    return result;
}

}  // namespace tivaro
