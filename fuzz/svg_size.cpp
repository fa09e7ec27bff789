// The size an SVG drawing gives itself, read from its root element.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "fuzz/support/fuzz_files.h"
#include "platform/sys/svg_size.h"

using namespace tivaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<SvgSize> own = svg_own_size(fuzz::as_text(data, size));
    if (own) {
        fuzz::expect(std::isfinite(own->width) && std::isfinite(own->height) && own->width > 0.0 && own->height > 0.0,
                     "a drawing's own size is positive and finite");
    }
    return 0;
}
