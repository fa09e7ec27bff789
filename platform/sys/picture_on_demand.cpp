#include "platform/sys/picture_on_demand.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <utility>

#include "platform/sys/file_descriptor.h"
#include "platform/sys/jpeg_decode.h"
#include "platform/sys/jpeg_header.h"
#include "platform/sys/picture.h"
#include "platform/sys/png_decode.h"

namespace tivaro {

namespace {

constexpr std::string_view JpegSignature = "\xFF\xD8\xFF";
constexpr std::string_view PngSignature = "\x89PNG\r\n\x1a\n";

// How many photographs the process keeps open at most. Each holds a file descriptor, of which a
// process has 1024 by default, and the toolkit, the fonts and the tools need theirs: past this,
// a photograph is decoded whole, as any other picture.
constexpr int MaxOpenPhotographs = 512;
std::atomic<int> open_photographs{0};

// The whole file open at fd, read from its start; none when it cannot be read.
std::optional<std::string> read_descriptor(int fd, long long size)
{
    if (size < 0) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return std::nullopt;
        }
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

// Reads the JPEG or PNG again whenever it is drawn, from the file it was read from, held open: a
// project's folder renamed or a file replaced by another under its name (a new file) leaves the
// picture as it was. A file written over in place gives no picture if its bytes changed, rather
// than another one.
class PhotoFileDecoder final : public PixelDecoder {
public:
    // Takes over the open descriptor fd.
    PhotoFileDecoder(int fd, IdentifiedFile identified, PictureEncoding encoding)
        : file_(fd), identified_(std::move(identified)), encoding_(encoding)
    {
        ++open_photographs;
    }
    ~PhotoFileDecoder() override { --open_photographs; }
    PhotoFileDecoder(const PhotoFileDecoder&) = delete;
    PhotoFileDecoder& operator=(const PhotoFileDecoder&) = delete;

    std::optional<ScaledPixels> decode(int width, int height) const override
    {
        const std::optional<std::string> file = bytes();
        if (!file) {
            return std::nullopt;
        }
        return encoding_ == PictureEncoding::Png ? decode_png_at_least(*file, width, height)
                                                 : decode_jpeg_at_least(*file, width, height);
    }

    std::optional<std::string> bytes() const override
    {
        const std::optional<FileStamp> stamp = descriptor_stamp(file_.get());
        if (!stamp) {
            return std::nullopt;
        }
        std::optional<std::string> bytes = read_descriptor(file_.get(), stamp->size);
        if (!bytes) {
            return std::nullopt;
        }
        // A file touched since is still the picture when its bytes are.
        if ((*stamp != identified_.stamp || descriptor_stamp(file_.get()) != stamp) &&
            bytes_identity(*bytes) != identified_.identity) {
            return std::nullopt;
        }
        return bytes;
    }

private:
    FileDescriptor file_;
    IdentifiedFile identified_;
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

std::optional<PictureOnDemand> open_on_demand(const std::string& path, const std::optional<IdentifiedFile>& known)
{
    if (open_photographs.load() >= MaxOpenPhotographs) {
        return std::nullopt;
    }
    // Held open for as long as the picture lives (never handed to a program started meanwhile).
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        return std::nullopt;
    }
    const std::optional<FileStamp> stamp = descriptor_stamp(file.get());
    if (!stamp) {
        return std::nullopt;
    }
    const std::optional<std::string> bytes = read_descriptor(file.get(), stamp->size);
    if (!bytes || descriptor_stamp(file.get()) != stamp) {
        return std::nullopt;
    }
    const std::optional<PhotoKind> size = photo_kind(*bytes);
    if (!size || size->width > MaxPictureSide || size->height > MaxPictureSide ||
        static_cast<long long>(size->width) * size->height > MaxPicturePixels) {
        return std::nullopt;
    }
    IdentifiedFile identified{*stamp, known && known->stamp == *stamp ? known->identity : bytes_identity(*bytes)};
    PictureOnDemand picture;
    picture.width = size->width;
    picture.height = size->height;
    picture.source.encoding = size->encoding;
    picture.source.identity = identified.identity;
    picture.decoder = std::make_shared<PhotoFileDecoder>(file.release(), std::move(identified), size->encoding);
    return picture;
}

std::shared_ptr<const PixelDecoder> with_effect(std::shared_ptr<const PixelDecoder> base, EffectChoice effect)
{
    return std::make_shared<EffectDecoder>(std::move(base), effect);
}

}  // namespace tivaro
