// Picture files as the picture loader reads them (PNG, JPEG, GIF, BMP and TIFF through
// gdk-pixbuf, ILBM through our decoder), photographs (JPEGs, and PNGs read row by row) as they
// are kept as their files and decoded at a reduced size, and the attribute panel's effects on
// what was read.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/support/fuzz_files.h"
#include "platform/sys/picture.h"
#include "platform/sys/picture_on_demand.h"

using namespace tivaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::MemoryFile file;
    const std::string path = file.write(fuzz::as_text(data, size));
    // Kept as the program keeps a placed photograph: its own copy, decoded on demand.
    std::string why;
    const std::optional<CopiedFile> copied = copy_for_document(path, why);
    if (const std::optional<PictureOnDemand> photo = copied ? open_on_demand(*copied) : std::nullopt) {
        fuzz::expect(photo->width > 0 && photo->height > 0, "a photograph kept as its file has a size");
        // The sizes a page draws a photograph at: a speck, and a fifth of it each way.
        const int sizes[][2] = {{1, 1}, {std::max(1, photo->width / 5), std::max(1, photo->height / 5)}};
        for (const auto& [width, height] : sizes) {
            const std::optional<ScaledPixels> copy = photo->decoder->decode(width, height);
            fuzz::expect(!copy || (copy->width >= width && copy->height >= height &&
                                   copy->pixels.size() ==
                                       static_cast<std::size_t>(copy->width) * static_cast<std::size_t>(copy->height)),
                         "a decoded copy has width x height pixels, at least those asked for");
            fuzz::expect(!copy || (copy->width <= photo->width && copy->height <= photo->height),
                         "a decoded copy is no larger than the photograph");
        }
    }
    PictureFile picture = read_picture_file(path);
    if (picture.outcome != PictureOutcome::Loaded) {
        fuzz::expect(!picture.message.empty(), "a picture that cannot be loaded is refused with a reason");
        return 0;
    }
    fuzz::expect(picture.width > 0 && picture.height > 0 &&
                     picture.pixels.size() ==
                         static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height),
                 "a loaded picture has width x height pixels");
    const int value = size > 0 ? data[0] : 0;
    for (const PictureEffect effect : {PictureEffect::Brighten, PictureEffect::Darken, PictureEffect::Negative}) {
        apply_picture_effect(picture.pixels, effect, value);
    }
    return 0;
}
