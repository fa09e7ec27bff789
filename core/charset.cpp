/*
 * Converts between document text, one byte per character, and UTF-8. document_character maps each
 * byte to a code point, bytes 0x80-0x9F through the table and all others to their own value, and
 * document_byte inverts that mapping. decode_utf8 reads one well-formed sequence and drives every
 * UTF-8 reader here, while append_utf8 writes one code point and serves to_utf8.
 */
#include "core/charset.h"

#include <cstdint>

namespace tivaro {

namespace {

// The characters of Windows-1252's bytes 0x80-0x9F. The five bytes it leaves unused keep the
// control character of their own number, so that every byte reads as something and comes back.
constexpr char32_t HighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

}  // namespace

char32_t document_character(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0x9F ? HighControls[byte - 0x80] : byte;
}

unsigned char document_byte(char32_t code)
{
    // Code points below 0x80 or from 0xA0 to 0xFF are their own byte; others are searched in the
    // table, and 0 means no byte, which callers tell apart from U+0000 by the code itself.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
        return static_cast<unsigned char>(code);
    }
    for (unsigned char b = 0; b < 32; ++b) {
        if (HighControls[b] == code) {
            return static_cast<unsigned char>(0x80 + b);
        }
    }
    return 0;
}

// Writes 1 to 4 bytes by the value's size: 0xE9 gives 0xC3 (0xC0 | 3) then 0xA9 (0x80 | 0x29).
void append_utf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// Returns the sequence length, or 0 when the bytes at i start no well-formed sequence; i must lie
// inside text. Leads 0xC0 and 0xC1 are refused since they could only start overlong forms.
// Example: C3 A9 starts with code 3, then (3 << 6) | 0x29 gives 0xE9, length 2.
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
    // E0 80 80 decodes to 0, below the 0x800 that three bytes need, so it is refused.
    if (code < min_for_len[len] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return len;
}

namespace {

// UTF-8 to an 8-bit character set, one byte a character as encode gives it; a byte that starts
// no well-formed sequence is kept as it is.
template <typename Encode>
std::string encode_utf8(std::string_view utf8, Encode encode)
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
        out.push_back(encode(code));
        i += len;
    }
    return out;
}

}  // namespace

std::string to_utf8(std::string_view text)
{
    std::string out;
    // A capacity guess only: a table character can take three UTF-8 bytes, and the string grows
    // past the guess as needed.
    out.reserve(text.size() + text.size() / 4);
    for (char ch : text) {
        append_utf8(out, document_character(static_cast<unsigned char>(ch)));
    }
    return out;
}

DocumentText utf8_to_document_text(std::string_view utf8)
{
    DocumentText out;
    out.text = encode_utf8(utf8, [&out](std::uint32_t code) {
        const unsigned char byte = document_byte(code);
        // A code with no document byte becomes '?' and is counted; U+0000 maps to byte 0 and is
        // kept uncounted.
        if (byte == 0 && code != 0) {
            ++out.replaced;
            return '?';
        }
        return static_cast<char>(byte);
    });
    return out;
}

std::string utf8_to_latin1(std::string_view utf8)
{
    // Codes above 0xFF become '?' without being counted; code points 0x80-0x9F become those bytes
    // unchanged.
    return encode_utf8(utf8, [](std::uint32_t code) { return code <= 0xFF ? static_cast<char>(code) : '?'; });
}

bool is_valid_utf8(std::string_view text)
{
    // An empty text counts as valid.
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

}  // namespace tivaro
