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
    if (width < 0 || height < 0 ||
        pixels_.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw std::invalid_argument("a picture's pixels must match its size");
    }
    ++alive_pictures;
}

DecodedPicture::~DecodedPicture()
{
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

}  // namespace tivaro
