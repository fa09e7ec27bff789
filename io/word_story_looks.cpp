/*
 * Lines up the text blocks of a PsReader with character positions in a WordStory, then uses those
 * positions to restyle the blocks and add list marks, and separately adds header and footer blocks
 * to every page. story_positions runs first: it walks the story's words with a cursor that only
 * moves forward, so blocks are matched in their record order, and the vector it returns, indexed
 * by record number with -1 for an unmatched block, feeds apply_story_looks and set_story_labels.
 * set_story_labels and set_story_headers append records to p.ObjectTable after the last one; once
 * ObjectCount reaches MaxObjects they add nothing and return how many records they could not add.
 */
#include "io/word_story_looks.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "core/charset.h"
#include "core/document.h"
#include "core/text_field.h"
#include "core/value_ranges.h"
#include "io/line_wrap.h"
#include "io/text_search.h"
#include "io/word_flow.h"
#include "io/word_lists.h"

namespace tivaro {

namespace {

// How many of a block's first words find it, and how far ahead of the last block found they are
// looked for (a single word only near it, where it cannot stray far).
constexpr std::size_t BlockMatchWords = 3;
constexpr std::size_t BlockSearchWords = 4096;
constexpr std::size_t BlockSearchOneWord = 64;

// A word of the story and the character position of its first character.
struct StoryWord {
    std::string text;
    std::uint32_t position = 0;
};

// Splits the story into words of ASCII word characters; any other character, non-ASCII letters
// included, ends the current word.
std::vector<StoryWord> story_words(const std::u16string& text)
{
    std::vector<StoryWord> words;
    std::string word;
    std::uint32_t begin = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        // A space past the end flushes a word that reaches the end of the text.
        const char16_t c = i < text.size() ? text[i] : u' ';
        if (c < 0x80 && is_word_character(static_cast<char>(c))) {
            if (word.empty()) {
                begin = static_cast<std::uint32_t>(i);
            }
            word += static_cast<char>(c);
        } else if (!word.empty()) {
            words.push_back({std::move(word), begin});
            word.clear();
        }
    }
    return words;
}

// Moves one 8-bit component of a 0xRRGGBB colour into the top byte: 0x336699 with shift 16 gives
// 0x33000000.
std::uint32_t colour_component(std::uint32_t rgb, int shift)
{
    return ((rgb >> shift) & 0xFFu) << 24;
}

// True when every component is at least 0xE0: 0xF0F0E0 is near white, 0xF0F0D0 is not.
bool is_near_white(std::uint32_t rgb)
{
    constexpr std::uint32_t Light = 0xE0;
    return ((rgb >> 16) & 0xFF) >= Light && ((rgb >> 8) & 0xFF) >= Light && (rgb & 0xFF) >= Light;
}

// The matched position of a record, or -1 for a record number outside the vector.
std::int64_t position_of(const std::vector<std::int64_t>& positions, int block)
{
    return block >= 0 && static_cast<std::size_t>(block) < positions.size() ? positions[block] : -1;
}

}  // namespace

