#include "platform/sys/jpeg_header.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tivaro {

namespace {

unsigned byte_at(std::string_view bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes[at]);
}

unsigned word_at(std::string_view bytes, std::size_t at)
{
    return (byte_at(bytes, at) << 8) | byte_at(bytes, at + 1);
}

// Markers that stand alone, without a length: the start of the picture, the restart markers and
// TEM.
bool stands_alone(unsigned marker)
{
    return marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// The start-of-frame markers: C0 to CF but for C4 (Huffman tables), C8 (reserved) and CC
// (arithmetic conditioning).
bool starts_frame(unsigned marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

constexpr unsigned App0 = 0xE0;
constexpr unsigned App1 = 0xE1;
constexpr unsigned App14 = 0xEE;
constexpr unsigned StartOfScan = 0xDA;
constexpr unsigned EndOfImage = 0xD9;

// True when the segment of the marker at `at` (its data after the length) begins with the tag.
bool segment_starts_with(std::string_view bytes, std::size_t at, unsigned length, std::string_view tag)
{
    return length >= 2 + tag.size() && bytes.compare(at + 4, tag.size(), tag) == 0;
}

// Where the entropy-coded data that starts at `at` ends: at the next marker that is neither a
// stuffed zero nor a restart marker (nor fill before one); npos when the file ends first.
std::size_t end_of_entropy_data(std::string_view bytes, std::size_t at)
{
    while (at < bytes.size()) {
        const void* found = std::memchr(bytes.data() + at, 0xFF, bytes.size() - at);
        if (found == nullptr) {
            return std::string_view::npos;
        }
        at = static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
        std::size_t next = at + 1;
        while (next < bytes.size() && byte_at(bytes, next) == 0xFF) {
            ++next;
        }
        if (next >= bytes.size()) {
            return std::string_view::npos;
        }
        const unsigned marker = byte_at(bytes, next);
        if (marker != 0x00 && !(marker >= 0xD0 && marker <= 0xD7)) {
            return next - 1;
        }
        at = next + 1;
    }
    return std::string_view::npos;
}

// What the frame header says, as far as it matters here.
struct Frame {
    bool seen = false;
    unsigned marker = 0;
    unsigned precision = 0;
    unsigned rows = 0;
    unsigned columns = 0;
    unsigned components = 0;
    bool ycbcr_numbers = false;  // three components numbered 1, 2, 3
};

Frame read_frame(std::string_view bytes, std::size_t at, unsigned marker, unsigned length)
{
    Frame frame;
    if (length < 8) {
        return frame;
    }
    frame.seen = true;
    frame.marker = marker;
    frame.precision = byte_at(bytes, at + 4);
    frame.rows = word_at(bytes, at + 5);
    frame.columns = word_at(bytes, at + 7);
    frame.components = byte_at(bytes, at + 9);
    if (frame.components == 3 && length >= 8 + 3 * 3) {
        frame.ycbcr_numbers =
            byte_at(bytes, at + 10) == 1 && byte_at(bytes, at + 13) == 2 && byte_at(bytes, at + 16) == 3;
    }
    return frame;
}

// How an Exif segment says the picture is held.
enum class Orientation { Upright, Turned, Unreadable };

// The orientation tag of the first directory of the Exif segment whose TIFF data is `tiff`.
Orientation exif_orientation(std::string_view tiff)
{
    if (tiff.size() < 8 || !(tiff.starts_with("II") || tiff.starts_with("MM"))) {
        return Orientation::Unreadable;
    }
    const bool little = tiff[0] == 'I';
    auto number = [&](std::size_t at, std::size_t size) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < size; ++i) {
            const unsigned b = byte_at(tiff, at + (little ? size - 1 - i : i));
            value = (value << 8) | b;
        }
        return value;
    };
    if (number(2, 2) != 42) {
        return Orientation::Unreadable;
    }
    const std::uint32_t directory = number(4, 4);
    if (directory > tiff.size() || tiff.size() - directory < 2) {
        return Orientation::Unreadable;
    }
    const std::uint32_t entries = number(directory, 2);
    if ((tiff.size() - directory - 2) / 12 < entries) {
        return Orientation::Unreadable;
    }
    constexpr std::uint32_t OrientationTag = 0x0112;
    constexpr std::uint32_t Short = 3;
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::size_t entry = directory + 2 + std::size_t{12} * i;
        if (number(entry, 2) == OrientationTag) {
            if (number(entry + 2, 2) != Short || number(entry + 4, 4) != 1) {
                return Orientation::Unreadable;
            }
            return number(entry + 8, 2) == 1 ? Orientation::Upright : Orientation::Turned;
        }
    }
    return Orientation::Upright;
}

