#include "platform/sys/picture_on_demand.h"

#include <utility>

#include "platform/sys/held_file.h"
#include "platform/sys/jpeg_decode.h"
#include "platform/sys/jpeg_header.h"
#include "platform/sys/picture.h"
#include "platform/sys/png_decode.h"

namespace tivaro {

namespace {

constexpr std::string_view JpegSignature = "\xFF\xD8\xFF";
constexpr std::string_view PngSignature = "\x89PNG\r\n\x1a\n";

// Reads the JPEG or PNG again whenever it is drawn, from the document's copy of its file (held
// open while the process has room, opened again when it is read otherwise).
class PhotoFileDecoder final : public PixelDecoder {
public:
    PhotoFileDecoder(const CopiedFile& copied, PictureEncoding encoding)
        : copy_(copied.copy), file_(copied.copy->path(), copied.stamp, copied.identity), encoding_(encoding)
    {
    }

    std::optional<ScaledPixels> decode(int width, int height) const override
    {
        const std::optional<std::string> file = bytes();
        if (!file) {
            return std::nullopt;
        }
        return encoding_ == PictureEncoding::Png ? decode_png_at_least(*file, width, height)
                                                 : decode_jpeg_at_least(*file, width, height);
    }

    std::optional<std::string> bytes() const override { return file_.read(); }

private:
    std::shared_ptr<const DocumentCopy> copy_;
    HeldFile file_;
    PictureEncoding encoding_;
};

// A picture file decoded on demand: its encoding and the size of its picture.
struct PhotoKind {
    PictureEncoding encoding = PictureEncoding::None;
    int width = 0;
    int height = 0;
};

// What the file's bytes are, when they are a picture decoded on demand: a JPEG drawn as it is
// stored, or a PNG whose rows come one after another (an interlaced one's passes each span the
// whole picture, so it is decoded whole).
std::optional<PhotoKind> photo_kind(std::string_view bytes)
{
    if (bytes.starts_with(JpegSignature)) {
        if (const std::optional<JpegSize> size = upright_embeddable_jpeg(bytes)) {
            return PhotoKind{PictureEncoding::Jpeg, size->width, size->height};
        }
    } else if (bytes.starts_with(PngSignature)) {
        if (const std::optional<PngHeader> header = read_png_header(bytes); header && !header->interlaced) {
            return PhotoKind{PictureEncoding::Png, header->width, header->height};
        }
    }
    return std::nullopt;
}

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
    const std::optional<std::string> bytes = HeldFile(copied.copy->path(), copied.stamp, copied.identity).read();
    if (!bytes) {
        return std::nullopt;
    }
    const std::optional<PhotoKind> kind = photo_kind(*bytes);
    if (!kind || kind->width > MaxPictureSide || kind->height > MaxPictureSide ||
        static_cast<long long>(kind->width) * kind->height > MaxPicturePixels) {
        return std::nullopt;
    }
    PictureOnDemand picture;
    picture.width = kind->width;
    picture.height = kind->height;
    picture.source.encoding = kind->encoding;
    picture.source.identity = copied.identity;
    picture.source.copy = copied.copy;
    picture.decoder = std::make_shared<PhotoFileDecoder>(copied, kind->encoding);
    return picture;
}

std::shared_ptr<const PixelDecoder> with_effect(std::shared_ptr<const PixelDecoder> base, EffectChoice effect)
{
    return std::make_shared<EffectDecoder>(std::move(base), effect);
}

}  // namespace tivaro
