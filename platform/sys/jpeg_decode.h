#pragma once
// Decoding a JPEG straight from its bytes at a reduced size: libjpeg computes the picture at
// n/8 of its size (n from 1 to 8) from its DCT coefficients, at a fraction of the cost of the
// whole picture for the smaller sizes.

#include <optional>
#include <string_view>

#include "core/decoded_picture.h"

namespace tivaro {

// The picture of the JPEG's bytes at the smallest of its n/8 sizes that is at least width x
// height (its own size at most), as opaque ARGB32 pixels; none when the bytes do not decode.
// Its size is what the result says.
std::optional<ScaledPixels> decode_jpeg_at_least(std::string_view bytes, int width, int height);

}  // namespace tivaro