// Finds each block by its first three words (fewer if it has fewer), searching from the cursor up
// to 4096 words ahead, or 64 for a one-word block. An unmatched block stays at -1 and leaves the
// cursor where it was.
std::vector<std::int64_t> story_positions(const PsReader& p, const WordStory& story)
{
    // One entry per record number from 0 to ObjectCount; record 0 is never matched.
    std::vector<std::int64_t> positions(static_cast<std::size_t>(std::max(p.ObjectCount, 0)) + 1, -1);
    const std::vector<StoryWord> words = story_words(story.text);
    std::size_t cursor = 0;
    for (int i = 1; i <= p.ObjectCount; ++i) {
        const std::string_view text = text_of(p.ObjectTable[i].text_content);
        const std::vector<std::string> wanted = leading_words(text, BlockMatchWords);
        // A block without words, or one with more words than the story has, keeps -1.
        if (wanted.empty() || words.size() < wanted.size()) {
            continue;
        }
        // A run may begin or end inside a word (a superscript, a bold syllable): its first word
        // may be the end of the document's word, its last one the start, when the run ends there.
        const std::size_t count = leading_words(text, BlockSearchWords).size();
        // Only a block of at most three words that ends on a word character may end partway into a
        // story word.
        const bool ends_in_word = count == wanted.size() && is_word_character(text.back());
        const auto matches = [&](std::size_t at) {
            for (std::size_t k = 0; k < wanted.size(); ++k) {
                const std::string& word = words[at + k].text;
                const bool first = k == 0;
                const bool last = k + 1 == wanted.size() && ends_in_word;
                // A run inside the word the last run ended in (the 2 of H2O).
                const bool inside = first && last && at == cursor && word.find(wanted[k]) != std::string::npos;
                const bool same = word == wanted[k] || (first && word.ends_with(wanted[k])) ||
                                  (last && word.starts_with(wanted[k])) || inside;
                if (!same) {
                    return false;
                }
            }
            return true;
        };
        const std::size_t reach = wanted.size() > 1 ? BlockSearchWords : BlockSearchOneWord;
        // The earlier size check keeps this subtraction from wrapping; it is the last start that
        // leaves room for every wanted word.
        const std::size_t last = std::min(words.size() - wanted.size() + 1, cursor + reach);
        for (std::size_t at = cursor; at < last; ++at) {
            if (matches(at)) {
                const StoryWord& found = words[at];
                // The block's position points inside the found word when it began partway: for the
                // run "2" found in "H2O", find gives 1, so the run starts one character into that
                // word.
                const std::size_t inside = found.text.starts_with(wanted[0]) ? 0
                                           : found.text.ends_with(wanted[0]) ? found.text.size() - wanted[0].size()
                                                                             : found.text.find(wanted[0]);
                positions[static_cast<std::size_t>(i)] = static_cast<std::int64_t>(found.position + inside);
                // The next run follows all of this one's words; it may go on in the word this
                // one ends with.
                cursor = std::min(words.size(), at + count - (is_word_character(text.back()) ? 1 : 0));
                break;
            }
        }
    }
    return positions;
}

// Gives each matched block the story's look at its position, then flags the lines of every
// paragraph whose widths no longer match what antiword set.
void apply_story_looks(PsReader& p, const WordStory& story, const std::vector<std::int64_t>& positions,
                       const FamilyOfFont& family_of)
{
    std::set<const WordParagraph*> changed;
    for (int i = 1; i <= p.ObjectCount; ++i) {
        const std::int64_t position = position_of(positions, i);
        if (position < 0) {
            continue;
        }
        const auto at = static_cast<std::uint32_t>(position);
        const WordLook look = story.look_at(at);
        // The size is half the look's half points, rounded and clamped to 1..MaxFontSize: 21 half
        // points give 10.5, stored as 11.
        ObjectRecord& block = p.ObjectTable[i];
        // A raised or lowered run is set smaller than its size: antiword's size stands.
        const int size = look.raised
                             ? block.font_size
                             : std::clamp(static_cast<int>(std::lround(look.half_points / 2.0)), 1, MaxFontSize);
        // A font number outside the font table, or a name family_of maps to nothing, leaves the
        // block's own font name.
        std::string family = look.font >= 0 && static_cast<std::size_t>(look.font) < story.fonts.size()
                                 ? family_of(story.fonts[static_cast<std::size_t>(look.font)])
                                 : std::string();
        if (family.empty()) {
            family = text_of(block.font_name);
        }
        // Compared before the fields below are overwritten; only weight, slant, size and family
        // count, because underline and colour leave the widths as they were.
        const bool wider = block.font_weight != (look.bold ? 1 : 0) || block.font_slant != (look.italic ? 1 : 0) ||
                           block.font_size != size || family != text_of(block.font_name);
        block.font_weight = look.bold ? 1 : 0;
        block.font_slant = look.italic ? 1 : 0;
        block.underline = look.underline ? 1 : 0;
        block.font_size = size;
        block.scale = static_cast<float>(size);
        // White text stands on a shading or a picture the import does not draw: it keeps the colour
        // antiword gave it, so as to stay readable on the white page.
        const std::uint32_t rgb = look.colour.value_or(0);
        // An automatic colour counts as 0, which is black.
        if (!is_near_white(rgb)) {
            block.text_rgb = {colour_component(rgb, 16), colour_component(rgb, 8), colour_component(rgb, 0)};
        }
        set_text(block.font_name, family, TextFit::Cut);
        if (wider) {
            changed.insert(story.paragraph_at(at));
        }
    }
    // Each line whose head block falls in a changed paragraph is flagged, so every line of that
    // paragraph is, not only the restyled one.
    for (PsTextLine& line : p.PsTextLines) {
        const std::int64_t position = position_of(positions, line.head);
        if (position >= 0 && changed.contains(story.paragraph_at(static_cast<std::uint32_t>(position)))) {
            line.foreign_widths = true;
        }
    }
}

