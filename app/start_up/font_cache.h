#pragma once
// The start-up's warm-up of the font cache, so that the first text the user draws does not wait
// for the fonts to load.

namespace tivaro {

// Draws a word in white on the (white) page image: no visible trace. Nothing when there is no
// page image or no drawing context can be made on it.
void warm_up_font_cache();

}  // namespace tivaro
