// Picture files as the picture loader reads them (PNG, JPEG, GIF, BMP and TIFF through
// gdk-pixbuf, ILBM through our decoder), and the attribute panel's effects on what was read.

#include <cstddef>
#include <cstdint>

#include "fuzz/support/fuzz_files.h"
#include "platform/sys/picture.h"

using namespace tivaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::MemoryFile file;
    PictureFile picture = read_picture_file(file.write(fuzz::as_text(data, size)));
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
