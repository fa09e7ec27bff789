#include "io/word_lists.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/document.h"
#include "core/text_field.h"
#include "io/text_search.h"

namespace tivaro {

namespace {

// The Windows-1252 bullet.
constexpr char Bullet = '\x95';
// How many of an item's first words find its line.
constexpr std::size_t MatchedWords = 4;

// The tag that begins at text[at] ("<" included): its name, and where the text after it begins.
struct Tag {
    std::string_view name;  // with a leading "/" for a closing tag
    std::size_t end = 0;
    bool empty = false;  // it closes itself ("<para/>")
};

Tag tag_at(std::string_view text, std::size_t at)
{
    const std::size_t close = text.find('>', at);
    const std::size_t end = close == std::string_view::npos ? text.size() : close + 1;
    std::size_t name_end = at + 1;
    while (name_end < end && text[name_end] != ' ' && text[name_end] != '>' && text[name_end] != '\n' &&
           !(text[name_end] == '/' && name_end > at + 1)) {
        ++name_end;
    }
    const bool empty = close != std::string_view::npos && close > at + 1 && text[close - 1] == '/';
    return {text.substr(at + 1, name_end - at - 1), end, empty};
}

void append_blank(std::string& text)
{
    if (!text.empty() && text.back() != ' ') {
        text += ' ';
    }
}

}  // namespace

std::vector<std::string> bulleted_items(std::string_view docbook)
{
    std::vector<std::string> items;
    std::vector<bool> lists;    // the lists the text is in, innermost last: bulleted or not
    bool item_begun = false;    // a list item began and its first paragraph is still to come
    bool in_item_para = false;  // inside that paragraph, taking its text
    std::string text;
    for (std::size_t at = 0; at < docbook.size();) {
        const char c = docbook[at];
        if (c == '<') {
            const Tag tag = tag_at(docbook, at);
            if (tag.name == "itemizedlist" || tag.name == "orderedlist") {
                lists.push_back(tag.name == "itemizedlist");
            } else if ((tag.name == "/itemizedlist" || tag.name == "/orderedlist") && !lists.empty()) {
                lists.pop_back();
            } else if (tag.name == "listitem") {
                item_begun = !lists.empty() && lists.back();
            } else if (tag.name == "para" && item_begun) {
                item_begun = false;
                text.clear();
                if (tag.empty) {
                    items.emplace_back();
                } else {
                    in_item_para = true;
                }
            } else if (tag.name == "/para" && in_item_para) {
                in_item_para = false;
                while (!text.empty() && text.back() == ' ') {
                    text.pop_back();
                }
                items.push_back(std::move(text));
                text.clear();
            }
            at = tag.end;
            continue;
        }
        if (in_item_para) {
            if (c == '&') {
                // An entity stands for a character that is no letter or digit of a word.
                const std::size_t end = docbook.find(';', at);
                at = end == std::string_view::npos ? docbook.size() : end + 1;
                append_blank(text);
                continue;
            }
            if (c == '\n' || c == '\t' || c == ' ') {
                append_blank(text);
            } else {
                text += c;
            }
        }
        ++at;
    }
    return items;
}

int set_list_bullets(PsReader& p, const std::vector<std::string>& items)
{
    int missing = 0;
    std::size_t next_line = 0;
    for (const std::string& item : items) {
        const std::vector<std::string> wanted = leading_words(item, MatchedWords);
        if (wanted.empty()) {
            continue;
        }
        for (std::size_t i = next_line; i < p.PsTextLines.size(); ++i) {
            const PsTextLine& line = p.PsTextLines[i];
            if (leading_words(ps_line_text(p, line), wanted.size()) != wanted) {
                continue;
            }
            next_line = i + 1;
            if (p.ObjectCount >= MaxObjects) {
                ++missing;
                break;
            }
            const ObjectRecord head = p.ObjectTable[line.head];
            ObjectRecord& bullet = p.ObjectTable[++p.ObjectCount];
            bullet = head;
            std::string type(text_of(head.type_word));
            const bool anchor = type.find('+') != std::string::npos;
            std::erase(type, '+');
            set_text(bullet.type_word, type, TextFit::Cut);
            set_text(bullet.text_content, std::string(1, Bullet));
            bullet.width = 1.0f / 1.8f;
            bullet.font_weight = 0;
            bullet.font_slant = 0;
            bullet.underline = 0;
            bullet.x = static_cast<float>(std::max(0.0, static_cast<double>(head.x) - BulletHang));
            // Its offset from the page's anchor: the head's own, or the head's from its whole
            // position when the head is the anchor.
            const float head_x = anchor ? head.x - std::trunc(head.x) : head.extent_x;
            const float head_y = anchor ? head.y - std::trunc(head.y) : head.extent_y;
            bullet.extent_x = head_x + (bullet.x - head.x);
            bullet.extent_y = head_y;
            break;
        }
    }
    p.ImportObjectIndex = p.ObjectCount + 1;
    return missing;
}

}  // namespace tivaro
