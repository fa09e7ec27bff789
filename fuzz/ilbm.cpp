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
    const IlbmPicture picture = decode_ilbm(bytes);
    if (picture.ok) {
        fuzz::expect(picture.width > 0 && picture.height > 0 &&
                         picture.pixels.size() == static_cast<std::size_t>(picture.width) *
                                                      static_cast<std::size_t>(picture.height),
                     "a decoded picture has width x height pixels");
    } else {
        fuzz::expect(!picture.error.empty(), "a picture that cannot be decoded is refused with a reason");
    }
    return 0;
}
