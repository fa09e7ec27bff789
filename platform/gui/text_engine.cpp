/*
 * Turns text with ESC-letter escapes into lines of styled runs. One pass keeps the style in force
 * and collects plain bytes into the current run. The run is closed at each newline, at each escape
 * and at the end. plain_text joins the runs' texts, which drops every escape.
 */
#include "platform/gui/text_engine.h"

namespace tivaro::gui {

std::vector<TextLine> parse_text_engine(std::string_view text)
{
    // Starts with one line, so an empty text gives one empty line and n newlines give n + 1 lines.
    std::vector<TextLine> lines(1);
    TextRun style;  // the style in force; its text is the run being collected

    auto finish_run = [&] {
        if (!style.text.empty())
            lines.back().runs.push_back(style);
        style.text.clear();
    };

    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            finish_run();
            lines.emplace_back();
            continue;
        }
        if (c != TextEscape) {
            style.text += c;
            continue;
        }
        // An ESC as the last byte is dropped.
        if (i + 1 == text.size())
            break;
        // The run so far closes before any escape, even an unknown one, so neighbouring runs may
        // share a style.
        finish_run();
        switch (text[++i]) {
        case 'c': lines.back().align = TextAlign::Centre; break;
        case 'r': lines.back().align = TextAlign::Right; break;
        case 'l': lines.back().align = TextAlign::Left; break;
        case 'b': style.bold = true; break;
        case 'i': style.italic = true; break;
        case 'u': style.underline = true; break;
        case 'n': style = TextRun{}; break;
        default: break;
        }
    }
    finish_run();
    return lines;
}

std::string plain_text(std::string_view text)
{
    std::string out;
    const std::vector<TextLine> lines = parse_text_engine(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += '\n';
        for (const TextRun& run : lines[i].runs)
            out += run.text;
    }
    return out;
}

}  // namespace tivaro::gui
