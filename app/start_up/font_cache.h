#pragma once
// The start-up's warm-up of the font cache, so that the first text the user draws does not wait
// for the fonts to load.

#include "render/page_image.h"

namespace tivaro {

// Draws a word in white on the (white) page image: no visible trace. Nothing when the image has
// no surface yet or no drawing context can be made on it.
void warm_up_font_cache(const PageImage& image);

}  // namespace tivaro
