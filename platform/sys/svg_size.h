#pragma once
// The size an SVG drawing gives itself, read from the attributes of its root element as the SVG
// converter (rsvg-convert) takes them: its width and height with their units (a pixel being
// 1/96 inch), one of them with the other from the viewBox's proportions, or the viewBox alone
// where both are left out or given in percent. Nothing of the drawing is drawn or parsed beyond
// that element.

#include <optional>
#include <string_view>

namespace tivaro {

// A drawing's own width and height, in points.
struct SvgSize {
    double width = 0.0;
    double height = 0.0;
};

// The size the drawing's bytes give it; none when the root element gives no size (the converter
// then measures what is drawn), when it is given in a form not read here (entities, a compressed
// file) or when it is not positive and finite.
std::optional<SvgSize> svg_own_size(std::string_view svg);

}  // namespace tivaro