// What a walk over the markers found.
struct Layout {
    bool whole = false;  // every segment and scan in place, up to the end marker
    Frame frame;
    bool jfif = false;
    bool adobe = false;
    Orientation orientation = Orientation::Upright;
};

Layout read_layout(std::string_view bytes)
{
    Layout layout;
    if (bytes.size() < 4 || byte_at(bytes, 0) != 0xFF || byte_at(bytes, 1) != 0xD8) {
        return layout;
    }
    bool scanned = false;
    bool exif_seen = false;
    std::size_t at = 2;
    while (at + 2 <= bytes.size()) {
        if (byte_at(bytes, at) != 0xFF) {
            return layout;
        }
        const unsigned marker = byte_at(bytes, at + 1);
        if (marker == 0xFF) {  // fill byte before a marker
            ++at;
            continue;
        }
        if (marker == EndOfImage) {
            break;
        }
        if (stands_alone(marker)) {
            at += 2;
            continue;
        }
        if (at + 4 > bytes.size()) {
            return layout;
        }
        const unsigned length = word_at(bytes, at + 2);
        if (length < 2 || at + 2 + length > bytes.size()) {
            return layout;
        }
        if (starts_frame(marker)) {
            if (layout.frame.seen) {
                return layout;  // a second frame: hierarchical coding
            }
            layout.frame = read_frame(bytes, at, marker, length);
        } else if (marker == App0 && segment_starts_with(bytes, at, length, std::string_view("JFIF\0", 5))) {
            layout.jfif = true;
        } else if (marker == App14 && segment_starts_with(bytes, at, length, "Adobe")) {
            layout.adobe = true;
        } else if (marker == App1 && !exif_seen &&
                   segment_starts_with(bytes, at, length, std::string_view("Exif\0\0", 6))) {
            // The picture decoder turns the picture as the first Exif segment says.
            exif_seen = true;
            layout.orientation = exif_orientation(bytes.substr(at + 10, length - 8));
        }
        at += 2 + length;
        if (marker == StartOfScan) {
            if (!layout.frame.seen) {
                return layout;
            }
            scanned = true;
            at = end_of_entropy_data(bytes, at);
            if (at == std::string_view::npos) {
                return layout;  // cut off inside a scan
            }
        }
    }
    // A file that ends before its end marker is cut off: readers that need every scan (poppler
    // with a progressive picture) show nothing of it.
    layout.whole = at + 2 <= bytes.size() && scanned;
    return layout;
}

// True when every reader decodes the picture of the layout alike.
bool read_alike(const Layout& layout)
{
    const Frame& frame = layout.frame;
    // Baseline (C0), extended (C1) and progressive (C2) Huffman coding; the lossless,
    // hierarchical and arithmetic-coded kinds are not read everywhere.
    if (!layout.whole || frame.marker > 0xC2 || frame.precision != 8) {
        return false;
    }
    // Three components are YCbCr to every reader only when the file says so: PDF and PostScript
    // readers take them as YCbCr without an Adobe marker, the decoder that showed the picture as
    // RGB when they are numbered "R", "G", "B".
    return frame.components == 1 || (frame.components == 3 && (layout.jfif || layout.adobe || frame.ycbcr_numbers));
}

}  // namespace

bool jpeg_embeddable(std::string_view bytes, int width, int height)
{
    const Layout layout = read_layout(bytes);
    return read_alike(layout) && static_cast<long>(layout.frame.rows) == height &&
           static_cast<long>(layout.frame.columns) == width;
}

std::optional<JpegSize> upright_embeddable_jpeg(std::string_view bytes)
{
    const Layout layout = read_layout(bytes);
    if (!read_alike(layout) || layout.orientation != Orientation::Upright || layout.frame.rows == 0 ||
        layout.frame.columns == 0) {
        return std::nullopt;
    }
    return JpegSize{static_cast<int>(layout.frame.columns), static_cast<int>(layout.frame.rows)};
}

}  // namespace tivaro
