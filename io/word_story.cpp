/*
 * Reads the main text of a Word 97 document stream into a WordStory: its characters, runs of
 * character looks, paragraphs with their styles and list marks, page starts, the first section's
 * header and footer, and the font names. read_word_story drives it all: a FIB flag picks the table
 * stream, and the text is assembled from the piece table. The text is then split into paragraphs
 * at their marks, and each mark's and each character's properties are found in FKP bin entries by
 * file offset. Styles resolve through StyleSheet, which caches each style's look. The passes must
 * run in this order, since each indexes the one before by character position, and numbering comes
 * last because list counters run across the whole text.
 */
#include "io/word_story.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <utility>

#include "core/charset.h"
#include "io/word_font_names.h"

namespace tivaro {

namespace {

// Places in the Word 97 file information block (FIB) of the document stream.
constexpr std::size_t FibText = 0x4C;  // ccpText: the main text's length in characters
// FibFootnoteText and FibHeaderText are lengths that read_word_story adds to the main text's
// length to find where the header stories begin and end. Most of the other places are handed to
// stream_part to pick out a part of the table stream.
constexpr std::size_t FibFootnoteText = 0x50;
constexpr std::size_t FibHeaderText = 0x54;
constexpr std::size_t FibHeaderStories = 0xF2;
constexpr std::size_t FibStyles = 0xA2;
constexpr std::size_t FibSections = 0xCA;
constexpr std::size_t FibCharacterBins = 0xFA;
constexpr std::size_t FibParagraphBins = 0x102;
constexpr std::size_t FibFonts = 0x112;
constexpr std::size_t FibPieces = 0x1A2;
constexpr std::size_t FibLists = 0x2E2;
constexpr std::size_t FibListOverrides = 0x2EA;
// read_word_story refuses a shorter document stream, so every FIB read here, the last ending at
// 0x2F2, stays inside it.
constexpr std::size_t FibSize = 0x2F2;

// Bin tables name pages by number, so a page starts at its number times this. The page's last byte
// holds its run count.
constexpr std::size_t PageSize = 512;  // an FKP page
// No document of this reader's reach holds more characters than this in its main text.
constexpr std::uint32_t MaxText = 16u * 1024u * 1024u;
// Caps the number of style entries read, whatever count the sheet claims.
constexpr std::size_t MaxStyles = 4096;
// Bounds every walk along base styles, so a chain of bases that loops still ends.
constexpr int MaxStyleDepth = 16;
// Level numbers are clamped below this, and characters below it in a level's text stand for the
// numbers of those levels.
constexpr int LevelCount = 9;

// Each of these ends a paragraph. A page break also starts a new page, unless a section begins
// right after it.
constexpr char16_t ParagraphMark = 0x0D;
constexpr char16_t CellMark = 0x07;
constexpr char16_t PageBreak = 0x0C;

// Sprm operation codes read here.
constexpr std::uint16_t SprmBold = 0x0835;
constexpr std::uint16_t SprmItalic = 0x0836;
constexpr std::uint16_t SprmHidden = 0x083C;
constexpr std::uint16_t SprmUnderline = 0x2A3E;
constexpr std::uint16_t SprmColourIndex = 0x2A42;
constexpr std::uint16_t SprmSize = 0x4A43;
constexpr std::uint16_t SprmFont = 0x4A4F;
constexpr std::uint16_t SprmCharacterStyle = 0x4A30;
constexpr std::uint16_t SprmColour = 0x6870;
constexpr std::uint16_t SprmScript = 0x2A48;
constexpr std::uint16_t SprmRaise = 0x4845;
constexpr std::uint16_t SprmListLevel = 0x260A;
constexpr std::uint16_t SprmList = 0x460B;
constexpr std::uint16_t SprmPageBreakBefore = 0x2407;
constexpr std::uint16_t SprmSectionBreak = 0x3009;
// Unlike the codes above, these two have operand lengths that word_sprms works out in its own way.
constexpr std::uint16_t SprmTableDefinition = 0xD608;
constexpr std::uint16_t SprmTabs = 0xC615;

// The colours of the colour index (ico), automatic first.
constexpr std::uint32_t IndexColours[] = {0x000000, 0x000000, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFF00FF,
                                          0xFF0000, 0xFFFF00, 0xFFFFFF, 0x000080, 0x008080, 0x008000,
                                          0x800080, 0x800000, 0x808000, 0x808080, 0xC0C0C0};

// One piece of the text: character positions [begin, end) stored from file offset fc, one byte
// or two per character.
struct TextPiece {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    // Already the byte offset of the piece's first character: for a compressed piece, read_pieces
    // has cleared the flag bit and halved the stored value.
    std::uint32_t fc = 0;
    // When true, there is one Windows-1252 byte per character; otherwise there are two bytes of
    // UTF-16 little-endian.
    bool compressed = false;
};

// The piece table of the complex part (Clx): property runs (type 1) before it are skipped.
std::vector<TextPiece> read_pieces(const Bytes& clx)
{
    // A type-1 entry is a tag byte, a 16-bit length and that many bytes, so each one skipped
    // advances 3 plus its length.
    std::size_t at = 0;
    while (at < clx.size() && clx[at] == 1) {
        at += 3 + std::size_t{read_le16(clx, at + 1)};
    }
    // The piece table needs its type-2 tag and a 32-bit length; otherwise the text has no pieces.
    if (at + 5 > clx.size() || clx[at] != 2) {
        return {};
    }
    const std::uint32_t length = read_le32(clx, at + 1);
    at += 5;
    // The length must fit in what is left of the Clx and hold at least one 4-byte position.
    if (length > clx.size() - at || length < 4) {
        return {};
    }
    // A table of n pieces holds n+1 character positions of 4 bytes and n descriptors of 8 bytes,
    // so length = 4 + 12n; a length of 28 gives 2 pieces. Each fc lies 2 bytes into its
    // descriptor, after all positions.
    const std::size_t count = (length - 4) / 12;
    std::vector<TextPiece> pieces;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t begin = read_le32(clx, at + i * 4);
        const std::uint32_t end = read_le32(clx, at + (i + 1) * 4);
        const std::uint32_t fc = read_le32(clx, at + (count + 1) * 4 + i * 8 + 2);
        // Empty or reversed pieces, and those ending past MaxText, are dropped; later pieces are
        // still read.
        if (end <= begin || end > MaxText) {
            continue;
        }
        // Bit 30 flags a compressed piece. A stored 0x40000800 gives a compressed piece at byte
        // offset 0x800 / 2 = 0x400.
        const bool compressed = (fc & 0x40000000u) != 0;
        pieces.push_back({begin, end, compressed ? (fc & 0x3FFFFFFFu) / 2 : fc, compressed});
    }
    return pieces;
}

// The Windows-1252 characters of 0x80..0x9F in UTF-16.
char16_t from_1252(unsigned char c)
{
    static constexpr char16_t High[32] = {0x20AC, 0x81,   0x201A, 0x192,  0x201E, 0x2026, 0x2020, 0x2021,
                                          0x2C6,  0x2030, 0x160,  0x2039, 0x152,  0x8D,   0x17D,  0x8F,
                                          0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x2DC,  0x2122, 0x161,  0x203A, 0x153,  0x9D,   0x17E,  0x178};
    // Outside 0x80..0x9F a byte keeps its own value as the code point; the table supplies the 32
    // characters of that range.
    return c >= 0x80 && c < 0xA0 ? High[c - 0x80] : static_cast<char16_t>(c);
}

// The file offset of a character position, when a piece holds it.
std::optional<std::uint32_t> offset_of(const std::vector<TextPiece>& pieces, std::uint32_t position)
{
    // A linear search that returns the first piece holding the position. In an uncompressed piece
    // with begin 8 and fc 1000, position 10 lies at 1000 + 2 * 2 = 1004.
    for (const TextPiece& piece : pieces) {
        if (position >= piece.begin && position < piece.end) {
            return piece.fc + (position - piece.begin) * (piece.compressed ? 1u : 2u);
        }
    }
    // With no piece holding the position, callers treat its properties as absent and fall back to
    // the style's look.
    return std::nullopt;
}

// One entry of an FKP page: the file offsets [begin, end) it covers and its property bytes.
struct BinEntry {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    Bytes properties;  // character FKP: the grpprl; paragraph FKP: istd and grpprl
};

// The entries of every FKP page a bin table names, sorted by file offset.
std::vector<BinEntry> read_bins(const Bytes& document, const Bytes& table, bool paragraphs)
{
    // The bin table holds count+1 file offsets followed by count 4-byte page numbers, so it has
    // (size - 4) / 8 entries.
    std::vector<BinEntry> entries;
    if (table.size() < 4) {
        return entries;
    }
    const std::size_t count = (table.size() - 4) / 8;
    for (std::size_t i = 0; i < count; ++i) {
        // Only the low 22 bits of an entry name the page.
        const std::uint32_t page = read_le32(table, (count + 1) * 4 + i * 4) & 0x3FFFFFu;
        const std::size_t at = std::size_t{page} * PageSize;
        // A page that would run past the document stream is skipped whole.
        if (at + PageSize > document.size()) {
            continue;
        }
        const Bytes fkp(document.begin() + static_cast<std::ptrdiff_t>(at),
                        document.begin() + static_cast<std::ptrdiff_t>(at + PageSize));
        const std::size_t runs = fkp[PageSize - 1];
        // A paragraph FKP gives each run an offset byte followed by 12 more bytes, while a
        // character FKP gives only the offset byte.
        const std::size_t stride = paragraphs ? 13 : 1;
        // The offsets and per-run bytes must end before the count byte. With 10 paragraph runs
        // that is 44 + 130 = 174 bytes, which fits.
        if ((runs + 1) * 4 + runs * stride > PageSize - 1) {
            continue;
        }
        for (std::size_t r = 0; r < runs; ++r) {
            BinEntry entry{read_le32(fkp, r * 4), read_le32(fkp, (r + 1) * 4), {}};
            // The offset byte counts 2-byte words. A zero offset leaves the run with empty
            // properties, but the run is still kept.
            const std::size_t place = std::size_t{fkp[(runs + 1) * 4 + r * stride]} * 2;
            if (place != 0 && place < PageSize - 1) {
                // In a character FKP this first byte is the grpprl's size in bytes.
                std::size_t size = fkp[place];
                std::size_t start = place + 1;
                if (paragraphs) {
                    // In a paragraph FKP a nonzero byte b gives 2b - 1 bytes after it: b = 5
                    // yields 9 bytes from place + 1. A zero byte defers to the next byte, counted
                    // in words: 5 yields 10 bytes from place + 2.
                    if (size == 0 && place + 1 < PageSize - 1) {
                        size = std::size_t{fkp[place + 1]} * 2;
                        start = place + 2;
                    } else {
                        size = size * 2 - 1;
                    }
                }
                // Clips the copy so it never reaches the page's last byte, the run count.
                size = std::min(size, PageSize - 1 - std::min(start, PageSize - 1));
                entry.properties.assign(fkp.begin() + static_cast<std::ptrdiff_t>(start),
                                        fkp.begin() + static_cast<std::ptrdiff_t>(start + size));
            }
            if (entry.end > entry.begin) {
                entries.push_back(std::move(entry));
            }
        }
    }
    // Sorting by begin lets entry_at binary search across pages read in any order.
    std::sort(entries.begin(), entries.end(), [](const BinEntry& a, const BinEntry& b) { return a.begin < b.begin; });
    return entries;
}

// Finds the entry whose [begin, end) holds fc: upper_bound finds the first entry beginning after
// fc, and the one before it is checked. With entries [0,100) and [200,300), fc 150 lands in the
// gap and gives nullptr. The entries must be sorted by begin.
const BinEntry* entry_at(const std::vector<BinEntry>& entries, std::uint32_t fc)
{
    auto found = std::upper_bound(entries.begin(), entries.end(), fc,
                                  [](std::uint32_t value, const BinEntry& entry) { return value < entry.begin; });
    if (found == entries.begin()) {
        return nullptr;
    }
    --found;
    return fc < found->end ? &*found : nullptr;
}

// A toggle property: 0 off, 1 on, 0x80 as the style has it, 0x81 the opposite.
bool toggled(unsigned char operand, bool style_value)
{
    // An operand other than the four listed keeps the style's value, as 0x80 does.
    switch (operand) {
    case 0: return false;
    case 1: return true;
    case 0x80: return style_value;
    case 0x81: return !style_value;
    default: return style_value;
    }
}

// Applies the character sprms of a grpprl to a look; `style` is the look of the text's style,
// for the toggles. A character style it names is left to the caller (see character_style).
void apply_character_sprms(const Bytes& grpprl, std::size_t from, WordLook& look, const WordLook& style)
{
    // An offset past the grpprl's end applies nothing.
    if (from > grpprl.size()) {
        return;
    }
    for (const WordSprm& sprm : word_sprms(grpprl.data() + from, grpprl.size() - from)) {
        const unsigned char first = sprm.size > 0 ? sprm.operand[0] : 0;
        // Reads a 16-bit little-endian operand, giving 0 when the operand is shorter.
        const auto word = [&]() { return sprm.size >= 2 ? sprm.operand[0] | (sprm.operand[1] << 8) : 0; };
        switch (sprm.code) {
        case SprmBold: look.bold = toggled(first, style.bold); break;
        case SprmItalic: look.italic = toggled(first, style.italic); break;
        case SprmHidden: look.hidden = toggled(first, style.hidden); break;
        // Any nonzero underline kind counts as underlined.
        case SprmUnderline: look.underline = first != 0; break;
        case SprmScript: look.raised = first != 0; break;
        // Both the script sprm and the raise sprm set one flag: any nonzero value counts as
        // raised.
        case SprmRaise: look.raised = word() != 0; break;
        case SprmSize: look.half_points = std::clamp(word(), 2, 3276); break;
        case SprmFont: look.font = std::clamp(word(), 0, 0x7FFF); break;
        // Index 0 is the automatic colour. An index past the table leaves the colour as it was.
        case SprmColourIndex:
            if (first == 0) {
                look.colour.reset();
            } else if (first < std::size(IndexColours)) {
                look.colour = IndexColours[first];
            }
            break;
        case SprmColour:
            if (sprm.size >= 4) {
                if (sprm.operand[3] == 0xFF) {
                    look.colour.reset();  // the automatic colour
                } else {
                    // The first three operand bytes are red, green and blue: bytes 12 34 56 00
                    // give 0x123456.
                    look.colour = std::uint32_t{sprm.operand[0]} << 16 | std::uint32_t{sprm.operand[1]} << 8 |
                                  std::uint32_t{sprm.operand[2]};
                }
            }
            break;
        default: break;
        }
    }
}

// A style of the style sheet: its kind (1 paragraph, 2 character), its base style and its
// property changes.
struct Style {
    int kind = 0;
    int base = 0xFFF;
    Bytes paragraph;  // istd and grpprl
    Bytes character;  // grpprl
};

// Reads each entry of the style sheet into a Style at its index, so a style's istd indexes the
// vector. The sheet opens with a 16-bit header size, the style count and the fixed part's size.
// Entries follow the header, each with a 16-bit size.
std::vector<Style> read_styles(const Bytes& sheet)
{
    std::vector<Style> styles;
    if (sheet.size() < 6) {
        return styles;
    }
    const std::size_t header = read_le16(sheet, 0);
    const std::size_t count = std::min<std::size_t>(read_le16(sheet, 2), MaxStyles);
    const std::size_t base_size = read_le16(sheet, 4);
    std::size_t at = 2 + header;
    for (std::size_t i = 0; i < count && at + 2 <= sheet.size(); ++i) {
        const std::size_t size = read_le16(sheet, at);
        const std::size_t begin = at + 2;
        at = begin + size;
        Style style;
        // An entry that is too short, or runs past the sheet, still takes its place as an empty
        // style, so that later indices keep matching their istd.
        if (size < base_size || base_size < 10 || at > sheet.size()) {
            styles.push_back(style);
            continue;
        }
        // The low 4 bits of this word give the kind, and the remaining bits give the base style.
        style.kind = read_le16(sheet, begin + 2) & 0x0F;
        style.base = read_le16(sheet, begin + 2) >> 4;
        const std::size_t upx_count = read_le16(sheet, begin + 4) & 0x0F;
        // The name: its length, its characters and a terminating zero, in UTF-16.
        std::size_t place = begin + base_size;
        // Skips the name: a length word, then length + 1 UTF-16 units. For a name of 6 characters
        // that is 2 + 14 = 16 bytes.
        place += 2 + (std::size_t{read_le16(sheet, place)} + 1) * 2;
        for (std::size_t u = 0; u < upx_count && place + 2 <= at; ++u) {
            // Each property group starts at an even offset from the start of the entry.
            if ((place - begin) % 2 != 0) {
                ++place;
            }
            const std::size_t length = read_le16(sheet, place);
            place += 2;
            if (length > at - std::min(place, at)) {
                break;
            }
            const Bytes upx(sheet.begin() + static_cast<std::ptrdiff_t>(place),
                            sheet.begin() + static_cast<std::ptrdiff_t>(place + length));
            // A paragraph style holds its paragraph properties first and its character properties
            // second; a character style holds only character properties.
            if (style.kind == 1 && u == 0) {
                style.paragraph = upx;
            } else if ((style.kind == 1 && u == 1) || (style.kind == 2 && u == 0)) {
                style.character = upx;
            }
            place += length;
        }
        styles.push_back(std::move(style));
    }
    return styles;
}

// The looks of the styles, each built on its base's, and the lists their paragraphs are in.
class StyleSheet {
public:
    explicit StyleSheet(std::vector<Style> styles) : styles_(std::move(styles)) {}

