#pragma once
// Decimal numbers in files and typed gadgets, independent of the user's locale: written with "."
// as the decimal separator, read with "." or ",".

#include <cstddef>
#include <string>
#include <string_view>

namespace tivaro {

// The number as "%g" writes it in the C locale: `significant` digits, exponent form below 1e-4
// and from 10^significant on, trailing zeros dropped (12.5, 595, 1.23457e+06, 1e-05).
std::string number_to_text(double value, int significant = 6);

// Reads a number at the start of text as "%g" would, after optional white space: a sign, digits
// with "." or "," as the decimal separator, an optional exponent. Returns the count of characters
// used, or 0 (value unchanged) when no finite number starts there.
std::size_t scan_number(std::string_view text, double& value);

// True when the whole text (white space around it allowed) is one number.
bool text_to_number(std::string_view text, double& value);

}  // namespace tivaro
