/*
 * Clamps an outside number into plus or minus FarValue; NaN becomes 0.
 */
#include "core/value_ranges.h"

#include <algorithm>
#include <cmath>

namespace tivaro {

double within_far(double value)
{
    return std::isnan(value) ? 0.0 : std::clamp(value, -FarValue, FarValue);
}

}  // namespace tivaro
