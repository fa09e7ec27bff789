#include "io/word_rewrap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/document.h"
#include "core/text_field.h"
#include "io/line_wrap.h"
#include "io/text_search.h"
#include "io/word_font_map.h"

namespace tivaro {

namespace {

constexpr double LeftMargin = 72.0;
constexpr double RightMargin = 48.0;
constexpr double WidthStep = 6.4;

// antiword writes positions to a hundredth of a point.
constexpr double Slack = 0.01;
// How far a line may lie from where an alignment would put it and still count as so aligned.
constexpr double AlignTolerance = 0.75;
// How many words on either side of a line end tell where it stands in the unbroken text, and how
// far ahead of the last one found they are looked for.
constexpr std::size_t ContextWords = 3;
constexpr std::size_t SearchWords = std::size_t{1} << 16;

bool is_line_end(char c)
{
    return c == '\n' || c == '\f';
}

// The words of a text as the two outputs of antiword share them: its typographic characters
// differ between its PostScript and its text (curly quotes become straight ones, and so on), so
// only letters and digits of plain ASCII count, and a word is what lies between blanks, line ends
// and hyphens. Each word notes whether a line end or a blank follows it before the next word.
struct Words {
    std::vector<std::string> words;
    std::vector<char> end_after;
    std::vector<char> blank_after;
};

Words words_of(std::string_view text)
{
    Words found;
    std::string word;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : '\n';
        if (is_word_character(c)) {
            word += c;
        } else if (c == ' ' || c == '\t' || c == '-' || is_line_end(c)) {
            if (!word.empty()) {
                found.words.push_back(std::move(word));
                found.end_after.push_back(0);
                found.blank_after.push_back(0);
                word.clear();
            }
            if (!found.words.empty() && i < text.size()) {
                if (is_line_end(c)) {
                    found.end_after.back() = 1;
                } else if (c != '-') {
                    found.blank_after.back() = 1;
                }
            }
        }
    }
    return found;
}

// Where the document itself ends its lines, read from antiword's unbroken text. Asked about the
// line ends of the stream in their order, it looks for each after the one found last.
class DocumentLineEnds {
public:
    explicit DocumentLineEnds(std::string_view unbroken) : text_(words_of(unbroken)) {}

    struct Join {
        bool continues = false;  // the document goes on from the one text to the other
        bool blank = false;      // with a blank between them
    };

    // How the document goes on from a line that ends with before to one that begins with after;
    // nothing when the two are not found together.
    std::optional<Join> between(std::string_view before, std::string_view after)
    {
        const Words left = words_of(before);
        const Words right = words_of(after);
        const std::size_t a = std::min(ContextWords, left.words.size());
        const std::size_t b = std::min(ContextWords, right.words.size());
        const std::vector<std::string>& words = text_.words;
        if (a == 0 || b == 0 || words.size() < a + b) {
            return std::nullopt;
        }
        const std::size_t last = std::min(words.size() - b, cursor_ + SearchWords);
        for (std::size_t i = std::max(cursor_, a - 1); i < last; ++i) {
            bool match = true;
            for (std::size_t k = 0; k < a && match; ++k) {
                match = words[i - k] == left.words[left.words.size() - 1 - k];
            }
            for (std::size_t k = 0; k < b && match; ++k) {
                match = words[i + 1 + k] == right.words[k];
            }
            if (match) {
                cursor_ = i + 1;
                return Join{text_.end_after[i] == 0, text_.blank_after[i] != 0};
            }
        }
        return std::nullopt;
    }

private:
    Words text_;
    std::size_t cursor_ = 0;
};

// How a line stands in the column. A line that starts at the column's edge may be left-aligned
// or as wide as the column in any alignment: it goes with any.
enum class Align { Any, Left, Centre, Right };

Align align_of(const PsTextLine& line, double width, const PsTextColumn& column)
{
    if (line.x <= column.left + AlignTolerance) {
        return Align::Any;
    }
    if (std::abs(line.x + width / 2 - (column.left + column.width / 2)) <= AlignTolerance) {
        return Align::Centre;
    }
    if (std::abs(line.x + width - (column.left + column.width)) <= AlignTolerance) {
        return Align::Right;
    }
    return Align::Left;
}

// Two lines follow each other in the stream with nothing made between them.
bool adjacent(const PsTextLine& a, const PsTextLine& b)
{
    const int last = a.parts.empty() ? a.head : a.parts.back();
    return a.page == b.page && b.head == last + 1;
}

// The blocks of two runs draw alike.
bool same_look(const ObjectRecord& a, const ObjectRecord& b)
{
    return text_of(a.font_name) == text_of(b.font_name) && a.font_weight == b.font_weight &&
           a.font_slant == b.font_slant && a.font_size == b.font_size && a.underline == b.underline &&
           a.text_rgb == b.text_rgb;
}

std::string collapse_blanks(std::string_view text)
{
    std::string collapsed;
    for (const char c : text) {
        if (c != ' ' || collapsed.empty() || collapsed.back() != ' ') {
            collapsed += c;
        }
    }
    return collapsed;
}

// One paragraph of lines set in a redrawn Courier: the lines (indices into the reading's lines),
// the blanks that joined them, and how it is aligned.
struct Paragraph {
    std::vector<std::size_t> lines;
    std::vector<char> blanks;  // blanks[k]: a blank joins line k and line k + 1
    Align align = Align::Any;
    bool mixed = false;  // its lines look aligned in different ways: it is taken as left-aligned

