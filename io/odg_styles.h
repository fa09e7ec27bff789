#pragma once
// The automatic styles of an OpenOffice Draw document applied to the object being imported
// (record ImportObjectIndex). Only what a style states itself is applied.

#include <string_view>

namespace tivaro {

// The graphic style named by a "draw:style-name": line, fill, gradient and vertical text
// alignment.
void apply_odg_graphic_style(std::string_view name);

// The paragraph style named by a "draw:text-style-name": text colour, font, size, alignment,
// weight, slant and underline.
void apply_odg_text_style(std::string_view name);

}  // namespace tivaro
