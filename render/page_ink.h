#pragma once
// What a region render learns of the page image: where the drawing of each record of one page
// lies, as of the last render, and what the page looked like then; with it the scratch image
// that region renders draw into. It belongs to the page image it describes.

#include <cairo.h>

#include <vector>

#include "render/cairo_holders.h"

namespace tivaro {

using PixelBox = cairo_rectangle_int_t;

// The ruler marks lie in the two rulers: along the top ruler and down the left one.
struct RulerMarks {
    PixelBox top{};
    PixelBox left{};
};

struct PageInk {
    bool known = false;
    int page = 0;
    int selected = 0;
    int mouse_action_mode = 0;
    int hide_ruler = 0;
    int object_count = 0;
    int width = 0;
    int height = 0;
    std::vector<PixelBox> records;  // by record index; empty for records not drawn
    RulerMarks ruler_marks;
    // An image of the page's size: a region render draws the records that reach into its
    // region here, whole and unclipped, and copies the region alone into the page image.
    SurfaceHolder scratch;
};

}  // namespace tivaro