    // Starts the memoized walk up the base chain at depth 0.
    WordLook look(int istd) { return look(istd, 0); }

    // The list (ilfo) and level a paragraph style gives.
    std::pair<int, int> list(int istd)
    {
        // Collects the chain from istd up to its root, stopping at a base out of range or at
        // MaxStyleDepth. It then applies the chain root first, so a derived style's list sprms
        // override its base's. The first 2 bytes of each paragraph group, the istd, are skipped.
        std::pair<int, int> list{0, 0};
        std::vector<int> chain;
        for (int at = istd; at >= 0 && static_cast<std::size_t>(at) < styles_.size() &&
                            chain.size() < static_cast<std::size_t>(MaxStyleDepth);
             at = styles_[static_cast<std::size_t>(at)].base) {
            chain.push_back(at);
        }
        for (auto i = chain.rbegin(); i != chain.rend(); ++i) {
            const Bytes& papx = styles_[static_cast<std::size_t>(*i)].paragraph;
            if (papx.size() > 2) {
                paragraph_list(papx.data() + 2, papx.size() - 2, list);
            }
        }
        return list;
    }

    // When a grpprl repeats a sprm, the last one wins. The level is clamped to 8, so it always
    // indexes the nine-level counters.
    static void paragraph_list(const unsigned char* grpprl, std::size_t size, std::pair<int, int>& list)
    {
        for (const WordSprm& sprm : word_sprms(grpprl, size)) {
            if (sprm.code == SprmList && sprm.size >= 2) {
                list.first = sprm.operand[0] | (sprm.operand[1] << 8);
            } else if (sprm.code == SprmListLevel && sprm.size >= 1) {
                list.second = std::min<int>(sprm.operand[0], LevelCount - 1);
            }
        }
    }

