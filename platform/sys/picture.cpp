#include "platform/sys/picture.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <unistd.h>

#include <algorithm>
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
#include "platform/sys/regular_file.h"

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

}  // namespace

bool read_file_bytes(const std::string& path, std::string& bytes, std::string& error)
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

namespace {

// The decoders would take the memory a picture's header asks for before they find out whether
// the file holds it: a file of a few bytes could have them take gigabytes. So the size is judged
// from the header first (MaxPictureSide, MaxPicturePixels in picture.h).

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
    // Every reader after this one opens the file by its name: only a regular file gets that far.
    const FileDescriptor file = open_regular_file(path, error);
    if (file.get() < 0) {
        return false;
    }
    start.resize(50);
    std::size_t got = 0;
    while (got < start.size()) {
        const ssize_t n = ::read(file.get(), start.data() + got, start.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    start.resize(got);
    return true;
}

PictureFile too_large_failure(const std::string& path, long long width, long long height)
{
    return failure(PictureOutcome::NoMemory, "The picture " + path + " is too large: " + std::to_string(width) + " x " +
                                                 std::to_string(height) + " pixels (at most " +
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
    if (!read_file_bytes(path, bytes, why)) {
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

// The name gdk-pixbuf gives the file's kind ("png", "jpeg" ...) and the size its header claims;
// empty when none of its loaders knows the file.
std::string pixbuf_kind(const std::string& path, gint& claimed_width, gint& claimed_height)
{
    GdkPixbufFormat* format = gdk_pixbuf_get_file_info(path.c_str(), &claimed_width, &claimed_height);
    if (format == nullptr) {
        return {};
    }
    gchar* name = gdk_pixbuf_format_get_name(format);
    std::string kind = name != nullptr ? name : "";
    g_free(name);
    return kind;
}

bool program_reads(std::string_view kind)
{
    return std::find(PixbufFormats.begin(), PixbufFormats.end(), kind) != PixbufFormats.end();
}

// A decoded picture's rows of 8-bit samples, three or four to a pixel.
struct PixbufRows {
    const guchar* data;
    int width;
    int height;
    int channels;
    int stride;
    bool has_alpha;

    explicit PixbufRows(GdkPixbuf* pixbuf)
        : data(gdk_pixbuf_read_pixels(pixbuf)), width(gdk_pixbuf_get_width(pixbuf)),
          height(gdk_pixbuf_get_height(pixbuf)), channels(gdk_pixbuf_get_n_channels(pixbuf)),
          stride(gdk_pixbuf_get_rowstride(pixbuf)), has_alpha(gdk_pixbuf_get_has_alpha(pixbuf) && channels >= 4)
    {
    }
    const guchar* row(int y) const { return data + static_cast<std::ptrdiff_t>(y) * stride; }
};

// gdk-pixbuf reads TIFF through libtiff's RGBA interface, which premultiplies, and hands the
// result on as it is. Premultiplied colours never exceed their alpha: only a picture in which
// one does is taken as straight colours.
bool holds_premultiplied(const PixbufRows& rows, std::string_view kind)
{
    bool premultiplied = rows.has_alpha && kind == "tiff";
    for (int y = 0; y < rows.height && premultiplied; ++y) {
        const guchar* p = rows.row(y);
        for (int x = 0; x < rows.width && premultiplied; ++x, p += rows.channels) {
            premultiplied = p[0] <= p[3] && p[1] <= p[3] && p[2] <= p[3];
        }
    }
    return premultiplied;
}

// The pixels as the program keeps them: premultiplied ARGB, row after row.
void take_pixels(const PixbufRows& rows, bool premultiplied, std::uint32_t* pixels)
{
    for (int y = 0; y < rows.height; ++y) {
        const guchar* p = rows.row(y);
        std::uint32_t* out = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(rows.width);
        for (int x = 0; x < rows.width; ++x, p += rows.channels) {
            if (premultiplied) {
                out[x] = (static_cast<std::uint32_t>(p[3]) << 24) | (static_cast<std::uint32_t>(p[0]) << 16) |
                         (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
            } else {
                out[x] = premultiplied_pixel(p[0], p[1], p[2], rows.has_alpha ? p[3] : 255u);
            }
        }
    }
}

// What the file outputs know of the picture's file, read before it was decoded and unchanged
// since: who it is, and its bytes to embed in place of the pixels when the picture shown is the
// one the file stores.
void describe_source(PictureFile& file, PictureEncoding encoding, std::string bytes, bool as_stored)
{
    file.source.identity = bytes_identity(bytes);
    if (as_stored && (encoding != PictureEncoding::Jpeg || jpeg_embeddable(bytes, file.width, file.height))) {
        file.source.encoding = encoding;
        file.source.bytes = std::move(bytes);
    }
}

// True when the file's first bytes are those of a picture of a kind the program reads (so that
// a file of that kind whose header cannot be read is damaged rather than something else).
bool starts_as_picture(std::string_view start)
{
    constexpr std::array<std::string_view, 6> Signatures = {
        "\x89PNG", "\xFF\xD8\xFF", "GIF8", "BM", std::string_view("II*\0", 4), std::string_view("MM\0*", 4)};
    return std::any_of(Signatures.begin(), Signatures.end(),
                       [start](std::string_view signature) { return start.starts_with(signature); });
}

PictureFile damaged_picture(const std::string& path, std::string_view detail = {})
{
    std::string message = "Cannot read the picture " + path + ": the file is damaged or empty";
    if (!detail.empty()) {
        message += " (" + std::string(detail) + ")";
    }
    return failure(PictureOutcome::NoPicture, message + ".");
}

PictureFile read_with_pixbuf(const std::string& path, std::string_view start)
{
    gint claimed_width = 0;
    gint claimed_height = 0;
    const std::string kind = pixbuf_kind(path, claimed_width, claimed_height);
    if (!program_reads(kind)) {
        if (start.empty() || (kind.empty() && starts_as_picture(start))) {
            return damaged_picture(path);
        }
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
        if (!read_file_bytes(path, bytes, why)) {
            return failure(PictureOutcome::CannotOpen, "Cannot open " + path + ": " + why);
        }
    }
    GError* raw_error = nullptr;
    Pixbuf loaded(gdk_pixbuf_new_from_file(path.c_str(), &raw_error));
    ErrorHolder error(raw_error);
    if (!loaded) {
        if (error && error->domain == GDK_PIXBUF_ERROR && error->code == GDK_PIXBUF_ERROR_INSUFFICIENT_MEMORY) {
            return failure(PictureOutcome::NoMemory, "Cannot read the picture " + path + ": " + error->message);
        }
        return damaged_picture(path, error ? error->message : "");
    }
    // Photographs carry the way the camera was held.
    Pixbuf upright(gdk_pixbuf_apply_embedded_orientation(loaded.get()));
    GdkPixbuf* pixbuf = upright ? upright.get() : loaded.get();

    const PixbufRows rows(pixbuf);
    if (rows.width <= 0 || rows.height <= 0 || gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || rows.channels < 3) {
        return failure(PictureOutcome::NoPicture, "Cannot read the picture " + path + ": unusual pixel format");
    }
    if (too_large(rows.width, rows.height)) {
        return too_large_failure(path, rows.width, rows.height);
    }
    PictureFile file;
    try {
        file.pixels.resize(static_cast<std::size_t>(rows.width) * static_cast<std::size_t>(rows.height));
    } catch (const std::bad_alloc&) {
        return failure(PictureOutcome::NoMemory, "Not enough memory for the picture " + path);
    }
    take_pixels(rows, holds_premultiplied(rows, kind), file.pixels.data());
    file.outcome = PictureOutcome::Loaded;
    file.width = rows.width;
    file.height = rows.height;
    if (encoding != PictureEncoding::None && stamp && file_stamp(path) == stamp) {
        // Turned by its orientation tag, the picture shown is no longer the one the file stores.
        describe_source(file, encoding, std::move(bytes), upright.get() == loaded.get());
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
            return failure(PictureOutcome::NoPicture,
                           "Cannot read the picture " + path + ": its BMP header is damaged");
        }
        return read_with_pixbuf(path, start);
    } catch (const std::bad_alloc&) {
        return failure(PictureOutcome::NoMemory, "Not enough memory for the picture " + path);
    }
}

}  // namespace tivaro
