#include "platform/sys/picture.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <string_view>

#include "platform/sys/ilbm.h"
#include "platform/sys/jpeg_header.h"
#include "platform/sys/picture_identity.h"

namespace tivaro {

namespace {

// The kinds gdk-pixbuf reads for us, by its names for them. Its other loaders (icons, XPM,
// TGA ...) are not picture files of this program.
constexpr std::array<std::string_view, 5> PixbufFormats = {"png", "jpeg", "gif", "bmp", "tiff"};

struct GObjectDeleter {
    void operator()(void* object) const { g_object_unref(object); }
};
using Pixbuf = std::unique_ptr<GdkPixbuf, GObjectDeleter>;

struct GErrorDeleter {
    void operator()(GError* error) const { g_error_free(error); }
};
using ErrorHolder = std::unique_ptr<GError, GErrorDeleter>;

// The kinds whose files the file outputs can put in place of the pixels.
PictureEncoding embeddable_encoding(std::string_view kind)
{
    return kind == "jpeg" ? PictureEncoding::Jpeg : kind == "png" ? PictureEncoding::Png : PictureEncoding::None;
}

bool read_whole_file(const std::string& path, std::string& bytes, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return false;
    }
    // Read in blocks (an 8 MB photograph is read in milliseconds, not byte by byte).
    std::ostringstream whole;
    whole << in.rdbuf();
    if (in.bad() || whole.bad()) {
        error = "the file could not be read to its end";
        return false;
    }
    bytes = std::move(whole).str();
    return true;
}

// Pictures the program takes: cairo draws no image of more than this on a side, and more pixels
// than this are more than any page needs (an A3 page at 600 dots per inch has 70 million). The
// decoders would take the memory a picture's header asks for before they find out whether the
// file holds it: a file of a few bytes could have them take gigabytes.
constexpr long long MaxPictureSide = 32767;
constexpr long long MaxPicturePixels = 100'000'000;

bool too_large(long long width, long long height)
{
    return width > MaxPictureSide || height > MaxPictureSide || width * height > MaxPicturePixels;
}

PictureFile failure(PictureOutcome outcome, std::string message)
{
    PictureFile file;
    file.outcome = outcome;
    file.message = std::move(message);
    return file;
}

// The first bytes of the file, enough to tell an ILBM from the rest and to see a BMP's headers.
bool read_start(const std::string& path, std::string& start, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return false;
    }
    start.resize(50);
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(in.gcount()));
    return true;
}

PictureFile too_large_failure(const std::string& path, long long width, long long height)
{
    return failure(PictureOutcome::NoMemory, "The picture " + path + " is too large: " + std::to_string(width) +
                                                 " x " + std::to_string(height) + " pixels (at most " +
                                                 std::to_string(MaxPictureSide) + " on a side and " +
                                                 std::to_string(MaxPicturePixels / 1'000'000) + " million).");
}

std::uint32_t read_le32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return value;
}

