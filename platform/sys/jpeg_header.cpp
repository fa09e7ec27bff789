#include "platform/sys/jpeg_header.h"

#include <cstddef>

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

}  // namespace

bool jpeg_embeddable(std::string_view bytes, int width, int height)
{
    if (bytes.size() < 4 || byte_at(bytes, 0) != 0xFF || byte_at(bytes, 1) != 0xD8) {
        return false;
    }
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (byte_at(bytes, at) != 0xFF) {
            return false;
        }
        const unsigned marker = byte_at(bytes, at + 1);
        if (marker == 0xFF) {  // fill byte before a marker
            ++at;
            continue;
        }
        if (stands_alone(marker)) {
            at += 2;
            continue;
        }
        const unsigned length = word_at(bytes, at + 2);
        if (length < 2 || at + 2 + length > bytes.size()) {
            return false;
        }
        if (starts_frame(marker)) {
            // Baseline (C0), extended (C1) and progressive (C2) Huffman coding; the lossless,
            // hierarchical and arithmetic-coded kinds are not read everywhere.
            if (marker > 0xC2 || length < 8) {
                return false;
            }
            const unsigned precision = byte_at(bytes, at + 4);
            const unsigned rows = word_at(bytes, at + 5);
            const unsigned columns = word_at(bytes, at + 7);
            const unsigned components = byte_at(bytes, at + 9);
            return precision == 8 && (components == 1 || components == 3) && static_cast<long>(rows) == height &&
                   static_cast<long>(columns) == width;
        }
        if (marker == 0xDA || marker == 0xD9) {  // scan or end before any frame
            return false;
        }
        at += 2 + length;
    }
    return false;
}

}  // namespace tivaro
