#pragma once
// Breaking imported text into lines at a width, measured as the page draws it: each line
// prepared (bullets, quotes) and set in the record's font by the renderer's own text routines, so
// that a line found to fit is drawn within its room.

#include <cairo.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/object_record.h"
#include "core/text_lines.h"
#include "render/cairo_holders.h"

namespace tivaro {

// Measures lines of one record's text as its kind draws them, in the record's font.
class LineMeasure {
public:
    // Unhinted: as the page and the files set them (render/text_metrics.h), which places pieces
    // of one line side by side exactly. Hinted: with the advances rounded to whole points, a
    // little wider at small sizes: the OpenOffice Draw import breaks its lines where LibreOffice
    // does with these.
    enum class Metrics { Hinted, Unhinted };
    explicit LineMeasure(const ObjectRecord& record, Metrics metrics = Metrics::Hinted);

    // The advance of the line; infinite for a line that is never drawn whole.
    double width(std::string_view line);

    const cairo_font_extents_t& font() const { return font_; }
    // The font's extents as its design gives them, not rounded to whole pixels: what LibreOffice
    // sets lines by.
    const cairo_font_extents_t& design() const { return design_; }

private:
    const ObjectRecord& record_;
    SurfaceHolder surface_;
    ContextHolder cr_;
    std::unique_ptr<TextWorkArea> area_;
    cairo_font_extents_t font_{};
    cairo_font_extents_t design_{};
};

// How many bytes from the start of word fit in room (one at least): where a word wider than a
// line is broken.
std::size_t longest_fitting_start(std::string_view word, double room, LineMeasure& measure);

// The width of the part [begin, end) of a line.
using SpanWidth = std::function<double(std::size_t begin, std::size_t end)>;

// Where LibreOffice breaks a line: the parts [begin, end) of it that make its lines, broken
// between words, and inside a word only where the word alone is wider than the room. The first
// line made has first_room, every later one room.
std::vector<std::pair<std::size_t, std::size_t>> wrap_spans(std::string_view line, double first_room, double room,
                                                            const SpanWidth& width);

// Appends the lines of line broken where LibreOffice breaks it: between words, and inside a word
// only where the word alone is wider than the room. The first line made has first_room, every
// later one room (a paragraph's first line may be indented otherwise).
void wrap_line(std::string_view line, double first_room, double room, LineMeasure& measure,
               std::vector<std::string>& lines);

inline void wrap_line(std::string_view line, double room, LineMeasure& measure, std::vector<std::string>& lines)
{
    wrap_line(line, room, room, measure, lines);
}

}  // namespace tivaro
