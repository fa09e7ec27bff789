#pragma once
// Whole numbers from the floats of the records, for pixel boxes and slider values.

#include <climits>
#include <cmath>

namespace tivaro {

// v cut toward zero; values beyond the int range give its ends, a value that is not a number
// gives 0 (the conversion itself would be undefined for them).
inline int truncate_to_int(float v)
{
    if (std::isnan(v)) {
        return 0;
    }
    if (v >= 2147483520.0f) {  // the largest float below 2^31
        return INT_MAX;
    }
    if (v <= -2147483648.0f) {
        return INT_MIN;
    }
    return static_cast<int>(v);
}

}  // namespace tivaro