    Align alignment() const { return mixed || align == Align::Any ? Align::Left : align; }

    void add_alignment(Align line)
    {
        if (line == Align::Any || line == align) {
            return;
        }
        if (align == Align::Any) {
            align = line;
        } else {
            mixed = true;
        }
    }
};

class Rewrap {
public:
    Rewrap(PsReader& p, std::string_view unbroken) : p_(p), column_(ps_text_column(p.PsPaperWidth)), ends_(unbroken) {}

    void run()
    {
        if (!(column_.width > 0.0)) {
            return;
        }
        const std::vector<PsTextLine>& lines = p_.PsTextLines;
        texts_.resize(lines.size());
        aligns_.resize(lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            for (const int block : blocks_of(lines[i])) {
                texts_[i] += text_of(p_.ObjectTable[block].text_content);
            }
            aligns_[i] = align_of(lines[i], antiword_width(i), column_);
        }
        for (std::size_t i = 0; i < lines.size();) {
            if (!lines[i].foreign_widths) {
                ++i;
                continue;
            }
            Paragraph paragraph;
            paragraph.lines.push_back(i);
            paragraph.add_alignment(aligns_[i]);
            while (paragraph.lines.back() + 1 < lines.size() && continues(paragraph)) {
                paragraph.lines.push_back(paragraph.lines.back() + 1);
                paragraph.add_alignment(aligns_[paragraph.lines.back()]);
            }
            set_anew(paragraph);
            i = paragraph.lines.back() + 1;
        }
        close_gaps();
        take_out_dropped();
    }

private:
    double advance(std::size_t i) const { return PsCourierAdvance * p_.PsTextLines[i].points; }

    // How wide antiword set a line: exactly for a line in Courier, else as wide as the page
    // draws it (its other fonts' widths are not at hand).
    double antiword_width(std::size_t i) const
    {
        const PsTextLine& line = p_.PsTextLines[i];
        if (is_courier_face(line.font)) {
            return static_cast<double>(texts_[i].size()) * advance(i);
        }
        double width = 0.0;
        for (const int block : blocks_of(line)) {
            const ObjectRecord& record = p_.ObjectTable[block];
            LineMeasure measure(record, LineMeasure::Metrics::Unhinted);
            width += measure.width(text_of(record.text_content));
        }
        return width;
    }

    static std::vector<int> blocks_of(const PsTextLine& line)
    {
        std::vector<int> blocks = {line.head};
        blocks.insert(blocks.end(), line.parts.begin(), line.parts.end());
        return blocks;
    }

    // The next line continues the paragraph: it is drawn alike right after its last line, and
    // the document goes on from the one to the other without a line end of its own.
    bool continues(Paragraph& paragraph)
    {
        const std::vector<PsTextLine>& lines = p_.PsTextLines;
        const std::size_t k = paragraph.lines.back();
        const PsTextLine& last = lines[k];
        const PsTextLine& next = lines[k + 1];
        if (!next.foreign_widths || !adjacent(last, next) || next.points != last.points) {
            return false;
        }
        const std::optional<DocumentLineEnds::Join> join = ends_.between(texts_[k], texts_[k + 1]);
        if (!join || !join->continues) {
            return false;
        }
        paragraph.blanks.push_back(join->blank ? 1 : 0);
        return true;
    }

