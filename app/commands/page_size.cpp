/*
 * Turns the "Size" window's texts into the document's page size in points. page_side_points picks
 * the unit by looking for "cm" or "inch" anywhere in the text, and otherwise reads whole points.
 * Numbers too large become plus or minus infinity, so the later validity check refuses them
 * instead of letting them wrap. apply_page_size checks both sides before changing anything, then
 * writes the width, height and landscape flag and fits the canvas to the zoom in force.
 */
#include "app/commands/page_size.h"
#include "app/commands/error_requester.h"
#include "app/commands/zoom.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "app/windows/gadgets.h"
#include "canvas/canvas.h"
#include "core/document.h"
#include "core/units.h"
#include "io/error_text.h"
#include "platform/sys/number_text.h"
#include "render/page_image.h"

namespace tivaro {

namespace {

constexpr double TooLarge = std::numeric_limits<double>::infinity();

std::optional<double> unit_side(std::string_view text, std::string_view unit)
{
    double value = 0.0;
    if (scan_number(text, value) == 0)
        return std::nullopt;
    // A value beyond float's range could not survive the cast to float for unit_to_points, so it
    // is turned into a signed infinity first.
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        return value < 0.0 ? -TooLarge : TooLarge;
    return std::trunc(static_cast<double>(unit_to_points(unit, static_cast<float>(value))));
}

// A whole number of points at the start of the text, after white space; digits after a
// decimal separator are not part of it.
std::optional<double> point_side(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    // from_chars does not accept a leading '+', so it is skipped here; "+20" reads as 20.
    if (at < text.size() && text[at] == '+')
        ++at;
    std::int64_t value = 0;
    const char* first = text.data() + at;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc::result_out_of_range)
        return (first < last && *first == '-') ? -TooLarge : TooLarge;
    // "abc" gives none; "12.7" gives 12, because parsing stops at the '.'.
    if (error != std::errc() || end == first)
        return std::nullopt;
    return static_cast<double>(value);
}

void refuse(const MainWindowGadgets& main, const std::string& width, const std::string& height)
{
    show_error(main, error_requester_text({"The page size \"" + width + "\" x \"" + height + "\" cannot be used.",
                                           "Each side must be a number above 0 of points, \"cm\" or \"inch\",",
                                           "at most 14400 points (200 inch). The page stays as it was."}));
}

}  // namespace

std::optional<double> page_side_points(std::string_view text)
{
    // "cm" is tested before "inch", so a text holding both is read as centimetres.
    if (text.find("cm") != std::string_view::npos)
        return unit_side(text, "cm");
    if (text.find("inch") != std::string_view::npos)
        return unit_side(text, "inch");
    return point_side(text);
}

int apply_page_size(const Gadgets& g, Document& doc, const EditorState& ed)
{
    // Without both gadgets the size is refused with no requester.
    if (!g.size.PageWidthString || !g.size.PageHeightString)
        return -1;
    const std::string width_text = g.size.PageWidthString->contents();
    const std::string height_text = g.size.PageHeightString->contents();
    const std::optional<double> width = page_side_points(width_text);
    const std::optional<double> height = page_side_points(height_text);
    // Either side being unreadable, or the pair failing the size check, refuses the whole size,
    // and the document keeps both of its old sides.
    if (!width || !height || !is_valid_page_size(*width, *height)) {
        refuse(g.main, width_text, height_text);
        return -1;
    }
    doc.PageWidth = *width;
    doc.PageHeight = *height;
    // A missing check mark gadget counts as portrait.
    doc.ObjectTable[0].landscape = (g.size.LandscapeCheckmark && g.size.LandscapeCheckmark->selected()) ? 1 : 0;
    // At the zoom in force: a canvas of the page's size at 100 % would show a zoomed page at the
    // wrong scale and put every click at the wrong page point.
    fit_canvas_at_zoom(g.main, ed);
    return 0;
}

}  // namespace tivaro
