#pragma once
// Lengths between the document unit ("cm", "inch", "pt") and points (1/72 inch). The precision
// steps are part of what users see: typed values and the object list round-trip through them.

#include <string_view>

namespace tivaro {

float unit_to_points(std::string_view unit, float value);
float points_to_unit(std::string_view unit, float value);

}  // namespace tivaro