    // Whether the paragraph takes a line with its blanks made single: antiword justifies a full
    // line by widening its blanks, which the lines set anew do not keep.
    bool collapses(const Paragraph& paragraph, std::size_t k) const
    {
        const std::size_t i = paragraph.lines[k];
        const PsTextLine& line = p_.PsTextLines[i];
        const bool last = k + 1 == paragraph.lines.size();
        const double indent = paragraph.alignment() == Align::Left ? std::max(0.0, line.x - column_.left) : 0.0;
        const bool full = indent + antiword_width(i) > column_.width - advance(i) - Slack;
        return !last && full && texts_[i].find("  ") != std::string::npos;
    }

    void set_anew(const Paragraph& paragraph)
    {
        const std::vector<PsTextLine>& lines = p_.PsTextLines;
        const std::vector<std::size_t>& own = paragraph.lines;
        // The paragraph's text, each byte noted with the look (face, weight, slant, size, colour,
        // underline) of the run it comes from, which it keeps.
        std::string joined;
        std::vector<int> owner;
        std::vector<int> pool;
        std::vector<ObjectRecord> looks;
        std::map<int, ObjectRecord> places;
        const auto look_of = [&](const ObjectRecord& record) {
            for (std::size_t k = 0; k < looks.size(); ++k) {
                if (same_look(looks[k], record)) {
                    return static_cast<int>(k);
                }
            }
            looks.push_back(record);
            return static_cast<int>(looks.size() - 1);
        };
        for (std::size_t k = 0; k < own.size(); ++k) {
            const bool collapse = collapses(paragraph, k);
            for (const int block : blocks_of(lines[own[k]])) {
                pool.push_back(block);
                places.emplace(block, p_.ObjectTable[block]);
                std::string text(text_of(p_.ObjectTable[block].text_content));
                if (collapse) {
                    text = collapse_blanks(text);
                    if (!joined.empty() && joined.back() == ' ' && !text.empty() && text.front() == ' ') {
                        text.erase(0, 1);
                    }
                }
                joined += text;
                owner.insert(owner.end(), text.size(), look_of(p_.ObjectTable[block]));
            }
            if (k + 1 < own.size() && paragraph.blanks[k] != 0) {
                joined += ' ';
                owner.push_back(owner.empty() ? look_of(p_.ObjectTable[pool.back()]) : owner.back());
            }
        }
        const Align align = paragraph.alignment();
        const PsTextLine& first = lines[own.front()];
        const PsTextLine& later = lines[own.size() > 1 ? own[1] : own.front()];
        const double right = column_.left + column_.width;
        const double first_room = align == Align::Left ? right - first.x : column_.width;
        const double room = align == Align::Left ? right - later.x : column_.width;
        if (!(first_room > 0.0) || !(room > 0.0) || joined.empty()) {
            return;
        }
        std::vector<std::unique_ptr<LineMeasure>> measures;
        measures.reserve(looks.size());
        for (const ObjectRecord& look : looks) {
            measures.push_back(std::make_unique<LineMeasure>(look, LineMeasure::Metrics::Unhinted));
        }
        // The pieces of [begin, end) that each run owns, with their widths.
        struct RunPiece {
            int look;
            std::size_t begin;
            std::size_t end;
            double width;
        };
        const auto pieces_of = [&](std::size_t begin, std::size_t end) {
            std::vector<RunPiece> pieces;
            for (std::size_t at = begin; at < end;) {
                std::size_t stop = at;
                while (stop < end && owner[stop] == owner[at]) {
                    ++stop;
                }
                pieces.push_back({owner[at], at, stop,
                                  measures[static_cast<std::size_t>(owner[at])]->width(joined.substr(at, stop - at))});
                at = stop;
            }
            return pieces;
        };
        const auto width = [&](std::size_t begin, std::size_t end) {
            double total = 0.0;
            for (const RunPiece& piece : pieces_of(begin, end)) {
                total += piece.width;
            }
            return total;
        };
        const std::vector<std::pair<std::size_t, std::size_t>> spans = wrap_spans(joined, first_room, room, width);
        bool changed = spans.size() != own.size();
        for (std::size_t k = 0; k < spans.size() && !changed; ++k) {
            changed = joined.substr(spans[k].first, spans[k].second - spans[k].first) != texts_[own[k]];
        }
        if (!changed && align == Align::Left) {
            return;
        }
        std::size_t blocks_needed = 0;
        for (const auto& [begin, end] : spans) {
            blocks_needed += std::max<std::size_t>(1, pieces_of(begin, end).size());
        }
        if (blocks_needed > pool.size() && static_cast<std::size_t>(p_.ObjectCount) + blocks_needed - pool.size() >
                                               static_cast<std::size_t>(MaxObjects)) {
            return;  // no records left for the runs it breaks in two
        }

        const ObjectRecord last_head = places.at(lines[own.back()].head);
        const float pitch = own.size() > 1 ? places.at(later.head).y - places.at(first.head).y
                                           : static_cast<float>(last_head.font_size) * 1.2f;
        if (spans.size() != own.size()) {
            const PsTextLine& last = lines[own.back()];
            const float below = last_head.y;
            float height = spans.size() < own.size() ? below - places.at(lines[own[spans.size() - 1]].head).y
                                                     : -pitch * static_cast<float>(spans.size() - own.size());
            if (height != 0.0f) {
                gaps_.push_back({last.page, last.parts.empty() ? last.head : last.parts.back(), below, height});
            }
        }
        std::size_t used = 0;
        for (std::size_t k = 0; k < spans.size(); ++k) {
            const bool own_line = k < own.size();
            const ObjectRecord& place = own_line ? places.at(lines[own[k]].head) : last_head;
            const float y = own_line ? place.y : last_head.y + pitch * static_cast<float>(k + 1 - own.size());
            const double line_width = width(spans[k].first, spans[k].second);
            double x = own_line ? place.x : places.at(later.head).x;
            if (align == Align::Centre) {
                x = column_.left + (column_.width - line_width) / 2;
            } else if (align == Align::Right) {
                x = right - line_width;
            }
            std::vector<RunPiece> pieces = pieces_of(spans[k].first, spans[k].second);
            if (pieces.empty()) {
                pieces.push_back({owner.empty() ? 0 : owner[std::min(spans[k].first, owner.size() - 1)], spans[k].first,
                                  spans[k].first, 0.0});
            }
            for (const RunPiece& piece : pieces) {
                int target = 0;
                ObjectRecord block = looks[static_cast<std::size_t>(piece.look)];
                if (used < pool.size()) {
                    target = pool[used++];
                    set_text(block.type_word, text_of(p_.ObjectTable[target].type_word), TextFit::Cut);
                } else {
                    target = ++p_.ObjectCount;
                    created_.insert(target);
                    std::string type(text_of(block.type_word));
                    std::erase(type, '+');
                    set_text(block.type_word, type, TextFit::Cut);
                }
                set_text(block.text_content, joined.substr(piece.begin, piece.end - piece.begin), TextFit::Cut);
                block.width = static_cast<float>(text_of(block.text_content).size()) / 1.8f;
                block.x = static_cast<float>(std::clamp(x, 0.0, std::max(p_.PageWidth, 0.0)));
                block.y = y;
                p_.ObjectTable[target] = block;
                x += piece.width;
            }
        }
        for (; used < pool.size(); ++used) {
            dropped_.insert(pool[used]);
        }
    }

