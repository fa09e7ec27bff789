#include "io/word_font_names.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

namespace tivaro {

namespace {

using Bytes = std::vector<unsigned char>;

// Compound files larger than this are not read (no Word document comes near it).
constexpr std::size_t MaxFileSize = 256u * 1024u * 1024u;

constexpr std::uint32_t FreeSector = 0xFFFFFFFFu;

std::uint32_t read_u32(const Bytes& data, std::size_t at)
{
    if (at + 4 > data.size()) {
        return FreeSector;
    }
    return static_cast<std::uint32_t>(data[at]) | static_cast<std::uint32_t>(data[at + 1]) << 8 |
           static_cast<std::uint32_t>(data[at + 2]) << 16 | static_cast<std::uint32_t>(data[at + 3]) << 24;
}

std::uint16_t read_u16(const Bytes& data, std::size_t at)
{
    if (at + 2 > data.size()) {
        return 0;
    }
    return static_cast<std::uint16_t>(data[at] | data[at + 1] << 8);
}

// A read-only view of an OLE2 compound file: its sector tables and directory. Every chain it
// follows ends at a sector outside the file or at one it has already passed, so that no table or
// stream it builds is larger than the file itself, however the file's tables loop.
class CompoundFile {
public:
    explicit CompoundFile(Bytes data) : data_(std::move(data)) {}

    static bool has_signature(const Bytes& data)
    {
        static constexpr unsigned char Signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
        return data.size() >= std::size(Signature) &&
               std::equal(std::begin(Signature), std::end(Signature), data.begin());
    }

    // False when the header or the directory is broken.
    bool open()
    {
        if (data_.size() < 512 || !has_signature(data_)) {
            return false;
        }
        const std::uint16_t sector_shift = read_u16(data_, 0x1E);
        const std::uint16_t mini_shift = read_u16(data_, 0x20);
        if ((sector_shift != 9 && sector_shift != 12) || mini_shift != 6) {
            return false;
        }
        sector_size_ = std::size_t{1} << sector_shift;
        // The header fills the first sector; the numbered sectors follow it.
        sector_count_ = data_.size() / sector_size_ - (data_.size() >= sector_size_ ? 1 : 0);
        mini_cutoff_ = read_u32(data_, 0x38);

        read_allocation_table();
        directory_ = chain(read_u32(data_, 0x30), fat_, 0, false);
        // The first entry is the root storage.
        if (directory_.size() < 128 || directory_[0x42] != 5) {
            return false;
        }
        mini_fat_ = to_words(chain(read_u32(data_, 0x3C), fat_, 0, false));
        // The root entry's stream holds the small streams.
        mini_stream_ = chain(read_u32(directory_, 0x74), fat_, read_u32(directory_, 0x78), true);
        return true;
    }

    // The stream of that name in the root storage, if there is one.
    std::optional<Bytes> stream(std::string_view name) const
    {
        for (std::size_t at = 0; at + 128 <= directory_.size(); at += 128) {
            if (directory_[at + 0x42] != 2 || entry_name(at) != name) {
                continue;
            }
            const std::uint32_t start = read_u32(directory_, at + 0x74);
            const std::uint32_t size = read_u32(directory_, at + 0x78);
            if (size < mini_cutoff_) {
                return mini_chain(start, size);
            }
            return chain(start, fat_, size, true);
        }
        return std::nullopt;
    }

private:
    std::size_t sector_offset(std::uint32_t sector) const { return (std::size_t{sector} + 1) * sector_size_; }

    // The sector allocation table, from the header's list of its sectors and the continuation
    // sectors of that list. Each sector counts once, and the table never grows beyond one entry
    // per sector of the file: entries past the file's end could only name sectors it lacks.
    void read_allocation_table()
    {
        std::vector<bool> is_fat_sector(sector_count_, false);
        std::vector<std::uint32_t> fat_sectors;
        const auto add = [&](std::uint32_t sector) {
            if (sector < sector_count_ && !is_fat_sector[sector]) {
                is_fat_sector[sector] = true;
                fat_sectors.push_back(sector);
            }
        };
        for (std::size_t i = 0; i < 109; ++i) {
            add(read_u32(data_, 0x4C + 4 * i));
        }
        std::vector<bool> passed(sector_count_, false);
        const std::size_t entries = sector_size_ / 4 - 1;
        for (std::uint32_t list = read_u32(data_, 0x44); list < sector_count_ && !passed[list];) {
            passed[list] = true;
            const std::size_t base = sector_offset(list);
            for (std::size_t i = 0; i < entries; ++i) {
                add(read_u32(data_, base + 4 * i));
            }
            list = read_u32(data_, base + 4 * entries);
        }
        for (const std::uint32_t sector : fat_sectors) {
            const std::size_t base = sector_offset(sector);
            for (std::size_t i = 0; i < sector_size_ / 4 && fat_.size() < sector_count_; ++i) {
                fat_.push_back(read_u32(data_, base + 4 * i));
            }
        }
    }

    std::string entry_name(std::size_t at) const
    {
        // The name is UTF-16 of at most 32 units; its length in bytes counts the terminator.
        const std::size_t length = std::min<std::size_t>(read_u16(directory_, at + 0x40), 64);
        std::string name;
        for (std::size_t i = 0; i + 1 < length; i += 2) {
            const std::uint16_t c = read_u16(directory_, at + i);
            if (c == 0) {
                break;
            }
            name += static_cast<char>(c < 0x100 ? c : '?');
        }
        return name;
    }

    static std::vector<std::uint32_t> to_words(const Bytes& bytes)
    {
        std::vector<std::uint32_t> words;
        words.reserve(bytes.size() / 4);
        for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
            words.push_back(read_u32(bytes, at));
        }
        return words;
    }

