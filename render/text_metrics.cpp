/*
 * Turns hinted font metrics off or on for one context, through one helper that edits a copy of the
 * context's own font options.
 */
#include "render/text_metrics.h"

#include <memory>

namespace tivaro {

namespace {

void set_hint_metrics(cairo_t* cr, cairo_hint_metrics_t metrics)
{
    const std::unique_ptr<cairo_font_options_t, decltype(&cairo_font_options_destroy)> options(
        cairo_font_options_create(), cairo_font_options_destroy);
    // Starting from the context's current options keeps every other setting it had unchanged.
    cairo_get_font_options(cr, options.get());
    cairo_font_options_set_hint_metrics(options.get(), metrics);
    cairo_set_font_options(cr, options.get());
}

}  // namespace

void use_file_metrics(cairo_t* cr)
{
    set_hint_metrics(cr, CAIRO_HINT_METRICS_OFF);
}

void use_pixel_metrics(cairo_t* cr)
{
    set_hint_metrics(cr, CAIRO_HINT_METRICS_ON);
}

}  // namespace tivaro
