#include "platform/sys/jpeg_header.h"

#include <cstddef>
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

}  // namespace

bool jpeg_embeddable(std::string_view bytes, int width, int height)
{
    if (bytes.size() < 4 || byte_at(bytes, 0) != 0xFF || byte_at(bytes, 1) != 0xD8) {
        return false;
    }
    Frame frame;
    bool jfif = false;
    bool adobe = false;
    bool scanned = false;
    std::size_t at = 2;
    while (at + 2 <= bytes.size()) {
        if (byte_at(bytes, at) != 0xFF) {
            return false;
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
            return false;
        }
        const unsigned length = word_at(bytes, at + 2);
        if (length < 2 || at + 2 + length > bytes.size()) {
            return false;
        }
        if (starts_frame(marker)) {
            if (frame.seen) {
                return false;  // a second frame: hierarchical coding
            }
            frame = read_frame(bytes, at, marker, length);
        } else if (marker == App0 && segment_starts_with(bytes, at, length, std::string_view("JFIF\0", 5))) {
            jfif = true;
        } else if (marker == App14 && segment_starts_with(bytes, at, length, "Adobe")) {
            adobe = true;
        }
        at += 2 + length;
        if (marker == StartOfScan) {
            if (!frame.seen) {
                return false;
            }
            scanned = true;
            at = end_of_entropy_data(bytes, at);
            if (at == std::string_view::npos) {
                return false;  // cut off inside a scan
            }
        }
    }
    // A file that ends before its end marker is cut off: readers that need every scan (poppler
    // with a progressive picture) show nothing of it.
    if (at + 2 > bytes.size() || !scanned) {
        return false;
    }
    // Baseline (C0), extended (C1) and progressive (C2) Huffman coding; the lossless,
    // hierarchical and arithmetic-coded kinds are not read everywhere.
    if (frame.marker > 0xC2 || frame.precision != 8 || static_cast<long>(frame.rows) != height ||
        static_cast<long>(frame.columns) != width) {
        return false;
    }
    // Three components are YCbCr to every reader only when the file says so: PDF and PostScript
    // readers take them as YCbCr without an Adobe marker, the decoder that showed the picture as
    // RGB when they are numbered "R", "G", "B".
    return frame.components == 1 || (frame.components == 3 && (jfif || adobe || frame.ycbcr_numbers));
}

}  // namespace tivaro