    // A character style's changes on top of a look.
    WordLook with_character_style(int istd, const WordLook& look)
    {
        // Only character styles change the look; istd 0, an index out of range or any other kind
        // returns the look unchanged.
        if (istd <= 0 || static_cast<std::size_t>(istd) >= styles_.size() ||
            styles_[static_cast<std::size_t>(istd)].kind != 2) {
            return look;
        }
        WordLook styled = look;
        std::vector<int> chain;
        // The chain stops at the first base that is not a character style, and its root is applied
        // first.
        for (int at = istd;
             at > 0 && static_cast<std::size_t>(at) < styles_.size() &&
             styles_[static_cast<std::size_t>(at)].kind == 2 && chain.size() < static_cast<std::size_t>(MaxStyleDepth);
             at = styles_[static_cast<std::size_t>(at)].base) {
            chain.push_back(at);
        }
        for (auto i = chain.rbegin(); i != chain.rend(); ++i) {
            // Each style's toggles flip relative to the look built so far.
            const WordLook before = styled;
            apply_character_sprms(styles_[static_cast<std::size_t>(*i)].character, 0, styled, before);
        }
        return styled;
    }

private:
    // A memoized recursion: each style's look is its base's look plus its own character sprms.
    // Past MaxStyleDepth the default look is returned, which ends a loop of bases.
    WordLook look(int istd, int depth)
    {
        if (istd < 0 || static_cast<std::size_t>(istd) >= styles_.size() || depth > MaxStyleDepth) {
            return {};
        }
        const auto known = looks_.find(istd);
        if (known != looks_.end()) {
            return known->second;
        }
        const Style& style = styles_[static_cast<std::size_t>(istd)];
        // A style that names itself as its base starts from the default look instead of recursing.
        WordLook look = style.base == istd ? WordLook{} : this->look(style.base, depth + 1);
        const WordLook base = look;
        apply_character_sprms(style.character, 0, look, base);
        looks_.emplace(istd, look);
        return look;
    }

