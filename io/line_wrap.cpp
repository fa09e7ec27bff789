#include "io/line_wrap.h"

#include <limits>

#include "render/text_style.h"

namespace tivaro {

namespace {

// How many bytes of the part of a line that starts at begin and runs for length fit in room (one
// at least): where a word wider than a line is broken.
std::size_t fitting_length(std::size_t begin, std::size_t length, double room, const SpanWidth& width)
{
    std::size_t low = 1;
    std::size_t high = length;
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (width(begin, begin + middle) <= room) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return low;
}

// The extents of the context's font, taken through the renderer's check that the font can be
// sized on the target (the font back end fails past that, and loses memory doing so); none where
// it cannot.
cairo_font_extents_t font_extents_of(cairo_t* cr)
{
    cairo_font_extents_t extents{};
    if (cairo_scaled_font_t* font = context_scaled_font(cr)) {
        cairo_scaled_font_extents(font, &extents);
        cairo_scaled_font_destroy(font);
    }
    return extents;
}

}  // namespace

LineMeasure::LineMeasure(const ObjectRecord& record, Metrics metrics)
    : record_(record), surface_(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1)), cr_(cairo_create(surface_.get())),
      area_(std::make_unique<TextWorkArea>())
{
    if (metrics == Metrics::Unhinted) {
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_set_font_options(cr_.get(), options);
        cairo_font_options_destroy(options);
    }
    set_record_font(cr_.get(), record);
    font_ = font_extents_of(cr_.get());
    cairo_save(cr_.get());
    cairo_font_options_t* unhinted = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(unhinted, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr_.get(), unhinted);
    design_ = font_extents_of(cr_.get());
    cairo_font_options_destroy(unhinted);
    cairo_restore(cr_.get());
}

double LineMeasure::width(std::string_view line)
{
    if (line.size() > TextLineMax) {
        return std::numeric_limits<double>::infinity();
    }
    prepare_text_line(*area_, line, record_.quote_style, record_.bullet_style, 0);
    if (!measure_text_line(cr_.get(), *area_)) {
        return std::numeric_limits<double>::infinity();
    }
    return area_->TextExtents.x_advance;
}

std::size_t longest_fitting_start(std::string_view word, double room, LineMeasure& measure)
{
    return fitting_length(0, word.size(), room, [&](std::size_t begin, std::size_t end) {
        return measure.width(word.substr(begin, end - begin));
    });
}

std::vector<std::pair<std::size_t, std::size_t>> wrap_spans(std::string_view line, double first_room, double room,
                                                            const SpanWidth& width)
{
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    const auto room_now = [&] { return spans.empty() ? first_room : room; };
    if (width(0, line.size()) <= room_now()) {
        spans.emplace_back(0, line.size());
        return spans;
    }
    // The line being made runs from start to end (start == npos: none yet).
    std::size_t start = std::string_view::npos;
    std::size_t end = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        std::size_t j = line.find(' ', i);
        if (j == std::string_view::npos) {
            j = line.size();
        }
        const std::size_t from = start == std::string_view::npos ? i : start;
        if (width(from, j) <= room_now()) {
            start = from;
            end = j;
            i = j + 1;
        } else if (start != std::string_view::npos) {
            spans.emplace_back(start, end);
            start = std::string_view::npos;
        } else {
            const std::size_t low = fitting_length(i, j - i, room_now(), width);
            spans.emplace_back(i, i + low);
            i += low;
        }
    }
    if (start != std::string_view::npos) {
        spans.emplace_back(start, end);
    }
    return spans;
}

void wrap_line(std::string_view line, double first_room, double room, LineMeasure& measure,
               std::vector<std::string>& lines)
{
    const auto width = [&](std::size_t begin, std::size_t end) {
        return measure.width(line.substr(begin, end - begin));
    };
    for (const auto& [begin, end] : wrap_spans(line, first_room, room, width)) {
        lines.emplace_back(line.substr(begin, end - begin));
    }
}

}  // namespace tivaro
