#include "core/charset.h"

#include <cstdint>

namespace tivaro {

std::string to_utf8(std::string_view latin1)
{
    std::string out;
    out.reserve(latin1.size() + latin1.size() / 4);
    for (char ch : latin1) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

namespace {

// Length of the well-formed UTF-8 sequence at text[i] and its code point, or 0 when none starts there.
std::size_t decode_utf8(std::string_view text, std::size_t i, std::uint32_t& code)
{
    const auto b0 = static_cast<unsigned char>(text[i]);
    std::size_t len = 0;
    if (b0 < 0x80) {
        code = b0;
        return 1;
    }
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        code = b0 & 0x1Fu;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        code = b0 & 0x0Fu;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        code = b0 & 0x07u;
    } else {
        return 0;
    }
    if (i + len > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (b & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not well-formed.
    static constexpr std::uint32_t min_for_len[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < min_for_len[len] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return len;
}

}  // namespace

std::string utf8_to_latin1(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        std::uint32_t code = 0;
        const std::size_t len = decode_utf8(utf8, i, code);
        if (len == 0) {
            out.push_back(utf8[i]);
            ++i;
            continue;
        }
        out.push_back(code <= 0xFF ? static_cast<char>(code) : '?');
        i += len;
    }
    return out;
}

bool is_valid_utf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        std::uint32_t code = 0;
        const std::size_t len = decode_utf8(text, i, code);
        if (len == 0) {
            return false;
        }
        i += len;
    }
    return true;
}

std::string text_file_to_latin1(std::string_view bytes)
{
    return is_valid_utf8(bytes) ? utf8_to_latin1(bytes) : std::string(bytes);
}

}  // namespace tivaro