    std::vector<Style> styles_;
    std::map<int, WordLook> looks_;
};

// One level of a list: where its numbers start, their format and the text of its mark.
struct ListLevel {
    int start = 1;
    int format = 0;
    std::u16string text;  // characters below 9 stand for the number of that level
};

// The id is what list overrides refer to.
struct List {
    std::int32_t id = 0;
    std::vector<ListLevel> levels;
};

// The list table holds a 16-bit count, then 28-byte list records, then the levels of every list in
// order. Each list has one level if it is simple, nine otherwise.
std::vector<List> read_lists(const Bytes& table, const Bytes& fib)
{
    std::vector<List> lists;
    const std::uint32_t begin = read_le32(fib, FibLists);
    const std::uint32_t length = read_le32(fib, FibLists + 4);
    if (length < 2 || begin >= table.size() || length > table.size() - begin) {
        return lists;
    }
    // The count is limited to the records that the table's length can hold.
    const std::size_t count = std::min<std::size_t>(read_le16(table, begin), (length - 2) / 28);
    // The levels begin right after the last list record.
    std::size_t at = begin + 2 + count * 28;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t lstf = begin + 2 + i * 28;
        List list;
        list.id = static_cast<std::int32_t>(read_le32(table, lstf));
        // Bit 0 of byte 26 of the record marks a simple list.
        const bool simple = (table[lstf + 26] & 1) != 0;
        for (int l = 0; l < (simple ? 1 : LevelCount) && at + 28 <= table.size(); ++l) {
            ListLevel level;
            level.start =
                static_cast<int>(std::clamp<std::int32_t>(static_cast<std::int32_t>(read_le32(table, at)), 0, 0x7FFF));
            level.format = table[at + 4];
            // A level's 28 fixed bytes are followed by two property groups, whose sizes are bytes
            // 24 and 25; both are skipped to reach the 16-bit character count of the text.
            at += 28 + std::size_t{table[at + 24]} + std::size_t{table[at + 25]};
            const std::size_t characters = read_le16(table, at);
            at += 2;
            // Text running past the stream ends reading for every later level and list. The list
            // being read keeps the levels it already has.
            if (characters * 2 > table.size() - std::min(at, table.size())) {
                at = table.size();
                break;
            }
            for (std::size_t c = 0; c < characters; ++c) {
                level.text += static_cast<char16_t>(read_le16(table, at + c * 2));
            }
            at += characters * 2;
            list.levels.push_back(std::move(level));
        }
        lists.push_back(std::move(list));
    }
    return lists;
}

