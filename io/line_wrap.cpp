#include "io/line_wrap.h"

#include <limits>

#include "render/text_style.h"

namespace tivaro {

LineMeasure::LineMeasure(const ObjectRecord& record)
    : record_(record), surface_(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1)), cr_(cairo_create(surface_.get())),
      area_(std::make_unique<TextWorkArea>())
{
    set_record_font(cr_.get(), record);
    cairo_font_extents(cr_.get(), &font_);
    cairo_save(cr_.get());
    cairo_font_options_t* unhinted = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(unhinted, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr_.get(), unhinted);
    cairo_font_extents(cr_.get(), &design_);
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
    std::size_t low = 1;
    std::size_t high = word.size();
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (measure.width(word.substr(0, middle)) <= room) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return low;
}

void wrap_line(std::string_view line, double first_room, double room, LineMeasure& measure,
               std::vector<std::string>& lines)
{
    const std::size_t first_line = lines.size();
    const auto room_now = [&] { return lines.size() == first_line ? first_room : room; };
    if (measure.width(line) <= room_now()) {
        lines.emplace_back(line);
        return;
    }
    std::string current;
    std::size_t i = 0;
    while (i < line.size()) {
        std::size_t j = line.find(' ', i);
        if (j == std::string_view::npos) {
            j = line.size();
        }
        const std::string_view word = line.substr(i, j - i);
        const std::string candidate = current.empty() ? std::string(word) : current + ' ' + std::string(word);
        if (measure.width(candidate) <= room_now()) {
            current = candidate;
            i = j + 1;
        } else if (!current.empty()) {
            lines.push_back(std::move(current));
            current.clear();
        } else {
            // The longest start of the word that fits, one character at least.
            const std::size_t low = longest_fitting_start(word, room_now(), measure);
            lines.emplace_back(word.substr(0, low));
            i += low;
        }
    }
    if (!current.empty()) {
        lines.push_back(std::move(current));
    }
}

}  // namespace tivaro