// Adds a record holding a list item's mark to the left of the first line of each labelled
// paragraph, unless antiword already wrote that mark at the line's start.
int set_story_labels(PsReader& p, const WordStory& story, const std::vector<std::int64_t>& positions)
{
    int missing = 0;
    std::set<const WordParagraph*> marked;
    const std::size_t lines = p.PsTextLines.size();
    for (std::size_t l = 0; l < lines; ++l) {
        const PsTextLine& line = p.PsTextLines[l];
        const std::int64_t position = position_of(positions, line.head);
        if (position < 0) {
            continue;
        }
        const WordParagraph* paragraph = story.paragraph_at(static_cast<std::uint32_t>(position));
        // Lines without a paragraph, without a label, or in a paragraph already handled are passed
        // over.
        if (paragraph == nullptr || paragraph->label.empty() || marked.contains(paragraph)) {
            continue;
        }
        // Only the item's first line, the one that holds its first word, takes the mark.
        const std::u16string_view before =
            std::u16string_view(story.text)
                .substr(paragraph->begin, static_cast<std::size_t>(position) - paragraph->begin);
        if (std::any_of(before.begin(), before.end(),
                        [](char16_t c) { return c < 0x80 && is_word_character(static_cast<char>(c)); })) {
            continue;
        }
        // Marked before the checks below, so a paragraph is handled once even when its mark is
        // already there or the table is full.
        marked.insert(paragraph);
        const std::string label = utf8_to_document_text(paragraph->label).text;
        std::string text = ps_line_text(p, line);
        // Strips leading spaces; on a line of only spaces, find returns npos and the whole text is
        // cleared.
        text.erase(0, std::min(text.size(), text.find_first_not_of(' ')));
        if (text.starts_with(label)) {
            continue;  // antiword wrote the mark itself
        }
        if (p.ObjectCount >= MaxObjects) {
            ++missing;
            continue;
        }
        // The mark copies the head block's record, keeping its page, position and look.
        const ObjectRecord head = p.ObjectTable[line.head];
        ObjectRecord& mark = p.ObjectTable[++p.ObjectCount];
        mark = head;
        std::string type(text_of(head.type_word));
        std::erase(type, '+');
        set_text(mark.type_word, type, TextFit::Cut);
        set_text(mark.text_content, label, TextFit::Cut);
        mark.width = static_cast<float>(label.size()) / 1.8f;
        if (paragraph->bullet) {
            mark.font_weight = 0;
            mark.font_slant = 0;
        }
        mark.underline = 0;
        LineMeasure measure(mark, LineMeasure::Metrics::Unhinted);
        // The label is measured in the mark's own font; a width that is not finite falls back to
        // the font size.
        double width = measure.width(label);
        if (!std::isfinite(width)) {
            width = head.font_size;
        }
        // The mark hangs at least BulletHang left of the line: a mark 12 wide at font size 10
        // hangs max(BulletHang, 15), and a line starting at x 100 would put it at 85, never below
        // 0.
        const double hang = std::max(BulletHang, width + 0.3 * head.font_size);
        mark.x = static_cast<float>(std::max(0.0, static_cast<double>(head.x) - hang));
    }
    // Import continues after the records added here.
    p.ImportObjectIndex = p.ObjectCount + 1;
    return missing;
}