    // Moves what follows a paragraph set in fewer lines on its page up into the room its dropped
    // lines leave, as the document flows, so that no blank lines open between its paragraphs. Each
    // block moves by the room of every such paragraph before it in the stream and above it on the
    // page; the page's anchor, its first block, stands before them all and stays.
    void close_gaps()
    {
        if (gaps_.empty()) {
            return;
        }
        for (int i = 1; i <= p_.ObjectCount; ++i) {
            ObjectRecord& block = p_.ObjectTable[i];
            if (dropped_.contains(i) || created_.contains(i) ||
                text_of(block.type_word).find('+') != std::string_view::npos) {
                continue;
            }
            float up = 0.0f;
            for (const Gap& gap : gaps_) {
                if (gap.page == block.page && i > gap.after && block.y > gap.below) {
                    up += gap.height;
                }
            }
            block.y -= up;
            block.extent_y -= up;
        }
    }

    // Takes the dropped blocks out of the reading, the later ones moving up, and gives the blocks
    // that moved across the page their offsets from their page's anchor anew.
    void take_out_dropped()
    {
        std::vector<int> index(static_cast<std::size_t>(p_.ObjectCount) + 1, 0);
        const auto new_index = [&](int block) { return index[static_cast<std::size_t>(block)]; };
        int next = 1;
        for (int i = 1; i <= p_.ObjectCount; ++i) {
            if (!dropped_.contains(i)) {
                index[static_cast<std::size_t>(i)] = next;
                if (next != i) {
                    p_.ObjectTable[next] = std::move(p_.ObjectTable[i]);
                }
                ++next;
            }
        }
        for (int i = next; i <= p_.ObjectCount; ++i) {
            clear_record(p_.ObjectTable[i]);
        }
        p_.ObjectCount = next - 1;
        p_.ImportObjectIndex = next;
        p_.PsLineHead = 0;
        const auto renumber = [&](std::vector<int>& blocks) {
            std::erase_if(blocks, [&](int block) { return new_index(block) == 0; });
            std::transform(blocks.begin(), blocks.end(), blocks.begin(), new_index);
        };
        renumber(p_.PsTableCells);
        std::erase_if(p_.PsTextLines, [&](const PsTextLine& line) { return new_index(line.head) == 0; });
        for (PsTextLine& line : p_.PsTextLines) {
            line.head = new_index(line.head);
            renumber(line.parts);
        }
        // Each block's offsets from its group's anchor, which may have moved or been set anew.
        std::map<int, int> anchors;
        for (int i = 1; i <= p_.ObjectCount; ++i) {
            const std::string_view type = text_of(p_.ObjectTable[i].type_word);
            if (type.find('+') != std::string_view::npos) {
                anchors.emplace(std::atoi(std::string(type).c_str()), i);
            }
        }
        for (int i = 1; i <= p_.ObjectCount; ++i) {
            ObjectRecord& block = p_.ObjectTable[i];
            const std::string_view type = text_of(block.type_word);
            const auto anchor = anchors.find(std::atoi(std::string(type).c_str()));
            if (type.find('+') != std::string_view::npos || anchor == anchors.end()) {
                continue;
            }
            const ObjectRecord& head = p_.ObjectTable[anchor->second];
            block.extent_x = static_cast<float>(static_cast<double>(block.x) - std::trunc(static_cast<double>(head.x)));
            block.extent_y = static_cast<float>(static_cast<double>(block.y) - std::trunc(static_cast<double>(head.y)));
        }
    }

