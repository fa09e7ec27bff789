/*
 * Changes the colours of premultiplied ARGB32 pixels by a brighten, darken or negative effect.
 * Each pixel is unpremultiplied, changed component by component, and premultiplied again with its
 * alpha kept.
 */
#include <algorithm>

#include "platform/sys/picture.h"

namespace tivaro {

namespace {

// c x a / 255, rounded, as cairo premultiplies.
unsigned multiply(unsigned c, unsigned a)
{
    // Divides by 255 with rounding and no division: for c 255 and a 128, t is 32768 and (32768 +
    // 128) >> 8 is 128.
    const unsigned t = c * a + 128u;
    return (t + (t >> 8)) >> 8;
}

}  // namespace

std::uint32_t premultiplied_pixel(unsigned red, unsigned green, unsigned blue, unsigned alpha)
{
    return (alpha << 24) | (multiply(red, alpha) << 16) | (multiply(green, alpha) << 8) | multiply(blue, alpha);
}

void apply_picture_effect(PixelBuffer& pixels, PictureEffect effect, int value)
{
    const int v = std::clamp(value, 0, 255);
    // A value of 0 leaves brighten and darken with nothing to do; negative ignores the value.
    if (v == 0 && effect != PictureEffect::Negative) {
        return;
    }
    auto change = [&](unsigned c) -> unsigned {
        switch (effect) {
        case PictureEffect::Brighten: return std::min(255u, c + static_cast<unsigned>(v));
        case PictureEffect::Darken: return c > static_cast<unsigned>(v) ? c - static_cast<unsigned>(v) : 0u;
        case PictureEffect::Negative: return 255u - c;
        }
        return c;
    };
    for (std::uint32_t& pixel : pixels) {
        const unsigned a = pixel >> 24;
        if (a == 0) {
            continue;  // nothing shows: stays fully transparent
        }
        // Back to the colour as it looks, changed, and premultiplied again.
        unsigned rgb[3] = {(pixel >> 16) & 0xFFu, (pixel >> 8) & 0xFFu, pixel & 0xFFu};
        for (unsigned& c : rgb) {
            // Undoes premultiplication with rounding: for a 128 and c 64 this gives 128.
            c = a == 255 ? c : std::min(255u, (c * 255u + a / 2) / a);
            c = change(c);
        }
        pixel = premultiplied_pixel(rgb[0], rgb[1], rgb[2], a);
    }
}

}  // namespace tivaro
