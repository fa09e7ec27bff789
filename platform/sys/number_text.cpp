/*
 * Writes numbers with std::to_chars and reads them with std::from_chars, and neither of these
 * looks at the locale. scan_number copies only the characters it accepts (white space skipped,
 * sign, digits, "." or "," separator, exponent) into a plain string for from_chars and returns how
 * far it got. text_to_number calls it and then requires that nothing but white space follows.
 */
#include "platform/sys/number_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace tivaro {

namespace {

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

std::string number_to_text(double value, int significant)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, significant);
    // The end pointer of the result bounds the text; to_chars writes no terminating zero.
    return std::string(buffer, result.ptr);
}

std::size_t scan_number(std::string_view text, double& value)
{
    std::size_t i = 0;
    while (i < text.size() && is_space(text[i])) {
        ++i;
    }
    // The number in the form from_chars reads: no "+", "." as the separator.
    std::string plain;
    // A "+" is consumed but not copied, because from_chars rejects a leading plus.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') {
            plain.push_back('-');
        }
        ++i;
    }
    std::size_t digits = 0;
    while (i < text.size() && is_digit(text[i])) {
        plain.push_back(text[i++]);
        ++digits;
    }
    // A separator counts only with digits on at least one side of it: "5." and ",5" are numbers. A
    // lone "." is left unread, so with no digits the result is 0.
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        std::size_t j = i + 1;
        std::size_t fraction = 0;
        while (j < text.size() && is_digit(text[j])) {
            ++j;
            ++fraction;
        }
        if (digits + fraction > 0) {
            plain.push_back('.');
            plain.append(text.substr(i + 1, fraction));
            digits += fraction;
            i = j;
        }
    }
    if (digits == 0) {
        return 0;
    }
    // An exponent is taken only when it has at least one digit: "2e" or "2e+" reads as 2, and the
    // count stops before the "e".
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            exponent.push_back(text[j++]);
        }
        const std::size_t start = j;
        while (j < text.size() && is_digit(text[j])) {
            ++j;
        }
        if (j > start) {
            exponent.append(text.substr(start, j - start));
            plain.append(exponent);
            i = j;
        }
    }
    double parsed = 0.0;
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), parsed);
    // An overflow such as "1e999" makes from_chars report result_out_of_range, so it is refused
    // like an infinity and value stays untouched.
    if (result.ec != std::errc() || !std::isfinite(parsed)) {
        return 0;
    }
    value = parsed;
    return i;
}

bool text_to_number(std::string_view text, double& value)
{
    double parsed = 0.0;
    std::size_t used = scan_number(text, parsed);
    if (used == 0) {
        return false;
    }
    // Trailing white space is skipped, so " 3,5 " is accepted while "3,5x" is not.
    while (used < text.size() && is_space(text[used])) {
        ++used;
    }
    if (used != text.size()) {
        return false;
    }
    value = parsed;
    return true;
}

}  // namespace tivaro
