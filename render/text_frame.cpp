// Seam: the text of shapes comes with the text drawing. Until then shapes draw without it.
#include "render/text_frame.h"

namespace tivaro {

void draw_text_frame(cairo_t*, int, int, int, int) {}

}  // namespace tivaro
