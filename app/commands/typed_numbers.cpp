/*
 * Reads the leading number with scan_number, where 0 means none was found, then bounds it with
 * within_far.
 */
#include "app/commands/typed_numbers.h"

#include "core/value_ranges.h"
#include "platform/sys/number_text.h"

namespace tivaro {

std::optional<double> typed_number(std::string_view text)
{
    double value = 0.0;
    if (scan_number(text, value) == 0)
        return std::nullopt;
    return within_far(value);
}

}  // namespace tivaro
