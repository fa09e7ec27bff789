#include "core/text_lines.h"

#include <algorithm>
#include <cstring>

#include "core/charset.h"

namespace tivaro {

namespace {

// Characters from one tab stop to the next.
constexpr std::size_t TabColumns = 8;

// Bullets of bullet_style 0..3, each followed by a space.
constexpr std::string_view Bullets[] = {
    "\xE2\x97\x8F ",  // black circle
    "\xE2\x97\x8B ",  // white circle
    "\xE2\x96\xA0 ",  // black square
    "\xE2\x96\xA1 ",  // white square
};

struct QuoteMarks {
    std::string_view opening;
    std::string_view closing;
};

// Quote styles 0 English (straight quote kept), 1 German, 2 French.
constexpr QuoteMarks Quotes[] = {
    {"\"", "\""},
    {"\xE2\x80\x9E", "\xE2\x80\x9C"},
    {"\xC2\xAB", "\xC2\xBB"},
};

// Fills a TextLine piece by piece; a piece that does not fit whole ends the line there, so the
// buffer is never overrun and no UTF-8 sequence is split.
class LineWriter {
public:
    explicit LineWriter(char (&line)[TextLineSize]) : line_(line) { line_[0] = '\0'; }

    bool append(std::string_view piece)
    {
        if (full_ || used_ + piece.size() > TextLineSize - 1) {
            full_ = true;
            return false;
        }
        std::memcpy(line_ + used_, piece.data(), piece.size());
        used_ += piece.size();
        line_[used_] = '\0';
        return true;
    }

private:
    char (&line_)[TextLineSize];
    std::size_t used_ = 0;
    bool full_ = false;
};

// Byte length of the UTF-8 sequence that starts with lead (1 for a stray continuation byte).
std::size_t sequence_length(unsigned char lead)
{
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    if (lead >= 0xC0) {
        return 2;
    }
    return 1;
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

int text_line_count(std::string_view text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

std::string text_line_at(std::string_view text, int n)
{
    if (n < 0) {
        return {};
    }
    std::size_t start = 0;
    for (int line = 0; line < n; ++line) {
        const std::size_t newline = text.find('\n', start);
        if (newline == std::string_view::npos) {
            return {};
        }
        start = newline + 1;
    }
    const std::size_t end = std::min(text.find('\n', start), text.size());
    return std::string(text.substr(start, std::min(end - start, TextLineMax)));
}

void prepare_text_line(TextWorkArea& area, std::string_view line, int quote_style, int bullet_style, int plain)
{
    const std::string converted = to_utf8(line);
    LineWriter out(area.TextLine);
    std::size_t start = 0;
    if (plain == 0 && bullet_style <= 3 && !converted.empty() && is_digit(converted[0])) {
        start = converted.size() > 1 && converted[1] == '.' ? 2 : 1;
        if (bullet_style >= 0) {
            out.append(Bullets[bullet_style]);
        }
    }
    bool opened = false;
    std::size_t column = 0;  // characters of the line so far, for the tab stops
    for (std::size_t i = start; i < converted.size();) {
        const std::size_t len =
            std::min(sequence_length(static_cast<unsigned char>(converted[i])), converted.size() - i);
        std::string_view piece = std::string_view(converted).substr(i, len);
        i += len;
        // The font has no glyph for a tab: it reaches the next stop, every TabColumns characters,
        // in spaces.
        if (piece == "\t") {
            const std::size_t spaces = TabColumns - column % TabColumns;
            column += spaces;
            if (!out.append(std::string_view("        ").substr(0, spaces))) {
                break;
            }
            continue;
        }
        ++column;
        if (plain == 0 && piece == "\"") {
            if (quote_style < 0 || quote_style > 2) {
                continue;  // other styles drop the mark
            }
            const QuoteMarks& marks = Quotes[quote_style];
            piece = opened ? marks.closing : marks.opening;
            opened = !opened;
        }
        if (!out.append(piece)) {
            break;
        }
    }
}

std::string_view text_line(const TextWorkArea& area)
{
    return std::string_view(area.TextLine, ::strnlen(area.TextLine, TextLineSize));
}

TextBlockMeasures split_text_block(TextWorkArea& area, std::string_view text)
{
    auto& TextWork = area.TextWork;
    auto& TextLines = area.TextLines;
    const std::size_t copied = std::min(text.size(), TextWorkSize - 1);
    std::memcpy(TextWork, text.data(), copied);
    TextWork[copied] = '\0';
    // Only the buffers the last text filled hold anything.
    std::memset(TextLines, 0, area.lines_in_use * sizeof TextLines[0]);

    TextBlockMeasures measures;
    std::size_t line = 0;
    std::size_t length = 0;
    for (std::size_t i = 0; i <= copied; ++i) {
        if (i == copied || TextWork[i] == '\n') {
            measures.longest_line = std::max(measures.longest_line, std::min(length, TextLineMax));
            if (i < copied) {
                ++line;
                length = 0;
            }
            continue;
        }
        if (line < TextLinesCount && length < TextLineMax) {
            TextLines[line][length] = TextWork[i];
        }
        ++length;
    }
    measures.line_count = static_cast<int>(line) + 1;
    area.lines_in_use = std::min(line + 1, TextLinesCount);
    return measures;
}

}  // namespace tivaro
