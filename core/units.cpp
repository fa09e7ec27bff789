/*
 * Converts lengths between a document unit and points, picking the unit by substring ("cm" tested
 * before "inch"); any other unit returns the value unchanged.
 */
#include "core/units.h"

namespace tivaro {

float unit_to_points(std::string_view unit, float value)
{
    if (unit.find("cm") != std::string_view::npos) {
        // Divided in double: 2.54 cm gives 72 points.
        return static_cast<float>(static_cast<double>(value) / 2.54 * 72.0);
    }
    if (unit.find("inch") != std::string_view::npos) {
        return value * 72.0f;
    }
    return value;
}

float points_to_unit(std::string_view unit, float value)
{
    if (unit.find("cm") != std::string_view::npos) {
        const float inches = value / 72.0f;
        return static_cast<float>(static_cast<double>(inches) * 2.54);
    }
    if (unit.find("inch") != std::string_view::npos) {
        return value / 72.0f;
    }
    return value;
}

}  // namespace tivaro
