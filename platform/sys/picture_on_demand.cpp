#include "platform/sys/picture_on_demand.h"

#include <utility>

#include "platform/sys/held_file.h"
#include "platform/sys/jpeg_decode.h"
#include "platform/sys/jpeg_header.h"
#include "platform/sys/picture.h"

namespace tivaro {

namespace {

constexpr std::string_view JpegSignature = "\xFF\xD8\xFF";

// Reads the JPEG again whenever it is drawn, from the document's copy of its file (held open
// while the process has room, opened again when it is read otherwise).
class JpegFileDecoder final : public PixelDecoder {
public:
    explicit JpegFileDecoder(const CopiedFile& copied)
        : copy_(copied.copy), file_(copied.copy->path(), copied.stamp, copied.identity)
    {
    }

    std::optional<ScaledPixels> decode(int width, int height) const override
    {
        const std::optional<std::string> file = bytes();
        if (!file) {
            return std::nullopt;
        }
        return decode_jpeg_at_least(*file, width, height);
    }

    std::optional<std::string> bytes() const override { return file_.read(); }

private:
    std::shared_ptr<const DocumentCopy> copy_;
    HeldFile file_;
};

class EffectDecoder final : public PixelDecoder {
public:
    EffectDecoder(std::shared_ptr<const PixelDecoder> base, EffectChoice effect)
        : base_(std::move(base)), effect_(effect)
    {
    }

    std::optional<ScaledPixels> decode(int width, int height) const override
    {
        std::optional<ScaledPixels> decoded = base_->decode(width, height);
        if (decoded) {
            apply_picture_effect(decoded->pixels, effect_.effect, effect_.value);
        }
        return decoded;
    }

    // The file's bytes no longer describe the picture.
    std::optional<std::string> bytes() const override { return std::nullopt; }

private:
    std::shared_ptr<const PixelDecoder> base_;
    EffectChoice effect_;
};

}  // namespace

std::optional<PictureOnDemand> open_on_demand(const CopiedFile& copied)
{
    auto decoder = std::make_shared<JpegFileDecoder>(copied);
    const std::optional<std::string> bytes = decoder->bytes();
    if (!bytes || !bytes->starts_with(JpegSignature)) {
        return std::nullopt;
    }
    const std::optional<JpegSize> size = upright_embeddable_jpeg(*bytes);
    if (!size || size->width > MaxPictureSide || size->height > MaxPictureSide ||
        static_cast<long long>(size->width) * size->height > MaxPicturePixels) {
        return std::nullopt;
    }
    PictureOnDemand picture;
    picture.width = size->width;
    picture.height = size->height;
    picture.source.encoding = PictureEncoding::Jpeg;
    picture.source.identity = copied.identity;
    picture.source.copy = copied.copy;
    picture.decoder = std::move(decoder);
    return picture;
}

std::shared_ptr<const PixelDecoder> with_effect(std::shared_ptr<const PixelDecoder> base, EffectChoice effect)
{
    return std::make_shared<EffectDecoder>(std::move(base), effect);
}

}  // namespace tivaro