    PsReader& p_;
    const PsTextColumn column_;
    DocumentLineEnds ends_;
    std::vector<std::string> texts_;  // the text of each line, as the stream set it
    std::vector<Align> aligns_;       // how each line stands in the column
    std::set<int> dropped_;
    std::set<int> created_;  // blocks made for runs a line break divides
    // The room a paragraph set in fewer lines leaves: the blocks after block `after` on its page
    // that lie below `below` (its last line as antiword set it) move up by height.
    struct Gap {
        int page = 0;
        int after = 0;
        float below = 0.0f;
        float height = 0.0f;
    };
    std::vector<Gap> gaps_;
};

}  // namespace

PsTextColumn ps_text_column(double paper_width)
{
    const double characters = std::floor((paper_width - LeftMargin - RightMargin) / WidthStep + 0.5);
    return {LeftMargin, std::max(0.0, characters) * WidthStep};
}

void mark_overlong_lines(PsReader& p)
{
    // A line may end this far past the column before it counts as running over it.
    constexpr double Tolerance = 3.0;
    const PsTextColumn column = ps_text_column(p.PsPaperWidth);
    const double right = column.left + column.width + Tolerance;
    for (PsTextLine& line : p.PsTextLines) {
        const int last = line.parts.empty() ? line.head : line.parts.back();
        ObjectRecord& block = p.ObjectTable[last];
        LineMeasure measure(block, LineMeasure::Metrics::Unhinted);
        const double width = measure.width(text_of(block.text_content));
        if (line.foreign_widths || !(block.x + width > right)) {
            continue;
        }
        std::string text(text_of(block.text_content));
        const std::size_t end = text.find_last_not_of(' ');
        text.resize(end == std::string::npos ? 0 : end + 1);
        if (text.empty() && last != line.head) {
            text.assign(1, ' ');
        }
        set_text(block.text_content, text, TextFit::Cut);
        line.foreign_widths = block.x + measure.width(text) > right;
    }
}

bool has_foreign_width_lines(const PsReader& p)
{
    return std::any_of(p.PsTextLines.begin(), p.PsTextLines.end(),
                       [](const PsTextLine& line) { return line.foreign_widths; });
}

void rewrap_foreign_lines(PsReader& p, std::string_view unbroken)
{
    Rewrap(p, unbroken).run();
}

}  // namespace tivaro
