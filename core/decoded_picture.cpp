/*
 * Makes shared pictures that either carry their pixels or decode them on first request, checking
 * their sizes when they are built. Process-wide atomics count the live pictures and give each one
 * a fresh serial.
 */
#include "core/decoded_picture.h"

#include <atomic>
#include <stdexcept>
#include <utility>

namespace tivaro {

namespace {

std::atomic<long> alive_pictures{0};
std::atomic<std::uint64_t> next_serial{1};

}  // namespace

DecodedPicture::DecodedPicture(int width, int height, PixelBuffer pixels, PictureSource source)
    : width_(width), height_(height), pixels_(std::move(pixels)), source_(std::move(source)), serial_(next_serial++)
{
    // The sizes multiply as size_t, so int cannot overflow; the count rises only after the checks
    // pass, because a constructor that throws runs no destructor to lower it.
    if (width < 0 || height < 0 ||
        pixels_.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw std::invalid_argument("a picture's pixels must match its size");
    }
    ++alive_pictures;
}

DecodedPicture::DecodedPicture(int width, int height, std::shared_ptr<const PixelDecoder> decoder,
                               std::shared_ptr<DecodedBudget> budget, PictureSource source)
    : width_(width), height_(height), source_(std::move(source)), decoder_(std::move(decoder)),
      budget_(std::move(budget)), serial_(next_serial++)
{
    if (width < 0 || height < 0 || !decoder_ || !budget_) {
        throw std::invalid_argument("a picture decoded on demand needs its size, its decoder and a budget");
    }
    ++alive_pictures;
}

const PixelBuffer& DecodedPicture::pixels() const
{
    const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    // Decodes only while the buffer lacks width x height pixels, so at most once, and a 0x0
    // picture never decodes. A result of any other size is refused, and zeros, transparent in
    // premultiplied ARGB32, take its place.
    if (decoder_ && pixels_.size() != count) {
        std::optional<ScaledPixels> decoded = decoder_->decode(width_, height_);
        if (decoded && decoded->width == width_ && decoded->height == height_ && decoded->pixels.size() == count) {
            pixels_ = std::move(decoded->pixels);
        } else {
            pixels_.assign(count, 0u);
        }
    }
    return pixels_;
}

DecodedPicture::~DecodedPicture()
{
    // Reset here, ahead of every member and of the count, so the drawing is released while the
    // picture still counts as alive.
    drawing_.reset();
    --alive_pictures;
}

long DecodedPicture::alive()
{
    return alive_pictures.load();
}

PictureRef make_picture(int width, int height, PixelBuffer pixels, PictureSource source)
{
    return std::make_shared<const DecodedPicture>(width, height, std::move(pixels), std::move(source));
}

PictureRef make_picture(int width, int height, std::shared_ptr<const PixelDecoder> decoder,
                        std::shared_ptr<DecodedBudget> budget, PictureSource source)
{
    return std::make_shared<const DecodedPicture>(width, height, std::move(decoder), std::move(budget),
                                                  std::move(source));
}

}  // namespace tivaro
