#include "platform/sys/ilbm.h"

#include <array>
#include <cstdint>
#include <optional>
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
    // The chunks of the FORM; a FORM that claims more than the file holds ends with the file.
    const std::size_t end = std::min<std::size_t>(bytes.size(), std::size_t{8} + read_be32(bytes, 4));
    std::optional<Header> header;
    std::string_view cmap;
    std::string_view body;
    bool has_body = false;
    std::uint32_t mode = 0;
    for (std::size_t at = 12; at + 8 <= end;) {
        const std::string_view id = bytes.substr(at, 4);
        const std::size_t size = read_be32(bytes, at + 4);
        const std::size_t data = at + 8;
        if (size > end - data) {
            if (id == "BODY") {
                result.error = "the picture data is cut short";
                return result;
            }
            break;
        }
        const std::string_view chunk = bytes.substr(data, size);
        if (id == "BMHD" && size >= 20) {
            Header h;
            h.width = read_be16(chunk, 0);
            h.height = read_be16(chunk, 2);
            h.planes = static_cast<unsigned char>(chunk[8]);
            h.masking = static_cast<unsigned char>(chunk[9]);
            h.compression = static_cast<unsigned char>(chunk[10]);
            h.transparent = read_be16(chunk, 12);
            header = h;
        } else if (id == "CMAP") {
            cmap = chunk;
        } else if (id == "CAMG" && size >= 4) {
            mode = read_be32(chunk, 0);
        } else if (id == "BODY") {
            body = chunk;
            has_body = true;
        }
        at = data + size + (size & 1u);
    }
    if (!header || !has_body) {
        result.error = !header ? "the picture has no header (BMHD)" : "the picture has no data (BODY)";
        return result;
    }
    const Header& h = *header;
    const bool true_colour = h.planes == 24 || h.planes == 32;
    if (h.width == 0 || h.height == 0) {
        result.error = "the picture is empty";
        return result;
    }
    if (!true_colour && (h.planes < 1 || h.planes > 8)) {
        result.error = "pictures of " + std::to_string(h.planes) + " planes are not supported";
        return result;
    }
    if (h.compression > 1) {
        result.error = "the picture's compression is not supported";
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

    const std::size_t row_bytes = ((h.width + 15u) / 16u) * 2u;
    const std::size_t planes_per_row = h.planes + (h.masking == MaskPlane ? 1u : 0u);
    const std::size_t stride = row_bytes * planes_per_row;
    const std::size_t planar_size = stride * h.height;
    // ByteRun1 makes at most 64 bytes of every byte it reads: a body too short for the rows is
    // found before anything is allocated.
    if (body.size() * (h.compression == 1 ? 64u : 1u) < planar_size) {
        result.error = "the picture data is cut short";
        return result;
    }
    std::vector<unsigned char> planar(planar_size);
    if (h.compression == 1) {
        if (!unpack_byterun1(body, planar)) {
            result.error = "the picture data is cut short";
            return result;
        }
    } else {
        std::copy(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(planar.size()), planar.begin());
    }

    const std::array<PaletteColour, 256> colours = colour_table(cmap, h, mode);
    const bool ham = (mode & HoldAndModify) != 0 && (h.planes == 6 || h.planes == 8);
    const unsigned ham_bits = h.planes - 2;
    result.pixels.assign(static_cast<std::size_t>(h.width) * h.height, 0);

    for (unsigned y = 0; y < h.height; ++y) {
        const unsigned char* row = planar.data() + y * stride;
        PaletteColour held = colours[0];
        for (unsigned x = 0; x < h.width; ++x) {
            const std::size_t byte = x / 8;
            const unsigned bit = 7u - (x % 8u);
            std::uint32_t value = 0;
            for (unsigned p = 0; p < h.planes; ++p) {
                value |= static_cast<std::uint32_t>((row[p * row_bytes + byte] >> bit) & 1u) << p;
            }
            unsigned alpha = 255;
            if (h.masking == MaskPlane && ((row[h.planes * row_bytes + byte] >> bit) & 1u) == 0) {
                alpha = 0;
            }
            PaletteColour colour;
            if (true_colour) {
                colour = {value & 0xFFu, (value >> 8) & 0xFFu, (value >> 16) & 0xFFu};
                if (h.planes == 32) {
                    alpha = std::min(alpha, (value >> 24) & 0xFFu);
                }
            } else if (ham) {
                const unsigned control = value >> ham_bits;
                const unsigned data = value & ((1u << ham_bits) - 1u);
                // The new component's top bits, its low bits filled from the top ones.
                const unsigned full = ham_bits == 4 ? data * 17u : (data << 2) | (data >> 4);
                switch (control) {
                case 0:
                    held = colours[data];
                    break;
                case 1:
                    held.b = full;
                    break;
                case 2:
                    held.r = full;
                    break;
                default:
                    held.g = full;
                    break;
                }
                colour = held;
            } else {
                colour = colours[value];
                if (h.masking == TransparentColour && value == h.transparent) {
                    alpha = 0;
                }
            }
            result.pixels[static_cast<std::size_t>(y) * h.width + x] =
                premultiplied_pixel(colour.r, colour.g, colour.b, alpha);
        }
    }
    result.width = static_cast<int>(h.width);
    result.height = static_cast<int>(h.height);
    result.ok = true;
    return result;
}

}  // namespace tivaro
