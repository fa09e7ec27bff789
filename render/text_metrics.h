#pragma once
// Text stands on screen where the files put it: every context that sets text (the page image,
// its region renders, the files, the import's measures) lays it out with the font's own advances.
// The screen may still hint the outlines of its glyphs for sharpness, but not where they stand:
// advances rounded to whole pixels would move each run of a line by the rounding of the runs
// before it.

#include <cairo.h>

namespace tivaro {

// Sets the context's font options to unhinted metrics, keeping the rest of its options.
void use_file_metrics(cairo_t* cr);

// Sets them to metrics rounded to whole pixels: for marks of the screen alone (the rulers'
// labels), which no file shows, so that a label drawn again in a part of the page lands on the
// same pixels as when the whole page was drawn.
void use_pixel_metrics(cairo_t* cr);

}  // namespace tivaro
