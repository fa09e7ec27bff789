#pragma once
// Custom shapes of an OpenOffice Draw document ("draw:custom-shape"): the attributes of their
// geometry, and the record kind that draws each (a rectangle, circle or ellipse, one of the
// program's custom shapes, a polyline of its outline, or its box).

#include <string_view>

#include "io/odg_geometry.h"
#include "io/odg_state.h"

namespace tivaro {

// An attribute of a custom shape's geometry (key as the element's text cut at quotes has it,
// "draw:type=" ...), with its value; nothing for any other attribute.
void read_geometry_attribute(std::string_view key, std::string_view value, EnhancedGeometry& geometry);

// The custom shape record, its box in extent_x and extent_y, made the record kind that draws it:
// a rectangle, rounded rectangle, ellipse or circle; one of the program's custom shapes where it
// draws the preset; else a closed polyline of its outline where that is made of straight steps;
// else its bounding rectangle.
void finish_odg_custom_shape(OdgImport& odg, ObjectRecord& record, const EnhancedGeometry& geometry);

}  // namespace tivaro