// A bullet as a document's text can hold it (Windows-1252): the symbol fonts' private characters
// become their common form, and a mark it has no character for the round bullet.
char32_t bullet_character(char16_t c)
{
    // Characters in 0xF000..0xF0FF are read by their low byte: a dash-like byte becomes an en
    // dash, 0x6F becomes the letter o, and anything else a round bullet.
    if (c >= 0xF000 && c <= 0xF0FF) {
        switch (c & 0xFF) {
        case 0x2D:
        case 0x96: return U'\u2013';
        case 0x6F: return U'o';
        default: return U'\u2022';
        }
    }
    // Control characters, and characters for which document_byte gives 0, become the round bullet.
    return c < 0x20 || document_byte(c) == 0 ? U'\u2022' : c;
}

constexpr int BulletFormat = 23;
constexpr int NoNumberFormat = 255;

// Gives each paragraph of a list its mark, counting the numbers of every list and level.
void number_paragraphs(std::vector<WordParagraph>& paragraphs, const std::vector<std::pair<int, int>>& lists_of,
                       const std::vector<List>& lists, const std::vector<std::int32_t>& overrides)
{
    // Counters are kept per list id rather than per override, so paragraphs under two overrides of
    // one list share their numbering.
    std::map<std::int32_t, std::array<int, LevelCount>> counters;
    std::map<std::int32_t, std::array<bool, LevelCount>> started;
    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
        const auto [override_index, level] = lists_of[p];
        // Override index 0 means the paragraph is in no list; the index is 1-based into overrides.
        if (override_index < 1 || static_cast<std::size_t>(override_index) > overrides.size()) {
            continue;
        }
        const std::int32_t id = overrides[static_cast<std::size_t>(override_index) - 1];
        const auto list = std::find_if(lists.begin(), lists.end(), [&](const List& l) { return l.id == id; });
        if (list == lists.end() || list->levels.empty()) {
            continue;
        }
        // Clamps a level to the last one defined, so a simple list's single level serves every
        // level.
        const auto level_of = [&](int l) -> const ListLevel& {
            return list->levels[std::min(static_cast<std::size_t>(l), list->levels.size() - 1)];
        };
        auto& count = counters[id];
        auto& begun = started.try_emplace(id).first->second;
        const ListLevel& own = level_of(level);
        // The first paragraph at a level takes that level's start, and later ones add 1, capped at
        // 0x7FFF. Starting at 3, the paragraphs count 3, 4, 5.
        count[static_cast<std::size_t>(level)] = begun[static_cast<std::size_t>(level)]
                                                     ? std::min(count[static_cast<std::size_t>(level)] + 1, 0x7FFF)
                                                     : own.start;
        begun[static_cast<std::size_t>(level)] = true;
        // Every deeper level restarts when a paragraph at this level appears.
        for (int deeper = level + 1; deeper < LevelCount; ++deeper) {
            begun[static_cast<std::size_t>(deeper)] = false;
        }
        // A level with no number still counts, but gets no label.
        if (own.format == NoNumberFormat) {
            continue;
        }
        std::string label;
        if (own.format == BulletFormat) {
            append_utf8(label, own.text.empty() ? U'\u2022' : bullet_character(own.text.front()));
            paragraphs[p].bullet = true;
        } else {
            // With the text {0, '.', 1, '.'}, a paragraph at level 1 whose level-0 count is 2 and
            // level-1 count is 3 gets "2.3.". A level not yet begun shows its start.
            for (const char16_t c : own.text) {
                if (c < LevelCount) {
                    const int shown = begun[c] ? count[c] : level_of(c).start;
                    label += word_list_number(shown, level_of(c).format);
                } else {
                    append_utf8(label, c);
                }
            }
        }
        paragraphs[p].label = std::move(label);
    }
}

