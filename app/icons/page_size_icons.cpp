/*
 * Draws the page-size icons for slots 28 to 44. Each slot becomes an index into a table of labels
 * and sheet shapes, and the shape picks an upright sheet, a lying sheet or a screen on a stand,
 * each with its label centred on it.
 */
#include <array>

#include "app/icons/icon_drawings.h"
#include "app/icons/icon_style.h"

namespace tivaro::icons {

namespace {

// Subtracted from the slot to index the table, so slot 31 gives index 3, the upright A4.
constexpr int FirstPageSizeSlot = 28;

enum class Sheet { Upright, Lying, Screen };

struct PageSizeSample {
    const char* label;
    Sheet sheet;
};

// Slots 28 to 44.
constexpr std::array<PageSizeSample, 17> PageSizeSamples = {{
    {"A1", Sheet::Upright},
    {"A2", Sheet::Upright},
    {"A3", Sheet::Upright},
    {"A4", Sheet::Upright},
    {"A5", Sheet::Upright},
    {"A6", Sheet::Upright},
    {"A1", Sheet::Lying},
    {"A2", Sheet::Lying},
    {"A3", Sheet::Lying},
    {"A4", Sheet::Lying},
    {"A5", Sheet::Lying},
    {"A6", Sheet::Lying},
    {"320", Sheet::Screen},
    {"640", Sheet::Screen},
    {"800", Sheet::Screen},
    {"1024", Sheet::Screen},
    {"1280", Sheet::Screen},
}};

void draw_screen(cairo_t* cr, const char* label)
{
    // Stand first, so the screen's frame covers its top.
    cairo_rectangle(cr, 14.0, 22.0, 4.0, 5.0);
    cairo_rectangle(cr, 9.0, 27.0, 14.0, 2.5);
    set_tint(cr, Ink);
    cairo_fill(cr);
    cairo_rectangle(cr, 1.75, 4.75, 28.5, 18.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fill_and_outline(cr, AccentLight, Ink, 2.0);
    centred_label(cr, label, 16.0, 14.0, 8.5, Ink);
}

}  // namespace

void draw_page_size_icon(cairo_t* cr, int slot)
{
    const int index = slot - FirstPageSizeSlot;
    // Slots below 28 or above 44 draw nothing.
    if (index < 0 || index >= static_cast<int>(PageSizeSamples.size())) {
        return;
    }
    const PageSizeSample& sample = PageSizeSamples[static_cast<std::size_t>(index)];
    switch (sample.sheet) {
    case Sheet::Upright:
        paper_sheet(cr, 6.75, 1.75, 18.5, 28.5);
        centred_label(cr, sample.label, 16.0, 18.0, 10.0, Ink);
        break;
    case Sheet::Lying:
        // The upright sheet with its width and height swapped.
        paper_sheet(cr, 1.75, 6.75, 28.5, 18.5);
        centred_label(cr, sample.label, 15.0, 17.5, 10.0, Ink);
        break;
    case Sheet::Screen: draw_screen(cr, sample.label); break;
    }
}

}  // namespace tivaro::icons
