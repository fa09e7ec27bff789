#pragma once
// What a JPEG file's frame header says, read from its bytes without decoding the picture: enough
// to tell whether the file can go into a PDF, PostScript or SVG file as it is.

#include <string_view>

namespace tivaro {

// True when a PDF reader, a PostScript printer and a browser all show the JPEG as decoded: a
// single frame coded with Huffman tables (baseline, extended or progressive), 8 bits a sample,
// one component (grey) or three (colour), width x height pixels.
bool jpeg_embeddable(std::string_view bytes, int width, int height);

}  // namespace tivaro
