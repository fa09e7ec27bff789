#include "core/text_field.h"

#include <algorithm>

namespace tivaro {

bool copy_text_field(char* field, std::size_t n, std::string_view text, TextFit fit)
{
    if (n == 0) {
        return text.empty();
    }
    const bool fits = text.size() < n;
    if (!fits && fit == TextFit::Refuse) {
        return false;
    }
    const std::size_t count = std::min(text.size(), n - 1);
    // An empty view may have no data at all, and memcpy must never be given a null pointer.
    if (count > 0) {
        std::memcpy(field, text.data(), count);
    }
    field[count] = '\0';
    return fits;
}

}  // namespace tivaro