// Greedy subtraction from the largest numeral down: 1994 gives m, cm, xc, iv, that is "mcmxciv".
std::string roman(int value, bool upper)
{
    static constexpr std::pair<int, const char*> Numerals[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    std::string text;
    for (const auto& [amount, numeral] : Numerals) {
        for (; value >= amount; value -= amount) {
            text += numeral;
        }
    }
    if (upper) {
        // Subtracting 32 uppercases, since every numeral is a lowercase ASCII letter.
        std::transform(text.begin(), text.end(), text.begin(), [](char c) { return static_cast<char>(c - 32); });
    }
    return text;
}

// Where the sections begin, and whether each starts a new page.
struct SectionStart {
    std::uint32_t position = 0;
    bool new_page = true;
};

// The section table holds count+1 positions and count 12-byte descriptors, so it has (size - 4) /
// 16 sections. The first section, which starts at 0, is skipped. The properties' offset lies 2
// bytes into each descriptor.
std::vector<SectionStart> section_starts(const Bytes& document, const Bytes& sections)
{
    std::vector<SectionStart> starts;
    if (sections.size() < 4) {
        return starts;
    }
    const std::size_t count = (sections.size() - 4) / 16;
    for (std::size_t i = 1; i < count; ++i) {
        const std::uint32_t begin = read_le32(sections, i * 4);
        const std::uint32_t sepx = read_le32(sections, (count + 1) * 4 + i * 12 + 2);
        int kind = 2;  // a section starts on a new page unless it says otherwise
        // The offset 0xFFFFFFFF means the section has no properties, and it keeps the default
        // kind.
        if (sepx != 0xFFFFFFFFu && document.size() >= 2 && sepx <= document.size() - 2) {
            // The grpprl's size word is clipped to what is left of the stream.
            const std::size_t size = std::min<std::size_t>(read_le16(document, sepx), document.size() - sepx - 2);
            for (const WordSprm& sprm : word_sprms(document.data() + sepx + 2, size)) {
                if (sprm.code == SprmSectionBreak && sprm.size >= 1) {
                    kind = sprm.operand[0];
                }
            }
        }
        // A kind of 2 or more counts as starting a new page; 0 or 1 does not.
        starts.push_back({begin, kind >= 2});
    }
    return starts;
}

// A header or footer as a line of text: paragraph marks become line ends (the last dropped),
// fields show their result and not their code, a page number field and a page count field stand
// as WordPageNumber and WordPageCount, other control characters are left out.
std::u16string story_text(std::u16string_view text)
{
    constexpr char16_t FieldBegin = 0x13;
    constexpr char16_t FieldSeparator = 0x14;
    constexpr char16_t FieldEnd = 0x15;
    std::u16string shown;
    // depth counts open fields. A field begin inside a result starts a new code and clears the one
    // before.
    int depth = 0;
    bool in_code = false;
    bool numbered = false;  // the result of the field being read is a page number: left out
    std::u16string code;
    for (const char16_t c : text) {
        if (c == FieldBegin) {
            ++depth;
            in_code = true;
            code.clear();
        } else if (c == FieldSeparator && depth > 0) {
            in_code = false;
            // Leading spaces are trimmed. " PAGE \* MERGEFORMAT " becomes WordPageNumber;
            // "NUMPAGES" does not start with "PAGE", so it becomes WordPageCount.
            const std::size_t first = code.find_first_not_of(u' ');
            const std::u16string_view name =
                first == std::u16string::npos ? std::u16string_view() : std::u16string_view(code).substr(first);
            if (name.starts_with(u"PAGE") || name.starts_with(u"NUMPAGES")) {
                shown += name.starts_with(u"PAGE") ? WordPageNumber : WordPageCount;
                numbered = true;
            }
        } else if (c == FieldEnd && depth > 0) {
            --depth;
            in_code = false;
            numbered = false;
        } else if (in_code) {
            code += c;
        } else if (numbered) {
            continue;
        } else if (c == ParagraphMark || c == 0x0B) {
            shown += u'\n';
        } else if (c >= 0x20 || c == u'\t') {
            shown += c == u'\t' ? u' ' : c;
        }
    }
    while (!shown.empty() && (shown.back() == u'\n' || shown.back() == u' ')) {
        shown.pop_back();
    }
    return shown;
}

// The first section's odd-page header and footer: the header stories follow the main text and
// the footnotes; the first six are separators, then each section has six (even and odd header,
// even and odd footer, first-page header and footer).
void read_headers(WordStory& story, const std::u16string& all, std::uint32_t start, const Bytes& places)
{
    // Stories 0 to 5 are separators, so the first section's even header is 6, its odd header 7,
    // its even footer 8 and its odd footer 9.
    constexpr std::size_t OddHeader = 7;
    constexpr std::size_t OddFooter = 9;
    const std::size_t count = places.size() / 4;
    const auto part = [&](std::size_t index) -> std::u16string {
        // A story needs both its own position and the next one in the table.
        if (index + 1 >= count) {
            return {};
        }
        // The table's positions are relative to the first header story, so start shifts them into
        // all.
        const std::size_t begin = std::size_t{start} + read_le32(places, index * 4);
        const std::size_t end = std::size_t{start} + read_le32(places, (index + 1) * 4);
        // An empty story, or one reaching past the text read, gives an empty string.
        if (begin >= end || end > all.size()) {
            return {};
        }
        return story_text(std::u16string_view(all).substr(begin, end - begin));
    };
    story.header = part(OddHeader);
    story.footer = part(OddFooter);
}

}  // namespace

