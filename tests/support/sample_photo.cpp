#include "tests/support/sample_photo.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tivaro::test {

namespace {

struct PixbufRelease {
    void operator()(GdkPixbuf* pixbuf) const { g_object_unref(pixbuf); }
};

// A repeatable hash of a position: the noise of the picture, the same on every run.
std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed)
{
    std::uint32_t h = x * 0x9E3779B1u ^ y * 0x85EBCA77u ^ seed * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// Value noise: random values on a grid of the given cell size, blended smoothly between.
float smooth_noise(int x, int y, int cell, std::uint32_t seed)
{
    const int gx = x / cell;
    const int gy = y / cell;
    const float fx = static_cast<float>(x % cell) / static_cast<float>(cell);
    const float fy = static_cast<float>(y % cell) / static_cast<float>(cell);
    const auto at = [&](int i, int j) {
        return static_cast<float>(hash(static_cast<std::uint32_t>(gx + i), static_cast<std::uint32_t>(gy + j), seed) &
                                  0xFFFFu) /
               65535.0f;
    };
    const float sx = fx * fx * (3.0f - 2.0f * fx);
    const float sy = fy * fy * (3.0f - 2.0f * fy);
    const float top = at(0, 0) + (at(1, 0) - at(0, 0)) * sx;
    const float bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * sx;
    return top + (bottom - top) * sy;
}

guchar clamp_byte(float v)
{
    return static_cast<guchar>(std::clamp(v, 0.0f, 255.0f));
}

}  // namespace

bool write_sample_photo(const std::filesystem::path& file, int width, int height, int quality)
{
    if (width <= 0 || height <= 0) {
        return false;
    }
    const std::unique_ptr<GdkPixbuf, PixbufRelease> pixbuf(gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height));
    if (!pixbuf) {
        return false;
    }
    guchar* data = gdk_pixbuf_get_pixels(pixbuf.get());
    const int stride = gdk_pixbuf_get_rowstride(pixbuf.get());
    // Scales follow the picture's size, so a small one looks like a large one reduced.
    const int scale = std::max(1, std::max(width, height) / 600);
    // Light from the top left, falling off towards the far corner (a sky over a landscape).
    std::vector<float> light_x(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        light_x[static_cast<std::size_t>(x)] = 1.0f - 0.35f * static_cast<float>(x) / static_cast<float>(width);
    }
    for (int y = 0; y < height; ++y) {
        const float v = static_cast<float>(y) / static_cast<float>(height);
        const float horizon = 0.45f + 0.08f * std::sin(static_cast<float>(y) / static_cast<float>(37 * scale));
        guchar* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            const float light = light_x[static_cast<std::size_t>(x)] * (1.0f - 0.3f * v);
            const float hills = smooth_noise(x, y, 150 * scale, 1);
            const float leaves = smooth_noise(x, y, 12 * scale, 2);
            const float grain =
                static_cast<float>(hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 3) & 0x1F) -
                16.0f;
            float r;
            float g;
            float b;
            if (v + 0.15f * hills < horizon) {
                // Sky: blue, lighter towards the horizon, with soft clouds.
                const float cloud = std::max(0.0f, smooth_noise(x, y, 60 * scale, 4) - 0.55f) * 2.2f;
                r = 90.0f + 120.0f * v + 160.0f * cloud;
                g = 140.0f + 90.0f * v + 140.0f * cloud;
                b = 230.0f + 20.0f * v + 20.0f * cloud;
            } else {
                // Land: greens and browns with foliage at two scales.
                r = 60.0f + 90.0f * hills + 50.0f * leaves;
                g = 90.0f + 80.0f * leaves + 40.0f * hills;
                b = 30.0f + 40.0f * hills;
            }
            guchar* p = row + 3 * x;
            p[0] = clamp_byte(r * light + grain);
            p[1] = clamp_byte(g * light + grain);
            p[2] = clamp_byte(b * light + grain);
        }
    }
    const std::string q = std::to_string(std::clamp(quality, 1, 100));
    GError* error = nullptr;
    const bool saved = gdk_pixbuf_save(pixbuf.get(), file.c_str(), "jpeg", &error, "quality", q.c_str(), nullptr);
    if (error != nullptr) {
        g_error_free(error);
    }
    return saved;
}

}  // namespace tivaro::test
