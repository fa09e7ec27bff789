#pragma once
// What a JPEG file's markers say, read from its bytes without decoding the picture: enough to
// tell whether the file can go into a PDF, PostScript or SVG file as it is.

#include <optional>
#include <string_view>

namespace tivaro {

// True when a PDF reader, a PostScript printer and a browser all show the JPEG as decoded: whole
// to its end marker (some readers show nothing of a file cut short), a single frame coded with
// Huffman tables (baseline, extended or progressive), 8 bits a sample, width x height pixels,
// one component (grey) or three whose colours every reader takes alike (a JFIF or Adobe marker
// says how, or they are numbered 1, 2, 3, which every reader takes for YCbCr).
bool jpeg_embeddable(std::string_view bytes, int width, int height);

struct JpegSize {
    int width = 0;
    int height = 0;
};

// The size of a JPEG that is embeddable as jpeg_embeddable says and shown as it is stored (no
// Exif orientation turns it): a picture that can be decoded at any size straight from its file.
// None for any other.
std::optional<JpegSize> upright_embeddable_jpeg(std::string_view bytes);

}  // namespace tivaro