// Splits a grpprl into sprms. The top three bits of each 16-bit code give the operand size: 0 or 1
// gives 1 byte, 2, 4 or 5 gives 2, 3 gives 4, and 7 gives 3. The bytes 35 08 01 give code 0x0835
// with a 1-byte operand. Code value 6 is variable-length: one length byte, or for the table
// definition a 16-bit length that counts one more than the operand.
std::vector<WordSprm> word_sprms(const unsigned char* grpprl, std::size_t size)
{
    std::vector<WordSprm> sprms;
    std::size_t at = 0;
    while (at + 2 <= size) {
        const auto code = static_cast<std::uint16_t>(grpprl[at] | (grpprl[at + 1] << 8));
        at += 2;
        std::size_t operand = 0;
        switch (code >> 13) {
        case 0:
        case 1: operand = 1; break;
        case 2:
        case 4:
        case 5: operand = 2; break;
        case 3: operand = 4; break;
        case 7: operand = 3; break;
        default:
            if (code == SprmTabs) {
                return sprms;  // its length is told otherwise; nothing read here follows it
            }
            if (code == SprmTableDefinition) {
                if (at + 2 > size) {
                    return sprms;
                }
                const std::size_t length = grpprl[at] | (grpprl[at + 1] << 8);
                at += 2;
                operand = length > 0 ? length - 1 : 0;
            } else {
                if (at + 1 > size) {
                    return sprms;
                }
                operand = grpprl[at++];
            }
            break;
        }
        // A truncated operand ends the list; only the sprms before it are returned.
        if (operand > size - at) {
            return sprms;
        }
        sprms.push_back({code, grpprl + at, operand});
        at += operand;
    }
    return sprms;
}

std::string word_list_number(int value, int format)
{
    value = std::clamp(value, 0, 0x7FFF);
    switch (format) {
    case 1:
    // Format 1 gives uppercase and 2 lowercase Roman numerals, but only for 1..3999; other values
    // are written in decimal.
    case 2: return value > 0 && value < 4000 ? roman(value, format == 1) : std::to_string(value);
    case 3:
    case 4: {
        if (value < 1) {
            return std::to_string(value);
        }
        // a..z, then aa..zz, and so on, as Word counts.
        const char letter = static_cast<char>((format == 3 ? 'A' : 'a') + (value - 1) % 26);
        // The letter repeats once per full alphabet: with format 4, 27 gives "aa" and 28 gives
        // "bb".
        return std::string(static_cast<std::size_t>((value - 1) / 26 + 1), letter);
    }
    // Format 22 pads values below 10 with a zero: 7 gives "07".
    case 22: return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
    default: return std::to_string(value);
    }
}

WordLook WordStory::look_at(std::uint32_t position) const
{
    // The runs are sorted by begin. A position before the first run, or in a gap, gets the default
    // look.
    const auto found = std::upper_bound(runs.begin(), runs.end(), position,
                                        [](std::uint32_t value, const WordRun& run) { return value < run.begin; });
    if (found == runs.begin()) {
        return {};
    }
    const WordRun& run = *std::prev(found);
    return position < run.end ? run.look : WordLook{};
}

const WordParagraph* WordStory::paragraph_at(std::uint32_t position) const
{
    // The paragraphs are sorted and contiguous, so the last one beginning at or before the
    // position holds it, unless the position lies past the text.
    const auto found =
        std::upper_bound(paragraphs.begin(), paragraphs.end(), position,
                         [](std::uint32_t value, const WordParagraph& paragraph) { return value < paragraph.begin; });
    if (found == paragraphs.begin()) {
        return nullptr;
    }
    const WordParagraph& paragraph = *std::prev(found);
    return position < paragraph.end ? &paragraph : nullptr;
}

bool WordStory::page_starts_between(std::uint32_t after, std::uint32_t upto) const
{
    // True when a page start p satisfies after < p <= upto. With starts {100}, the pair (99, 100)
    // gives true and (100, 200) gives false.
    const auto found = std::upper_bound(page_starts.begin(), page_starts.end(), after);
    return found != page_starts.end() && *found <= upto;
}