    // The sectors of a chain in the file, each at most once; with sized, cut to size bytes.
    Bytes chain(std::uint32_t start, const std::vector<std::uint32_t>& table, std::size_t size, bool sized) const
    {
        Bytes out;
        std::vector<bool> passed(table.size(), false);
        for (std::uint32_t sector = start; sector < table.size() && !passed[sector]; sector = table[sector]) {
            passed[sector] = true;
            const std::size_t base = sector_offset(sector);
            if (base + sector_size_ > data_.size()) {
                break;
            }
            out.insert(out.end(), data_.begin() + static_cast<std::ptrdiff_t>(base),
                       data_.begin() + static_cast<std::ptrdiff_t>(base + sector_size_));
            if (sized && out.size() >= size) {
                break;
            }
        }
        if (sized && out.size() > size) {
            out.resize(size);
        }
        return out;
    }

    // The same for a small stream, in 64-byte sectors of the root's stream.
    Bytes mini_chain(std::uint32_t start, std::size_t size) const
    {
        constexpr std::size_t MiniSector = 64;
        Bytes out;
        std::vector<bool> passed(mini_fat_.size(), false);
        for (std::uint32_t sector = start; sector < mini_fat_.size() && !passed[sector] && out.size() < size;
             sector = mini_fat_[sector]) {
            passed[sector] = true;
            const std::size_t base = std::size_t{sector} * MiniSector;
            if (base + MiniSector > mini_stream_.size()) {
                break;
            }
            out.insert(out.end(), mini_stream_.begin() + static_cast<std::ptrdiff_t>(base),
                       mini_stream_.begin() + static_cast<std::ptrdiff_t>(base + MiniSector));
        }
        if (out.size() > size) {
            out.resize(size);
        }
        return out;
    }

    Bytes data_;
    std::size_t sector_size_ = 512;
    std::size_t sector_count_ = 0;
    std::uint32_t mini_cutoff_ = 4096;
    std::vector<std::uint32_t> fat_;
    std::vector<std::uint32_t> mini_fat_;
    Bytes directory_;
    Bytes mini_stream_;
};

// A part of a stream that the document's header places at the offset and length it reads at
// fc and fc + 4; empty when it lies outside the stream.
Bytes part_of(const Bytes& stream, const Bytes& header, std::size_t fc)
{
    const std::uint32_t begin = read_u32(header, fc);
    const std::uint32_t length = read_u32(header, fc + 4);
    if (begin >= stream.size() || length > stream.size() - begin) {
        return {};
    }
    return Bytes(stream.begin() + begin, stream.begin() + begin + length);
}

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
            const std::uint16_t unit = wide ? read_u16(fonts, c) : fonts[c];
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
    return styles.size() >= StandardFontAt + 2 ? read_u16(styles, StandardFontAt) : -1;
}

// The font names once each, in table order, and the standard one, from the font table and the
// style sheet: in the table stream for Word 97 and later, in the document stream for Word 6 and
// 95.
void read_fonts(const CompoundFile& file, const Bytes& document, std::uint16_t version, WordFileInfo& info)
{
    const bool word6 = version <= 105;
    std::optional<Bytes> table;
    if (!word6) {
        const bool table1 = (read_u16(document, 0x0A) & 0x0200) != 0;
        table = file.stream(table1 ? "1Table" : "0Table");
        if (!table) {
            return;
        }
    }
    const Bytes& stream = word6 ? document : *table;
    add_fonts(font_table(part_of(stream, document, word6 ? 0xD0 : 0x112), !word6),
              standard_font_number(part_of(stream, document, word6 ? 0x60 : 0xA2)), info);
}

// The fonts of a Word for Windows 1 or 2 document, which is no compound file: the header places
// the font table (its offset at 0xB2, its 16-bit size at 0xB6); each entry is its length less one,
// its pitch and family byte and, from Word 2 on, one more byte before the name. Word 1 has three
// fonts of its own before them. The standard style's font is the first one.
void read_early_fonts(const Bytes& data, WordFileInfo& info)
{
    constexpr std::uint16_t Word2 = 0xA5DB;
    constexpr std::uint16_t Word1[] = {0xA59B, 0xA59C};
    const std::uint16_t ident = read_u16(data, 0);
    const bool word2 = ident == Word2;
    if (!word2 && std::find(std::begin(Word1), std::end(Word1), ident) == std::end(Word1)) {
        return;  // Word for DOS and for the Macintosh keep their fonts elsewhere
    }
    const std::uint32_t begin = read_u32(data, 0xB2);
    const std::size_t length = read_u16(data, 0xB6);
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
    const std::uint16_t ident = read_u16(data, 0);
    return data.size() >= 128 && std::find(std::begin(Idents), std::end(Idents), ident) != std::end(Idents);
}

WordFileInfo kind_only(WordFileKind kind)
{
    WordFileInfo info;
    info.kind = kind;
    return info;
}

}  // namespace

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
    const std::uint16_t ident = read_u16(*document, 0);
    if (document->size() < 0x120 || std::find(std::begin(Idents), std::end(Idents), ident) == std::end(Idents)) {
        return kind_only(WordFileKind::Damaged);
    }
    const std::uint16_t version = read_u16(*document, 2);
    if (version < 101) {
        return kind_only(WordFileKind::TooOld);
    }
    if ((read_u16(*document, 0x0A) & 0x0100) != 0) {
        return kind_only(WordFileKind::Encrypted);
    }
    WordFileInfo info = kind_only(WordFileKind::Readable);
    read_fonts(file, *document, version, info);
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
