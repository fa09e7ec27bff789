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

constexpr std::uint32_t EndOfChain = 0xFFFFFFFEu;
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

// A read-only view of an OLE2 compound file: its sector tables and directory.
class CompoundFile {
public:
    explicit CompoundFile(Bytes data) : data_(std::move(data)) {}

    bool open()
    {
        static constexpr unsigned char Signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
        if (data_.size() < 512 || !std::equal(std::begin(Signature), std::end(Signature), data_.begin())) {
            return false;
        }
        const std::uint16_t sector_shift = read_u16(data_, 0x1E);
        const std::uint16_t mini_shift = read_u16(data_, 0x20);
        if ((sector_shift != 9 && sector_shift != 12) || mini_shift != 6) {
            return false;
        }
        sector_size_ = std::size_t{1} << sector_shift;
        mini_cutoff_ = read_u32(data_, 0x38);

        // The sector allocation table, from the header's list and its continuation sectors.
        std::vector<std::uint32_t> fat_sectors;
        for (std::size_t i = 0; i < 109; ++i) {
            const std::uint32_t sector = read_u32(data_, 0x4C + 4 * i);
            if (sector < EndOfChain - 4) {
                fat_sectors.push_back(sector);
            }
        }
        std::uint32_t difat = read_u32(data_, 0x44);
        for (std::size_t guard = 0; difat < EndOfChain - 4 && guard < sector_count(); ++guard) {
            const std::size_t base = sector_offset(difat);
            const std::size_t entries = sector_size_ / 4 - 1;
            for (std::size_t i = 0; i < entries; ++i) {
                const std::uint32_t sector = read_u32(data_, base + 4 * i);
                if (sector < EndOfChain - 4) {
                    fat_sectors.push_back(sector);
                }
            }
            difat = read_u32(data_, base + 4 * entries);
        }
        for (const std::uint32_t sector : fat_sectors) {
            const std::size_t base = sector_offset(sector);
            for (std::size_t i = 0; i < sector_size_ / 4; ++i) {
                fat_.push_back(read_u32(data_, base + 4 * i));
            }
        }

        directory_ = chain(read_u32(data_, 0x30), fat_, sector_size_, 0, false);
        if (directory_.size() < 128) {
            return false;
        }
        mini_fat_ = to_words(chain(read_u32(data_, 0x3C), fat_, sector_size_, 0, false));
        // The root entry's stream holds the small streams.
        mini_stream_ = chain(read_u32(directory_, 0x74), fat_, sector_size_, read_u32(directory_, 0x78), true);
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
            return chain(start, fat_, sector_size_, size, true);
        }
        return std::nullopt;
    }

private:
    std::size_t sector_count() const { return data_.size() / sector_size_; }
    std::size_t sector_offset(std::uint32_t sector) const { return (std::size_t{sector} + 1) * sector_size_; }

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
        for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
            words.push_back(read_u32(bytes, at));
        }
        return words;
    }

    // Follows a chain of sectors in the file (a loop or a sector outside the file ends it).
    Bytes chain(std::uint32_t start, const std::vector<std::uint32_t>& table, std::size_t size_of,
                std::size_t size, bool sized) const
    {
        Bytes out;
        std::uint32_t sector = start;
        for (std::size_t guard = 0; sector < table.size() && guard <= table.size(); ++guard) {
            const std::size_t base = sector_offset(sector);
            if (base + size_of > data_.size()) {
                break;
            }
            out.insert(out.end(), data_.begin() + static_cast<std::ptrdiff_t>(base),
                       data_.begin() + static_cast<std::ptrdiff_t>(base + size_of));
            if (sized && out.size() >= size) {
                break;
            }
            sector = table[sector];
        }
        if (sized && out.size() > size) {
            out.resize(size);
        }
        return out;
    }

    Bytes mini_chain(std::uint32_t start, std::size_t size) const
    {
        constexpr std::size_t MiniSector = 64;
        Bytes out;
        std::uint32_t sector = start;
        for (std::size_t guard = 0; sector < mini_fat_.size() && guard <= mini_fat_.size() && out.size() < size;
             ++guard) {
            const std::size_t base = std::size_t{sector} * MiniSector;
            if (base + MiniSector > mini_stream_.size()) {
                break;
            }
            out.insert(out.end(), mini_stream_.begin() + static_cast<std::ptrdiff_t>(base),
                       mini_stream_.begin() + static_cast<std::ptrdiff_t>(base + MiniSector));
            sector = mini_fat_[sector];
        }
        if (out.size() > size) {
            out.resize(size);
        }
        return out;
    }

    Bytes data_;
    std::size_t sector_size_ = 512;
    std::uint32_t mini_cutoff_ = 4096;
    std::vector<std::uint32_t> fat_;
    std::vector<std::uint32_t> mini_fat_;
    Bytes directory_;
    Bytes mini_stream_;
};