namespace {

// A header's or footer's text for one page, in the document's character set ("?" for a character
// it does not hold).
std::string page_text(const std::u16string& text, int page, int pages)
{
    std::string shown;
    for (const char16_t c : text) {
        // A header "Page \x01 of \x02" on page 3 of 12 shows as "Page 3 of 12".
        if (c == WordPageNumber || c == WordPageCount) {
            shown += std::to_string(c == WordPageNumber ? page : pages);
        } else {
            const unsigned char byte = document_byte(c);
            shown += byte == 0 ? '?' : static_cast<char>(byte);
        }
    }
    return shown;
}

// Where headers and footers stand: half an inch from the paper's edge, in 10 points.
constexpr float EdgeDistance = 36.0f;
constexpr int HeaderSize = 10;

}  // namespace

// Adds the story's header and footer as 10-point blocks on each page that has at least one block,
// numbered by that page's number and the highest page number found.
int set_story_headers(PsReader& p, const WordStory& story)
{
    if (story.header.empty() && story.footer.empty()) {
        return 0;
    }
    std::vector<int> first_of_page;  // by page, the record of its first block
    float lowest = 0.0f;
    for (int i = 1; i <= p.ObjectCount; ++i) {
        const ObjectRecord& block = p.ObjectTable[i];
        // Pages are numbered from 1; slot 0 means no block seen yet, which is unambiguous because
        // records start at 1.
        if (block.page >= 1 && static_cast<std::size_t>(block.page) > first_of_page.size()) {
            first_of_page.resize(static_cast<std::size_t>(block.page), 0);
        }
        if (block.page >= 1 && first_of_page[static_cast<std::size_t>(block.page) - 1] == 0) {
            first_of_page[static_cast<std::size_t>(block.page) - 1] = i;
        }
        // The lowest text bottom across all pages, estimated as a block's y plus 1.3 times its
        // font size.
        lowest = std::max(lowest, block.y + 1.3f * static_cast<float>(block.font_size));
    }
    const int pages = static_cast<int>(first_of_page.size());
    const auto page_height = static_cast<float>(p.PageHeight);
    // With a page height of 792, the footer sits at 743 unless text reaches lower: if the lowest
    // bottom is 760 it moves to 762, but never below 779.
    const float footer_y = std::min(std::max(page_height - EdgeDistance - 1.3f * HeaderSize, lowest + 2.0f),
                                    page_height - 1.3f * HeaderSize);
    int missing = 0;
    for (int page = 1; page <= pages; ++page) {
        // A page number that no block carries, a gap left by the resize, gets no header or footer.
        const int model = first_of_page[static_cast<std::size_t>(page) - 1];
        if (model == 0) {
            continue;
        }
        // The header stands at y 26, 10 points above the half-inch edge distance.
        for (const auto& [text, y] :
             {std::pair{&story.header, EdgeDistance - HeaderSize}, std::pair{&story.footer, footer_y}}) {
            if (text->empty()) {
                continue;
            }
            if (p.ObjectCount >= MaxObjects) {
                ++missing;
                continue;
            }
            // Copied from the page's first block so the new record belongs to that page; its size,
            // style, colour and x are then reset.
            const ObjectRecord look = p.ObjectTable[model];
            ObjectRecord& block = p.ObjectTable[++p.ObjectCount];
            block = look;
            const std::string shown = page_text(*text, page, pages);
            set_text(block.text_content, shown, TextFit::Cut);
            block.width = static_cast<float>(shown.size()) / 1.8f;
            block.font_size = HeaderSize;
            block.scale = static_cast<float>(HeaderSize);
            block.font_weight = 0;
            block.font_slant = 0;
            block.underline = 0;
            block.text_rgb = {0, 0, 0};
            block.x = 72.0f;
            block.y = y;
        }
    }
    // Called after every header and footer record has been appended.
    set_page_groups(p);
    return missing;
}

}  // namespace tivaro
