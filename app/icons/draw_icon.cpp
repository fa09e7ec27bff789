/*
 * Sends a slot to its drawing by range: below 28 tools, below 45 page sizes, then custom shapes up
 * to FirstLineSampleIcon, then line samples.
 */
#include "app/icons/icon_drawings.h"
#include "app/start_up/icon_paths.h"

namespace tivaro::icons {

void draw_icon(cairo_t* cr, int slot)
{
    // The save and restore keep any drawing's context state from reaching the next one.
    cairo_save(cr);
    if (slot < 28) {
        draw_tool_icon(cr, slot);
    } else if (slot < 45) {
        draw_page_size_icon(cr, slot);
    } else if (slot < FirstLineSampleIcon) {
        draw_custom_shape_icon(cr, slot);
    } else {
        draw_line_sample_icon(cr, slot);
    }
    cairo_restore(cr);
}

}  // namespace tivaro::icons
