#pragma once
// Numbers typed into gadgets: the number at the start of the text, with "." or "," as the
// decimal separator; what follows it (a unit typed along, say) is ignored.

#include <optional>
#include <string_view>

namespace tivaro {

// None when the text does not begin with a number. A number beyond +-FarValue
// (core/value_ranges.h) is taken as that bound: no gadget's field goes so far, and within it
// every conversion of the callers is defined.
std::optional<double> typed_number(std::string_view text);

}  // namespace tivaro
