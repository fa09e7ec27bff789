#pragma once
// The one checked way to write text into a fixed-size record field: nothing is ever written past
// the field. Whether over-long text is refused or cut is the caller's rule for that field.

#include <cstddef>
#include <cstring>
#include <string_view>

namespace tivaro {

enum class TextFit {
    Refuse,  // over-long text leaves the field as it was and reports false
    Cut,     // over-long text is cut to the field's size and reports false
};

// Copies text into a field of n bytes (at most n - 1 characters and the terminator).
// Returns true when the whole text fitted.
bool copy_text_field(char* field, std::size_t n, std::string_view text, TextFit fit);

template <std::size_t N>
bool set_text(char (&field)[N], std::string_view text, TextFit fit = TextFit::Refuse)
{
    return copy_text_field(field, N, text, fit);
}

template <std::size_t N>
std::string_view text_of(const char (&field)[N])
{
    return std::string_view(field, ::strnlen(field, N));
}

}  // namespace tivaro
