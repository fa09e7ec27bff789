// Our decoder of IFF ILBM pictures, on bytes in memory.

#include <cstddef>
#include <cstdint>
#include <new>

#include "fuzz/support/fuzz_files.h"
#include "platform/sys/ilbm.h"

using namespace tivaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzz::as_text(data, size);
    if (!is_ilbm(bytes)) {
        return 0;
    }
    // The program's own limits, and nothing much beyond what the input itself can fill.
    const IlbmPicture picture = decode_ilbm(bytes, [](long long width, long long height) {
        return width > 32767 || height > 32767 || width * height > 100'000'000;
    });
    if (picture.ok) {
        fuzz::expect(picture.width > 0 && picture.height > 0 &&
                         picture.pixels.size() ==
                             static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height),
                     "a decoded picture has width x height pixels");
    } else if (picture.too_large) {
        fuzz::expect(picture.pixels.empty(), "a picture too large is refused before it is decoded");
    } else {
        fuzz::expect(!picture.error.empty(), "a picture that cannot be decoded is refused with a reason");
    }
    return 0;
}
