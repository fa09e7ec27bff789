#pragma once
// The text engine's escapes in label, button and requester texts: ESC followed by a letter.
// "c" centres the line, "r" aligns it right, "l" left; "b" bold, "i" italic, "u" underlined,
// "n" back to plain. Alignment holds for the line it appears in; styles run to the end of the
// text or to the next "n". Unknown escapes are dropped.

#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/attribute.h"

namespace tivaro::gui {

inline constexpr char TextEscape = '\x1b';

struct TextRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

struct TextLine {
    TextAlign align = TextAlign::Left;
    std::vector<TextRun> runs;
};

// Splits a text at "\n" into lines of styled runs.
std::vector<TextLine> parse_text_engine(std::string_view text);

// The text without its escapes, lines joined by "\n": what a reader sees.
std::string plain_text(std::string_view text);

}  // namespace tivaro::gui