WordStory read_word_story(const CompoundFile& file, const Bytes& document)
{
    WordStory story;
    const std::uint16_t version = read_le16(document, 2);
    // A version of 105 or lower, or a stream shorter than the FIB, gives an empty story.
    if (version <= 105 || document.size() < FibSize) {
        return story;
    }
    // Bit 0x0200 of the flags word picks which of the two table streams holds the tables.
    const bool table1 = (read_le16(document, 0x0A) & 0x0200) != 0;
    const std::optional<Bytes> table = file.stream(table1 ? "1Table" : "0Table");
    if (!table) {
        return story;
    }
    const std::vector<TextPiece> pieces = read_pieces(stream_part(*table, document, FibPieces));
    const std::uint32_t length = std::min(read_le32(document, FibText), MaxText);
    // Every length is capped at MaxText. The header stories start after the main text and the
    // footnotes, and end after the header text.
    const std::uint32_t headers_at =
        std::min(length + std::min(read_le32(document, FibFootnoteText), MaxText), MaxText);
    const std::uint32_t headers_end =
        std::min(headers_at + std::min(read_le32(document, FibHeaderText), MaxText), MaxText);
    std::u16string all;
    for (const TextPiece& piece : pieces) {
        // Pieces must follow each other from position 0. The first gap or out-of-order piece ends
        // the text, which may then be shorter than the FIB says.
        if (piece.begin != all.size() || piece.begin >= headers_end) {
            break;
        }
        for (std::uint32_t cp = piece.begin; cp < piece.end && cp < headers_end; ++cp) {
            const std::size_t at = piece.fc + std::size_t{cp - piece.begin} * (piece.compressed ? 1 : 2);
            if (at + (piece.compressed ? 1 : 2) > document.size()) {
                // Any character outside the document stream discards the whole story.
                return {};
            }
            all += piece.compressed ? from_1252(document[at]) : static_cast<char16_t>(read_le16(document, at));
        }
    }
    // Only the main text is kept; all still holds the header stories for read_headers.
    story.text = all.substr(0, length);
    if (story.text.empty()) {
        return story;
    }
    read_headers(story, all, headers_at, stream_part(*table, document, FibHeaderStories));
    for (const std::string& name : word_font_table(stream_part(*table, document, FibFonts), true)) {
        story.fonts.push_back(name);
    }

    StyleSheet styles(read_styles(stream_part(*table, document, FibStyles)));
    const std::vector<BinEntry> characters =
        read_bins(document, stream_part(*table, document, FibCharacterBins), false);
    const std::vector<BinEntry> paragraph_bins =
        read_bins(document, stream_part(*table, document, FibParagraphBins), true);

    // The paragraphs: each ends at its mark; its properties are those of the mark.
    std::vector<std::pair<int, int>> lists_of;
    // A set keeps the page starts sorted and without duplicates.
    std::set<std::uint32_t> page_starts;
    // A section's end is marked as a page break is; only its section's kind says whether a page
    // begins there.
    const std::vector<SectionStart> sections = section_starts(document, stream_part(*table, document, FibSections));
    std::set<std::uint32_t> section_ends;
    for (const SectionStart& section : sections) {
        section_ends.insert(section.position);
        // A section at position 0 starts no page, since the text begins there anyway.
        if (section.new_page && section.position > 0) {
            page_starts.insert(section.position);
        }
    }
    std::uint32_t begin = 0;
    const auto size = static_cast<std::uint32_t>(story.text.size());
    for (std::uint32_t cp = 0; cp < size; ++cp) {
        const char16_t c = story.text[cp];
        // A page break starts a page at the next character, unless a section begins there; then
        // only the section's kind decides.
        if (c == PageBreak && cp + 1 < size && !section_ends.contains(cp + 1)) {
            page_starts.insert(cp + 1);
        }
        const bool section_end = c == PageBreak && section_ends.contains(cp + 1);
        // The last character also ends a paragraph, so text with no final mark still forms one.
        if (c != ParagraphMark && c != CellMark && !section_end && cp + 1 != size) {
            continue;
        }
        WordParagraph paragraph{begin, cp + 1, 0, {}, false};
        std::pair<int, int> list{0, 0};
        // A paragraph's properties are those of its mark, found through the mark's file offset.
        const std::optional<std::uint32_t> fc = offset_of(pieces, cp);
        const BinEntry* entry = fc ? entry_at(paragraph_bins, *fc) : nullptr;
        // The properties begin with a 2-byte istd. The style's list comes first, and the
        // paragraph's own sprms then override it.
        if (entry != nullptr && entry->properties.size() >= 2) {
            paragraph.style = read_le16(entry->properties, 0);
            list = styles.list(paragraph.style);
            StyleSheet::paragraph_list(entry->properties.data() + 2, entry->properties.size() - 2, list);
            for (const WordSprm& sprm : word_sprms(entry->properties.data() + 2, entry->properties.size() - 2)) {
                // A page break before the first paragraph is ignored, since position 0 is not a
                // page start.
                if (sprm.code == SprmPageBreakBefore && sprm.size >= 1 && sprm.operand[0] != 0 && begin > 0) {
                    page_starts.insert(begin);
                }
            }
        }
        story.paragraphs.push_back(std::move(paragraph));
        lists_of.push_back(list);
        begin = cp + 1;
    }

    // The runs: the paragraph style's look, a character style's and the characters' own changes.
    std::map<std::pair<const BinEntry*, int>, WordLook> looks;
    for (const WordParagraph& paragraph : story.paragraphs) {
        const WordLook style_look = styles.look(paragraph.style);
        for (std::uint32_t cp = paragraph.begin; cp < paragraph.end; ++cp) {
            const std::optional<std::uint32_t> fc = offset_of(pieces, cp);
            const BinEntry* entry = fc ? entry_at(characters, *fc) : nullptr;
            const auto key = std::make_pair(entry, paragraph.style);
            auto known = looks.find(key);
            if (known == looks.end()) {
                WordLook look = style_look;
                if (entry != nullptr) {
                    for (const WordSprm& sprm : word_sprms(entry->properties.data(), entry->properties.size())) {
                        // A character style applies before the direct sprms, and the toggles in
                        // those sprms flip relative to the paragraph style's look.
                        if (sprm.code == SprmCharacterStyle && sprm.size >= 2) {
                            look = styles.with_character_style(sprm.operand[0] | (sprm.operand[1] << 8), look);
                        }
                    }
                    apply_character_sprms(entry->properties, 0, look, style_look);
                }
                known = looks.emplace(key, look).first;
            }
            // Adjacent characters with equal looks share one run, even across paragraphs, so the
            // runs cover every character, sorted.
            if (!story.runs.empty() && story.runs.back().end == cp && story.runs.back().look == known->second) {
                story.runs.back().end = cp + 1;
            } else {
                story.runs.push_back({cp, cp + 1, known->second});
            }
        }
    }

    // The lists' marks.
    const Bytes& stream = *table;
    std::vector<std::int32_t> overrides;
    const std::uint32_t lfo = read_le32(document, FibListOverrides);
    const std::uint32_t lfo_length = read_le32(document, FibListOverrides + 4);
    // The overrides table holds a 32-bit count, then 16-byte records that begin with a list id. A
    // paragraph's override index is 1-based into this vector.
    if (lfo < stream.size() && lfo_length <= stream.size() - lfo && lfo_length >= 4) {
        const std::size_t count = std::min<std::size_t>(read_le32(stream, lfo), (lfo_length - 4) / 16);
        for (std::size_t i = 0; i < count; ++i) {
            overrides.push_back(static_cast<std::int32_t>(read_le32(stream, lfo + 4 + i * 16)));
        }
    }
    number_paragraphs(story.paragraphs, lists_of, read_lists(stream, document), overrides);

    // Page starts at or past the end of the text are dropped.
    story.page_starts.assign(page_starts.begin(), page_starts.lower_bound(size));
    return story;
}

}  // namespace tivaro
