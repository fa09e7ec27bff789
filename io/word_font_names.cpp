#include "io/word_font_names.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

#include "io/compound_file.h"
#include "io/word_story.h"

namespace tivaro {

namespace {

// Compound files larger than this are not read (no Word document comes near it).
constexpr std::size_t MaxFileSize = 256u * 1024u * 1024u;

struct FontEntry {
    std::string name;
    unsigned char pitch_family = 0;
};

// The fonts by font number, as the font table holds them (an empty name stays in its place): each
// entry begins with its length less one and its pitch and family byte. Word 97 and later: the
// name in UTF-16 from byte 40 on, after the table's entry count and extra-data size. Word 6 and
// 95: in 8-bit characters from byte 6 on, after the table's size.
std::vector<FontEntry> font_table(const Bytes& fonts, bool wide)
{
    const std::size_t name_at = wide ? 40 : 6;
    std::vector<FontEntry> names;
    for (std::size_t at = wide ? 4 : 2; at + name_at < fonts.size(); at += std::size_t{fonts[at]} + 1) {
        const std::size_t end = std::min(fonts.size(), at + std::size_t{fonts[at]} + 1);
        std::string name;
        for (std::size_t c = at + name_at; c + (wide ? 1 : 0) < end; c += wide ? 2 : 1) {
            const std::uint16_t unit = wide ? read_le16(fonts, c) : fonts[c];
            if (unit == 0) {
                break;
            }
            name += static_cast<char>(unit < 0x100 ? unit : '?');
        }
        names.push_back({std::move(name), fonts[at + 1]});
    }
    return names;
}

void add_fonts(const std::vector<FontEntry>& fonts, int standard, WordFileInfo& info)
{
    for (const FontEntry& font : fonts) {
        if (!font.name.empty() && std::find(info.fonts.begin(), info.fonts.end(), font.name) == info.fonts.end()) {
            info.fonts.push_back(font.name);
            info.pitch_families.push_back(font.pitch_family);
        }
    }
    if (standard >= 0 && static_cast<std::size_t>(standard) < fonts.size()) {
        info.standard_font = fonts[static_cast<std::size_t>(standard)].name;
    }
}

// The number of the font the style sheet gives the standard paragraph style (its header's
// first font), or -1.
int standard_font_number(const Bytes& styles)
{
    constexpr std::size_t StandardFontAt = 14;
    return styles.size() >= StandardFontAt + 2 ? read_le16(styles, StandardFontAt) : -1;
}

// The font names once each, in table order, and the standard one, from the font table and the
// style sheet: in the table stream for Word 97 and later, in the document stream for Word 6 and
// 95.
void read_fonts(const CompoundFile& file, const Bytes& document, std::uint16_t version, WordFileInfo& info)
{
    const bool word6 = version <= 105;
    std::optional<Bytes> table;
    if (!word6) {
        const bool table1 = (read_le16(document, 0x0A) & 0x0200) != 0;
        table = file.stream(table1 ? "1Table" : "0Table");
        if (!table) {
            return;
        }
    }
    const Bytes& stream = word6 ? document : *table;
    add_fonts(font_table(stream_part(stream, document, word6 ? 0xD0 : 0x112), !word6),
              standard_font_number(stream_part(stream, document, word6 ? 0x60 : 0xA2)), info);
}

// The fonts of a Word for Windows 1 or 2 document, which is no compound file: the header places
// the font table (its offset at 0xB2, its 16-bit size at 0xB6); each entry is its length less one,
// its pitch and family byte and, from Word 2 on, one more byte before the name. Word 1 has three
// fonts of its own before them. The standard style's font is the first one.
void read_early_fonts(const Bytes& data, WordFileInfo& info)
{
    constexpr std::uint16_t Word2 = 0xA5DB;
    constexpr std::uint16_t Word1[] = {0xA59B, 0xA59C};
    const std::uint16_t ident = read_le16(data, 0);
    const bool word2 = ident == Word2;
    if (!word2 && std::find(std::begin(Word1), std::end(Word1), ident) == std::end(Word1)) {
        return;  // Word for DOS and for the Macintosh keep their fonts elsewhere
    }
    const std::uint32_t begin = read_le32(data, 0xB2);
    const std::size_t length = read_le16(data, 0xB6);
    if (begin >= data.size() || length > data.size() - begin) {
        return;
    }
    const Bytes table(data.begin() + begin, data.begin() + begin + static_cast<std::ptrdiff_t>(length));
    std::vector<FontEntry> fonts;
    if (!word2) {
        fonts = {{"Tms Rmn", 0x12}, {"Symbol", 0x12}, {"Helv", 0x22}};
    }
    const std::size_t name_at = word2 ? 3 : 2;
    for (std::size_t at = 2; at + name_at < table.size(); at += std::size_t{table[at]} + 1) {
        const std::size_t end = std::min(table.size(), at + std::size_t{table[at]} + 1);
        std::string name;
        for (std::size_t c = at + name_at; c < end && table[c] != 0; ++c) {
            name += static_cast<char>(table[c]);
        }
        fonts.push_back({std::move(name), table[at + 1]});
    }
    add_fonts(fonts, 0, info);
}

// The first bytes of the Word files before Word 6 that are no compound files: Word for DOS,
// Word for Windows 1 and 2, Word for the Macintosh 4 and 5.
bool is_early_word_file(const Bytes& data)
{
    static constexpr std::uint16_t Idents[] = {0xBE31, 0xA59B, 0xA59C, 0xA5DB, 0x37FE};
    const std::uint16_t ident = read_le16(data, 0);
    return data.size() >= 128 && std::find(std::begin(Idents), std::end(Idents), ident) != std::end(Idents);
}

WordFileInfo kind_only(WordFileKind kind)
{
    WordFileInfo info;
    info.kind = kind;
    return info;
}

}  // namespace

std::vector<std::string> word_font_table(const Bytes& fonts, bool wide)
{
    std::vector<std::string> names;
    for (FontEntry& entry : font_table(fonts, wide)) {
        names.push_back(std::move(entry.name));
    }
    return names;
}

WordFileInfo read_word_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return kind_only(WordFileKind::Unreadable);
    }
    Bytes data;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        data.insert(data.end(), buffer, buffer + in.gcount());
        if (data.size() > MaxFileSize) {
            // Not read: the converter alone judges a file this large.
            return kind_only(WordFileKind::Readable);
        }
    }
    if (in.bad()) {
        return kind_only(WordFileKind::Unreadable);
    }
    if (!CompoundFile::has_signature(data)) {
        if (!is_early_word_file(data)) {
            return kind_only(WordFileKind::NotWord);
        }
        WordFileInfo info = kind_only(WordFileKind::TooOld);
        read_early_fonts(data, info);
        return info;
    }
    CompoundFile file(std::move(data));
    if (!file.open()) {
        return kind_only(WordFileKind::Damaged);
    }
    const std::optional<Bytes> document = file.stream("WordDocument");
    if (!document) {
        return kind_only(WordFileKind::NotWord);
    }
    // The document stream begins with its identification word (0xA5DC for Word 6 and 95, 0xA5EC
    // for Word 97 and later, four more for Asian editions of Word 95), the file format's number
    // and its flags, one of which marks an encrypted document.
    static constexpr std::uint16_t Idents[] = {0xA5DC, 0xA5EC, 0x8098, 0x8099, 0xA697, 0xA699};
    const std::uint16_t ident = read_le16(*document, 0);
    if (document->size() < 0x120 || std::find(std::begin(Idents), std::end(Idents), ident) == std::end(Idents)) {
        return kind_only(WordFileKind::Damaged);
    }
    const std::uint16_t version = read_le16(*document, 2);
    if (version < 101) {
        return kind_only(WordFileKind::TooOld);
    }
    if ((read_le16(*document, 0x0A) & 0x0100) != 0) {
        return kind_only(WordFileKind::Encrypted);
    }
    WordFileInfo info = kind_only(WordFileKind::Readable);
    info.text_in_mini_stream = file.stream_size("WordDocument").value_or(0) < CompoundMiniCutoff;
    // The length of the list-format overrides (lcbPlfLfo), which every list of the text refers to.
    constexpr std::size_t ListOverridesLength = 0x2EE;
    info.has_lists =
        version > 105 && document->size() >= ListOverridesLength + 4 && read_le32(*document, ListOverridesLength) != 0;
    read_fonts(file, *document, version, info);
    info.story = read_word_story(file, *document);
    return info;
}

unsigned char WordFileInfo::pitch_family_of(const std::string& font) const
{
    const auto found = std::find(fonts.begin(), fonts.end(), font);
    const auto index = static_cast<std::size_t>(found - fonts.begin());
    return index < pitch_families.size() ? pitch_families[index] : 0;
}

std::vector<std::string> word_font_names(const std::string& path)
{
    return read_word_file(path).fonts;
}

}  // namespace tivaro