void add_name(std::vector<std::string>& names, std::string name)
{
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) {
        names.push_back(std::move(name));
    }
}

// Word 97 and later: the font table lies in the table stream; each entry holds its name in
// UTF-16 from byte 40 on.
std::vector<std::string> word97_font_names(const CompoundFile& file, const Bytes& fib)
{
    const bool table1 = (read_u16(fib, 0x0A) & 0x0200) != 0;
    const std::optional<Bytes> table = file.stream(table1 ? "1Table" : "0Table");
    const std::uint32_t begin = read_u32(fib, 0x112);
    const std::uint32_t length = read_u32(fib, 0x116);
    std::vector<std::string> names;
    if (!table || begin >= table->size() || length > table->size() - begin) {
        return names;
    }
    const Bytes fonts(table->begin() + begin, table->begin() + begin + length);
    std::size_t at = 4;  // entry count and extra-data size
    while (at + 40 < fonts.size()) {
        const std::size_t record_length = std::size_t{fonts[at]} + 1;
        std::string name;
        for (std::size_t c = at + 40; c + 1 < fonts.size() && c < at + record_length; c += 2) {
            const std::uint16_t unit = read_u16(fonts, c);
            if (unit == 0) {
                break;
            }
            name += static_cast<char>(unit < 0x100 ? unit : '?');
        }
        add_name(names, std::move(name));
        at += record_length;
    }
    return names;
}

// Word 6 and 95: the font table lies in the document stream; each entry holds its name in 8-bit
// characters from byte 6 on.
std::vector<std::string> word6_font_names(const Bytes& document)
{
    const std::uint32_t begin = read_u32(document, 0xD0);
    const std::uint32_t length = read_u32(document, 0xD4);
    std::vector<std::string> names;
    if (begin >= document.size() || length > document.size() - begin) {
        return names;
    }
    const Bytes fonts(document.begin() + begin, document.begin() + begin + length);
    std::size_t at = 2;  // the table's size
    while (at + 6 < fonts.size()) {
        const std::size_t record_length = std::size_t{fonts[at]} + 1;
        std::string name;
        for (std::size_t c = at + 6; c < fonts.size() && c < at + record_length && fonts[c] != 0; ++c) {
            name += static_cast<char>(fonts[c]);
        }
        add_name(names, std::move(name));
        at += record_length;
    }
    return names;
}

}  // namespace

std::vector<std::string> word_font_names(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {};
    }
    Bytes data;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        data.insert(data.end(), buffer, buffer + in.gcount());
        if (data.size() > MaxFileSize) {
            return {};
        }
    }
    CompoundFile file(std::move(data));
    if (!file.open()) {
        return {};
    }
    const std::optional<Bytes> document = file.stream("WordDocument");
    // The document stream begins with its identification word: 0xA5DC for Word 6 and 95,
    // 0xA5EC for Word 97 and later.
    const std::uint16_t ident = document ? read_u16(*document, 0) : 0;
    if (!document || document->size() < 0x120 || (ident != 0xA5DC && ident != 0xA5EC)) {
        return {};
    }
    const std::uint16_t version = read_u16(*document, 2);
    if (version >= 101 && version <= 105) {
        return word6_font_names(*document);
    }
    if (version >= 0xC1) {
        return word97_font_names(file, *document);
    }
    return {};
}

}  // namespace tivaro
