/*
 * Works out which Windows-1252 characters of the document need a borrowed Latin-1 byte, writes the
 * mapping file that lends those bytes, and turns them back in text read afterwards.
 * word_characters marks each byte the document's text uses, lists the unused borrowable bytes (the
 * preferred ones first, then the rest in byte order) and pairs them in turn with each used byte of
 * Unsent. mapping_file and restore work only from those pairs.
 */
#include "io/word_characters.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/charset.h"

namespace tivaro {

namespace {

// The Windows-1252 bytes whose characters antiword's PostScript has no byte for.
constexpr unsigned char Unsent[] = {0x80, 0x82, 0x83, 0x88, 0x8A, 0x8E, 0x98, 0x9A, 0x9E, 0x9F};

// Latin-1 bytes to borrow, the rarest in documents first; any other unused one after them. The
// no-break space and the soft hyphen are never borrowed: antiword treats them apart.
constexpr unsigned char Preferred[] = {0xA4, 0xA6, 0xA8, 0xAF, 0xB8, 0xB4, 0xAC, 0xB6, 0xB9, 0xBE};

bool borrowable(unsigned char byte)
{
    return byte > 0xA0 && byte != 0xAD;
}

}  // namespace

WordCharacters word_characters(std::string_view document_text_utf8)
{
    const DocumentText text = utf8_to_document_text(document_text_utf8);
    std::array<bool, 256> used{};
    for (const char c : text.text) {
        used[static_cast<unsigned char>(c)] = true;
    }
    WordCharacters characters;
    characters.question_marks =
        static_cast<std::size_t>(std::count(document_text_utf8.begin(), document_text_utf8.end(), '?'));
    std::vector<unsigned char> free;
    for (const unsigned char byte : Preferred) {
        if (!used[byte]) {
            free.push_back(byte);
        }
    }
    for (unsigned byte = 0xA1; byte <= 0xFF; ++byte) {
        const auto b = static_cast<unsigned char>(byte);
        // The find keeps a preferred byte, already listed, from being listed twice.
        if (borrowable(b) && !used[b] && std::find(free.begin(), free.end(), b) == free.end()) {
            free.push_back(b);
        }
    }
    std::size_t next = 0;
    for (const unsigned char wanted : Unsent) {
        // Once the free bytes run out, the remaining used Unsent characters get no pair and are
        // not borrowed.
        if (used[wanted] && next < free.size()) {
            characters.borrowed.emplace_back(free[next++], wanted);
        }
    }
    return characters;
}

std::string WordCharacters::mapping_file() const
{
    std::string file = "# Latin-1, with bytes the document does not use lent to its other characters\n";
    // Each of the 96 bytes from 0xA0 to 0xFF gets one line; an unborrowed byte keeps its own
    // Latin-1 code, so 0xE9 maps to 0x00E9.
    for (unsigned byte = 0xA0; byte <= 0xFF; ++byte) {
        char32_t code = byte;
        for (const auto& [sent, meant] : borrowed) {
            if (sent == byte) {
                code = document_character(meant);
            }
        }
        char line[32];
        std::snprintf(line, sizeof line, "0x%02X\t0x%04X\n", byte, static_cast<unsigned>(code));
        file += line;
    }
    return file;
}

void WordCharacters::restore(std::string& text) const
{
    for (char& c : text) {
        for (const auto& [sent, meant] : borrowed) {
            if (static_cast<unsigned char>(c) == sent) {
                // A byte matches at most one pair, since each free byte is lent only once.
                c = static_cast<char>(meant);
                break;
            }
        }
    }
}

}  // namespace tivaro