// gdk-pixbuf's BMP reader takes as much memory as the file's header claims for the header, for
// the way to the pixels and for the colour table (up to 4 GB each) before it reads them. No BMP
// header is larger than 124 bytes (version 5), and the pixels and the colour table (4 bytes a
// colour) lie inside the file.
bool bmp_claims_too_much(std::string_view start, const std::string& path)
{
    if (start.size() < 18 || start.compare(0, 2, "BM") != 0) {
        return false;
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    const std::uint32_t header_size = read_le32(start, 14);
    if (error || header_size > 124 || read_le32(start, 10) > size) {
        return true;
    }
    // Headers of 40 bytes and more count the colours of their table.
    constexpr std::size_t ColoursUsed = 46;
    return header_size >= 40 && start.size() >= ColoursUsed + 4 &&
           std::uintmax_t{read_le32(start, ColoursUsed)} * 4 > size;
}

PictureFile read_ilbm(const std::string& path)
{
    std::string bytes;
    std::string why;
    if (!read_whole_file(path, bytes, why)) {
        return failure(PictureOutcome::CannotOpen, "Cannot read " + path + ": " + why);
    }
    IlbmPicture picture = decode_ilbm(bytes, too_large);
    if (picture.too_large) {
        return too_large_failure(path, picture.width, picture.height);
    }
    if (!picture.ok) {
        return failure(PictureOutcome::NoPicture, "Cannot read the picture " + path + ": " + picture.error);
    }
    PictureFile file;
    file.outcome = PictureOutcome::Loaded;
    file.width = picture.width;
    file.height = picture.height;
    file.pixels = std::move(picture.pixels);
    return file;
}

PictureFile read_with_pixbuf(const std::string& path)
{
    gint claimed_width = 0;
    gint claimed_height = 0;
    GdkPixbufFormat* format = gdk_pixbuf_get_file_info(path.c_str(), &claimed_width, &claimed_height);
    std::string kind;
    if (format != nullptr) {
        gchar* name = gdk_pixbuf_format_get_name(format);
        kind = name != nullptr ? name : "";
        g_free(name);
    }
    bool known = false;
    for (std::string_view k : PixbufFormats) {
        known = known || k == kind;
    }
    if (!known) {
        return failure(PictureOutcome::CannotOpen,
                       path + " is not a picture Tivaro reads (PNG, JPEG, GIF, BMP, TIFF or IFF ILBM).");
    }

    if (too_large(claimed_width, claimed_height)) {
        return too_large_failure(path, claimed_width, claimed_height);
    }

    // The bytes of a JPEG or PNG go with its picture, for the file outputs to embed: read before
    // it is decoded, they are kept only when the file did not change meanwhile.
    const PictureEncoding encoding = embeddable_encoding(kind);
    const std::optional<FileStamp> stamp = file_stamp(path);
    std::string bytes;
    if (encoding != PictureEncoding::None) {
        std::string why;
        if (!read_whole_file(path, bytes, why)) {
            return failure(PictureOutcome::CannotOpen, "Cannot open " + path + ": " + why);
        }
    }
    GError* raw_error = nullptr;
    Pixbuf loaded(gdk_pixbuf_new_from_file(path.c_str(), &raw_error));
    ErrorHolder error(raw_error);
    if (!loaded) {
        const bool memory = error && error->domain == GDK_PIXBUF_ERROR &&
                            error->code == GDK_PIXBUF_ERROR_INSUFFICIENT_MEMORY;
        return failure(memory ? PictureOutcome::NoMemory : PictureOutcome::NoPicture,
                       "Cannot read the picture " + path + ": " + (error ? error->message : "damaged file"));
    }
    // Photographs carry the way the camera was held.
    Pixbuf upright(gdk_pixbuf_apply_embedded_orientation(loaded.get()));
    GdkPixbuf* pixbuf = upright ? upright.get() : loaded.get();

    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    if (width <= 0 || height <= 0 || gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels < 3) {
        return failure(PictureOutcome::NoPicture, "Cannot read the picture " + path + ": unusual pixel format");
    }
    if (too_large(width, height)) {
        return too_large_failure(path, width, height);
    }
    PictureFile file;
    try {
        file.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    } catch (const std::bad_alloc&) {
        return failure(PictureOutcome::NoMemory, "Not enough memory for the picture " + path);
    }
    const guchar* data = gdk_pixbuf_read_pixels(pixbuf);
    const bool has_alpha = gdk_pixbuf_get_has_alpha(pixbuf) && channels >= 4;
    auto row_of = [&](int y) { return data + static_cast<std::ptrdiff_t>(y) * stride; };
    // gdk-pixbuf reads TIFF through libtiff's RGBA interface, which premultiplies, and hands the
    // result on as it is. Premultiplied colours never exceed their alpha: only a picture in
    // which one does is taken as straight colours.
    bool premultiplied = has_alpha && kind == "tiff";
    for (int y = 0; y < height && premultiplied; ++y) {
        const guchar* p = row_of(y);
        for (int x = 0; x < width && premultiplied; ++x, p += channels) {
            premultiplied = p[0] <= p[3] && p[1] <= p[3] && p[2] <= p[3];
        }
    }
    for (int y = 0; y < height; ++y) {
        const guchar* p = row_of(y);
        std::uint32_t* out = file.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x, p += channels) {
            if (premultiplied) {
                out[x] = (static_cast<std::uint32_t>(p[3]) << 24) | (static_cast<std::uint32_t>(p[0]) << 16) |
                         (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
            } else {
                out[x] = premultiplied_pixel(p[0], p[1], p[2], has_alpha ? p[3] : 255u);
            }
        }
    }
    file.outcome = PictureOutcome::Loaded;
    file.width = width;
    file.height = height;
    if (encoding != PictureEncoding::None && stamp && file_stamp(path) == stamp) {
        file.source.identity = bytes_identity(bytes);
        // Turned by its orientation tag, the picture shown is no longer the one the file stores.
        const bool as_stored = upright.get() == loaded.get();
        if (as_stored && (encoding != PictureEncoding::Jpeg || jpeg_embeddable(bytes, width, height))) {
            file.source.encoding = encoding;
            file.source.bytes = std::move(bytes);
        }
    }
    return file;
}

}  // namespace

PictureFile read_picture_file(const std::string& path)
{
    std::string start;
    std::string error;
    if (!read_start(path, start, error)) {
        return failure(PictureOutcome::CannotOpen, "Cannot open " + path + ": " + error);
    }
    try {
        if (start.size() >= 4 && start.compare(0, 4, "FORM") == 0) {
            if (!is_ilbm(start)) {
                return failure(PictureOutcome::CannotOpen, path + " is an IFF file but not an ILBM picture.");
            }
            return read_ilbm(path);
        }
        if (bmp_claims_too_much(start, path)) {
            return failure(PictureOutcome::NoPicture, "Cannot read the picture " + path + ": its BMP header is damaged");
        }
        return read_with_pixbuf(path);
    } catch (const std::bad_alloc&) {
        return failure(PictureOutcome::NoMemory, "Not enough memory for the picture " + path);
    }
}

}  // namespace tivaro
