/*
 * Reads and writes OLE2 compound files. CompoundFile::open checks the header, then builds the
 * sector table, the directory, the mini sector table and the mini stream in that order, each step
 * using the ones before it, and it rejects files whose streams overlap. Lookups afterwards read
 * only these copies. Every chain walk goes through chain_sectors, which stops at a sector outside
 * its table, at a repeated sector or at a count limit. The writer goes the other way: a
 * SectorLayout appends the large streams, the mini stream, the mini table and the directory as
 * chains, and finish places the allocation table and its list last and fills the header.
 */
#include "io/compound_file.h"

#include <algorithm>
#include <iterator>

namespace tivaro {

namespace {

// Entries of the sector table are either the next sector of a chain or one of these markers.
constexpr std::uint32_t FreeSector = 0xFFFFFFFFu;
constexpr std::uint32_t EndOfChain = 0xFFFFFFFEu;
constexpr std::uint32_t FatSector = 0xFFFFFFFDu;
constexpr std::uint32_t DifatSector = 0xFFFFFFFCu;
// The directory's link value for no child or sibling; it has FreeSector's value but only appears
// in directory entries.
constexpr std::uint32_t NoEntry = 0xFFFFFFFFu;

// Each directory entry takes 128 bytes, so a 512-byte sector holds four.
constexpr std::size_t EntrySize = 128;
// The mini sector size; open requires the header's mini shift to be 6 so that it matches.
constexpr std::size_t MiniSector = 64;
// The header itself lists the first 109 table sectors from 0x4C; any further ones go to list
// sectors.
constexpr std::size_t HeaderFatSlots = 109;

constexpr unsigned char Signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

enum EntryType : unsigned char { StreamEntry = 2, RootEntry = 5 };

// Little-endian with no bounds check, so data must already reach at + 4.
void put_u32(Bytes& data, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        data[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
    }
}

void put_u16(Bytes& data, std::size_t at, std::uint16_t value)
{
    data[at] = static_cast<unsigned char>(value);
    data[at + 1] = static_cast<unsigned char>(value >> 8);
}

// Trailing bytes that do not fill a word are dropped: 10 bytes give 2 words.
std::vector<std::uint32_t> to_words(const Bytes& bytes)
{
    std::vector<std::uint32_t> words;
    words.reserve(bytes.size() / 4);
    for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
        words.push_back(read_le32(bytes, at));
    }
    return words;
}

// A directory entry's name, its length in bytes counting the terminator, at most 32 units.
std::u16string entry_name(const Bytes& directory, std::size_t at)
{
    // Clamping the length to 64 keeps the read inside the name field; a length of 10 allows up to
    // five units, and the loop stops early at a zero unit.
    const std::size_t length = std::min<std::size_t>(read_le16(directory, at + 0x40), 64);
    std::u16string name;
    for (std::size_t i = 0; i + 1 < length; i += 2) {
        const char16_t unit = read_le16(directory, at + i);
        if (unit == 0) {
            break;
        }
        name += unit;
    }
    return name;
}

bool same_name(const std::u16string& name, std::string_view wanted)
{
    // Compares unit against byte, with each byte taken as unsigned and no case folding, so only
    // names made of units below 256 can match.
    return name.size() == wanted.size() && std::equal(name.begin(), name.end(), wanted.begin(), [](char16_t a, char b) {
               return a == static_cast<unsigned char>(b);
           });
}

std::size_t sectors_for(std::size_t bytes, std::size_t sector)
{
    // Rounds up: 1000 bytes in 512-byte sectors need 2.
    return (bytes + sector - 1) / sector;
}

// The order of a directory's red-black tree: shorter names first, then by their letters in
// capitals.
bool tree_before(const std::u16string& a, const std::u16string& b)
{
    if (a.size() != b.size()) {
        return a.size() < b.size();
    }
    // Only ASCII a to z are folded, so "b" equals "B", and "B" still comes before "AA" because it
    // is shorter.
    const auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char16_t x, char16_t y) { return upper(x) < upper(y); });
}

}  // namespace

std::uint32_t read_le32(const Bytes& data, std::size_t at)
{
    // The check is written so that at + 4 is never computed, since it could wrap; a short read
    // gives all ones.
    if (at > data.size() || data.size() - at < 4) {
        return 0xFFFFFFFFu;
    }
    return static_cast<std::uint32_t>(data[at]) | static_cast<std::uint32_t>(data[at + 1]) << 8 |
           static_cast<std::uint32_t>(data[at + 2]) << 16 | static_cast<std::uint32_t>(data[at + 3]) << 24;
}

std::uint16_t read_le16(const Bytes& data, std::size_t at)
{
    // As above, but a short read gives 0.
    if (at > data.size() || data.size() - at < 2) {
        return 0;
    }
    return static_cast<std::uint16_t>(data[at] | data[at + 1] << 8);
}

CompoundFile::CompoundFile(Bytes data) : data_(std::move(data)) {}

bool CompoundFile::has_signature(const Bytes& data)
{
    return data.size() >= std::size(Signature) && std::equal(std::begin(Signature), std::end(Signature), data.begin());
}

bool CompoundFile::open()
{
    // Below 512 bytes there is no complete header to read.
    if (data_.size() < 512 || !has_signature(data_)) {
        return false;
    }
    const std::uint16_t sector_shift = read_le16(data_, 0x1E);
    const std::uint16_t mini_shift = read_le16(data_, 0x20);
    // Only 512- or 4096-byte sectors are accepted, with 64-byte mini sectors to match MiniSector
    // in mini_chain.
    if ((sector_shift != 9 && sector_shift != 12) || mini_shift != 6) {
        return false;
    }
    // With shift 9, a 2048-byte file has 2048 / 512 - 1 = 3 numbered sectors, 0 to 2; with shift
    // 12 and under 4096 bytes it has none.
    sector_size_ = std::size_t{1} << sector_shift;
    // The header fills the first sector; the numbered sectors follow it.
    sector_count_ = data_.size() / sector_size_ - (data_.size() >= sector_size_ ? 1 : 0);
    // The cutoff comes from the header, not from CompoundMiniCutoff, so entry_stream and
    // streams_apart split streams as this file does.
    mini_cutoff_ = read_le32(data_, 0x38);

    // This must run before any call to chain, which walks fat_; the directory is then read
    // unsized, bounded only by the table's length.
    read_allocation_table();
    directory_ = chain(read_le32(data_, 0x30), 0, false);
    // The first entry is the root storage.
    if (directory_.size() < EntrySize || directory_[0x42] != RootEntry) {
        return false;
    }
    // The mini table is also read unsized, from its start at 0x3C; mini_chain needs it together
    // with the mini stream.
    mini_fat_ = to_words(chain(read_le32(data_, 0x3C), 0, false));
    // The root entry's stream holds the small streams.
    mini_stream_ = chain(read_le32(directory_, 0x74), read_le32(directory_, 0x78), true);
    // Checked last because it walks both tables and the directory; overlapping streams fail the
    // whole open.
    return streams_apart();
}

std::optional<std::size_t> CompoundFile::entry_of(std::string_view name) const
{
    // Scans every directory entry in array order rather than the tree, and returns the byte offset
    // of the first stream entry with a matching name.
    for (std::size_t at = 0; at + EntrySize <= directory_.size(); at += EntrySize) {
        if (directory_[at + 0x42] == StreamEntry && same_name(entry_name(directory_, at), name)) {
            return at;
        }
    }
    return std::nullopt;
}

std::optional<Bytes> CompoundFile::stream(std::string_view name) const
{
    const std::optional<std::size_t> at = entry_of(name);
    if (!at) {
        return std::nullopt;
    }
    return entry_stream(*at);
}

std::optional<std::uint32_t> CompoundFile::stream_size(std::string_view name) const
{
    const std::optional<std::size_t> at = entry_of(name);
    if (!at) {
        return std::nullopt;
    }
    // This is the raw size field, unchecked against the file, so it can exceed the length that
    // stream returns.
    return read_le32(directory_, *at + 0x78);
}

std::vector<CompoundStream> CompoundFile::root_streams() const
{
    // The root's children form a binary tree through their left and right links; each entry is
    // visited once, however the links loop.
    const std::size_t entries = directory_.size() / EntrySize;
    std::vector<bool> visited(entries, false);
    std::vector<std::uint32_t> pending = {read_le32(directory_, 0x4C)};
    std::vector<CompoundStream> streams;
    while (!pending.empty()) {
        const std::uint32_t entry = pending.back();
        pending.pop_back();
        // NoEntry links and links beyond the directory are dropped here.
        if (entry >= entries || visited[entry]) {
            continue;
        }
        visited[entry] = true;
        const std::size_t at = std::size_t{entry} * EntrySize;
        // Right is pushed before left so the left link is popped first; a storage's own child link
        // at 0x4C is never followed, which keeps nested streams out.
        pending.push_back(read_le32(directory_, at + 0x48));
        pending.push_back(read_le32(directory_, at + 0x44));
        // Storage entries still pass on their sibling links but add no stream.
        if (directory_[at + 0x42] == StreamEntry) {
            streams.push_back({entry_name(directory_, at), entry_stream(at)});
        }
    }
    return streams;
}

std::size_t CompoundFile::sector_offset(std::uint32_t sector) const
{
    // Sector n starts after the header sector: with 512-byte sectors, sector 0 is at byte 512 and
    // sector 3 at 2048.
    return (std::size_t{sector} + 1) * sector_size_;
}

// The sector allocation table, from the header's list of its sectors and the continuation
// sectors of that list. Each sector counts once, and the table never grows beyond one entry per
// sector of the file: entries past the file's end could only name sectors it lacks.
void CompoundFile::read_allocation_table()
{
    // The flags drop repeated and out-of-range numbers, so a header listing sector 5 twice reads
    // it once.
    std::vector<bool> is_fat_sector(sector_count_, false);
    std::vector<std::uint32_t> fat_sectors;
    const auto add = [&](std::uint32_t sector) {
        if (sector < sector_count_ && !is_fat_sector[sector]) {
            is_fat_sector[sector] = true;
            fat_sectors.push_back(sector);
        }
    };
    // All 109 header places are read; add ignores any value at or beyond sector_count_.
    for (std::size_t i = 0; i < HeaderFatSlots; ++i) {
        add(read_le32(data_, 0x4C + 4 * i));
    }
    std::vector<bool> passed(sector_count_, false);
    // A list sector holds sector_size_ / 4 - 1 table sector numbers (127 for 512-byte sectors) and
    // ends with the number of the next list sector.
    const std::size_t entries = sector_size_ / 4 - 1;
    // The list chain stops at a sector outside the file or one already passed, so a looping list
    // still ends.
    for (std::uint32_t list = read_le32(data_, 0x44); list < sector_count_ && !passed[list];) {
        passed[list] = true;
        const std::size_t base = sector_offset(list);
        for (std::size_t i = 0; i < entries; ++i) {
            add(read_le32(data_, base + 4 * i));
        }
        list = read_le32(data_, base + 4 * entries);
    }
    for (const std::uint32_t sector : fat_sectors) {
        const std::size_t base = sector_offset(sector);
        // Each table sector gives sector_size_ / 4 entries, but fat_ stops at sector_count_
        // entries: with 3 file sectors, only 3 entries of the first table sector are kept.
        for (std::size_t i = 0; i < sector_size_ / 4 && fat_.size() < sector_count_; ++i) {
            fat_.push_back(read_le32(data_, base + 4 * i));
        }
    }
}

Bytes CompoundFile::entry_stream(std::size_t at) const
{
    const std::uint32_t start = read_le32(directory_, at + 0x74);
    const std::uint32_t size = read_le32(directory_, at + 0x78);
    // Below the header's cutoff the start is a mini sector number; at or above it, a regular
    // sector number.
    return size < mini_cutoff_ ? mini_chain(start, size) : chain(start, size, true);
}

// The sectors of a chain through table from start, each at most once, at most limit of them.
std::vector<std::uint32_t> CompoundFile::chain_sectors(const std::vector<std::uint32_t>& table, std::uint32_t start,
                                                       std::size_t limit)
{
    std::vector<std::uint32_t> sectors;
    std::vector<bool> passed(table.size(), false);
    // passed is sized to the table, so a start or link beyond it ends the walk before any
    // indexing; limit bounds sized reads, for example to 3 for a 1300-byte stream in 512-byte
    // sectors.
    for (std::uint32_t sector = start; sector < table.size() && !passed[sector] && sectors.size() < limit;
         sector = table[sector]) {
        passed[sector] = true;
        sectors.push_back(sector);
    }
    return sectors;
}

// The sectors of a chain in the file, each at most once; with sized, cut to size bytes.
Bytes CompoundFile::chain(std::uint32_t start, std::size_t size, bool sized) const
{
    Bytes out;
    // Unsized chains (the directory and the mini table) may be as long as fat_, which holds at
    // most one entry per file sector.
    const std::size_t limit = sized ? sectors_for(size, sector_size_) : fat_.size();
    for (const std::uint32_t sector : chain_sectors(fat_, start, limit)) {
        const std::size_t base = sector_offset(sector);
        if (base + sector_size_ > data_.size()) {
            break;
        }
        out.insert(out.end(), data_.begin() + static_cast<std::ptrdiff_t>(base),
                   data_.begin() + static_cast<std::ptrdiff_t>(base + sector_size_));
    }
    // Sized chains are cut to the directory's size: 1300 bytes read from three sectors (1536
    // bytes) are cut back to 1300. A shorter chain comes back short, not padded.
    if (sized && out.size() > size) {
        out.resize(size);
    }
    return out;
}

// The same for a small stream, in 64-byte sectors of the root's stream.
Bytes CompoundFile::mini_chain(std::uint32_t start, std::size_t size) const
{
    Bytes out;
    // Mini sector n sits at n * 64 in mini_stream_, with no header offset; 100 bytes take 2 mini
    // sectors, and the 128 bytes read are cut to 100.
    for (const std::uint32_t sector : chain_sectors(mini_fat_, start, sectors_for(size, MiniSector))) {
        const std::size_t base = std::size_t{sector} * MiniSector;
        // A mini sector beyond the bytes copied into mini_stream_ ends the read.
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

// True when no sector of the file, nor of the mini stream, serves two streams (the mini stream
// itself among them) as far as their sizes reach. A directory that names one stream many times
// would otherwise have every copy of the streams hold it as often.
bool CompoundFile::streams_apart() const
{
    // There is one owner flag per sector of each table; claim fails on the first sector that a
    // second entry also reaches.
    std::vector<bool> claimed(fat_.size(), false);
    std::vector<bool> claimed_mini(mini_fat_.size(), false);
    const auto claim = [](std::vector<bool>& owners, const std::vector<std::uint32_t>& sectors) {
        for (const std::uint32_t sector : sectors) {
            // chain_sectors only yields sectors inside the table, so this index stays within
            // owners.
            if (owners[sector]) {
                return false;
            }
            owners[sector] = true;
        }
        return true;
    };
    for (std::size_t at = 0; at + EntrySize <= directory_.size(); at += EntrySize) {
        const unsigned char type = directory_[at + 0x42];
        // Storages and empty entries are skipped; the root counts, with the mini stream's size, so
        // no regular stream can overlap the mini stream.
        if (type != StreamEntry && type != RootEntry) {
            continue;
        }
        const std::uint32_t start = read_le32(directory_, at + 0x74);
        const std::uint32_t size = read_le32(directory_, at + 0x78);
        // This is the same test as entry_stream, so each stream claims exactly the sectors it
        // would be read from; the root always claims regular sectors.
        const bool in_mini_stream = type == StreamEntry && size < mini_cutoff_;
        const bool apart = in_mini_stream
                               ? claim(claimed_mini, chain_sectors(mini_fat_, start, sectors_for(size, MiniSector)))
                               : claim(claimed, chain_sectors(fat_, start, sectors_for(size, sector_size_)));
        if (!apart) {
            return false;
        }
    }
    return true;
}

namespace {

// The writer always uses 512-byte sectors, matching shift 9 in the header it writes, so each table
// sector holds 128 words.
constexpr std::size_t Sector = 512;
constexpr std::size_t WordsPerSector = Sector / 4;

// Sectors being laid out one after the other, with their allocation table.
class SectorLayout {
public:
    // Appends bytes as a chain of its own (none for no bytes); returns its first sector.
    std::uint32_t add_chain(const Bytes& bytes)
    {
        if (bytes.empty()) {
            return EndOfChain;
        }
        // Sectors are numbered in the order they are added, so a chain's first sector is the
        // table's current length.
        const auto first = static_cast<std::uint32_t>(fat_.size());
        const std::size_t count = sectors_for(bytes.size(), Sector);
        for (std::size_t i = 0; i < count; ++i) {
            // Each sector links to the next: 1300 bytes added at sector 4 give entries 5, 6 and
            // EndOfChain for sectors 4, 5 and 6.
            fat_.push_back(i + 1 < count ? first + static_cast<std::uint32_t>(i) + 1 : EndOfChain);
        }
        body_.insert(body_.end(), bytes.begin(), bytes.end());
        // Zero padding keeps body_ at one sector per table entry, so the next chain starts on a
        // sector boundary.
        body_.resize(fat_.size() * Sector, 0);
        return first;
    }

    // Ends the layout with the allocation table's own sectors and those of its list beyond the
    // header's 109 places; returns the whole file after the header, and fills the header's table
    // fields.
    Bytes finish(Bytes& header)
    {
        // The table covers every sector, its own and its list's among them.
        std::size_t fat_sectors = 1;
        std::size_t list_sectors = 0;
        // Grows the table until it counts itself and its list: 300 entries need 3 table sectors
        // (384 >= 303) and no list, while 110 table sectors need one list sector.
        while (true) {
            list_sectors =
                fat_sectors > HeaderFatSlots ? sectors_for(fat_sectors - HeaderFatSlots, WordsPerSector - 1) : 0;
            if (fat_sectors * WordsPerSector >= fat_.size() + fat_sectors + list_sectors) {
                break;
            }
            ++fat_sectors;
        }
        const auto first_fat = static_cast<std::uint32_t>(fat_.size());
        // The table sectors and then the list sectors come right after the laid-out chains, and
        // their markers keep readers from taking them for data.
        fat_.insert(fat_.end(), fat_sectors, FatSector);
        const auto first_list = static_cast<std::uint32_t>(fat_.size());
        fat_.insert(fat_.end(), list_sectors, DifatSector);
        // The rest of the last table sector is marked free.
        fat_.resize(fat_sectors * WordsPerSector, FreeSector);

        Bytes out = std::move(body_);
        // The table bytes start where the body ends, which is the start of sector first_fat.
        const std::size_t fat_at = out.size();
        out.resize(fat_at + (fat_sectors + list_sectors) * Sector, 0);
        for (std::size_t i = 0; i < fat_.size(); ++i) {
            put_u32(out, fat_at + 4 * i, fat_[i]);
        }
        // The list of the table's sectors: the header's places, then each list sector's 127,
        // each ended by the next list sector.
        for (std::size_t i = 0; i < HeaderFatSlots; ++i) {
            // Header places beyond the table's sectors are marked free.
            put_u32(header, 0x4C + 4 * i, i < fat_sectors ? first_fat + static_cast<std::uint32_t>(i) : FreeSector);
        }
        const std::size_t list_at = fat_at + fat_sectors * Sector;
        for (std::size_t k = 0; k < list_sectors; ++k) {
            const std::size_t base = list_at + k * Sector;
            for (std::size_t i = 0; i < WordsPerSector - 1; ++i) {
                // List sector k continues where the header stopped: its slot i names table sector
                // 109 + 127k + i.
                const std::size_t fat_index = HeaderFatSlots + k * (WordsPerSector - 1) + i;
                put_u32(out, base + 4 * i,
                        fat_index < fat_sectors ? first_fat + static_cast<std::uint32_t>(fat_index) : FreeSector);
            }
            // The last word chains list sectors together; the final one ends the chain.
            put_u32(out, base + Sector - 4,
                    k + 1 < list_sectors ? first_list + static_cast<std::uint32_t>(k) + 1 : EndOfChain);
        }
        // These header fields are the table sector count, the first list sector and the list
        // sector count; with no list, the first is EndOfChain.
        put_u32(header, 0x2C, static_cast<std::uint32_t>(fat_sectors));
        put_u32(header, 0x44, list_sectors > 0 ? first_list : EndOfChain);
        put_u32(header, 0x48, static_cast<std::uint32_t>(list_sectors));
        return out;
    }

private:
    std::vector<std::uint32_t> fat_;
    Bytes body_;
};

// Links the entries first..last (indices into order, sorted by tree_before) as a balanced
// binary tree; returns the directory index of its root.
std::uint32_t link_tree(const std::vector<std::uint32_t>& order, std::size_t first, std::size_t last, Bytes& directory)
{
    // An empty range has no subtree.
    if (first >= last) {
        return NoEntry;
    }
    // The middle entry becomes the subtree's root, which keeps the depth near log2 of the count;
    // with 5 sorted entries, the third is the root.
    const std::size_t middle = first + (last - first) / 2;
    const std::size_t at = std::size_t{order[middle]} * EntrySize;
    // The left subtree goes at 0x44 and the right at 0x48, the same offsets root_streams reads.
    put_u32(directory, at + 0x44, link_tree(order, first, middle, directory));
    put_u32(directory, at + 0x48, link_tree(order, middle + 1, last, directory));
    return order[middle];
}

void write_entry(Bytes& directory, std::size_t index, const std::u16string& name, EntryType type, std::uint32_t start,
                 std::uint32_t size)
{
    const std::size_t at = index * EntrySize;
    // Names are cut to 31 units, leaving room for a terminator in the 64-byte field; the directory
    // starts zeroed, so the terminator is already there.
    const std::size_t units = std::min<std::size_t>(name.size(), 31);
    for (std::size_t i = 0; i < units; ++i) {
        put_u16(directory, at + 2 * i, name[i]);
    }
    // The length is in bytes and counts the terminator: "Root Entry" (10 units) gives 22.
    put_u16(directory, at + 0x40, static_cast<std::uint16_t>(2 * (units + 1)));
    directory[at + 0x42] = type;
    directory[at + 0x43] = 1;  // black: a tree all black is what readers walk alike
    // Links start empty; link_tree and the root's child link fill them in afterwards.
    put_u32(directory, at + 0x44, NoEntry);
    put_u32(directory, at + 0x48, NoEntry);
    put_u32(directory, at + 0x4C, NoEntry);
    put_u32(directory, at + 0x74, start);
    put_u32(directory, at + 0x78, size);
}

}  // namespace

Bytes write_compound_file(const std::vector<CompoundStream>& streams)
{
    SectorLayout layout;
    Bytes mini_stream;
    std::vector<std::uint32_t> mini_fat;
    // Empty streams keep EndOfChain and get no sectors.
    std::vector<std::uint32_t> starts(streams.size(), EndOfChain);
    for (std::size_t i = 0; i < streams.size(); ++i) {
        const Bytes& data = streams[i].data;
        // This uses the same cutoff the header stores at 0x38, so the reader splits streams as the
        // writer did.
        if (data.size() >= CompoundMiniCutoff) {
            starts[i] = layout.add_chain(data);
        } else if (!data.empty()) {
            // Mini chains are numbered as in SectorLayout: from the mini table's current length,
            // each sector linking to the next.
            const auto first = static_cast<std::uint32_t>(mini_fat.size());
            const std::size_t count = sectors_for(data.size(), MiniSector);
            for (std::size_t k = 0; k < count; ++k) {
                mini_fat.push_back(k + 1 < count ? first + static_cast<std::uint32_t>(k) + 1 : EndOfChain);
            }
            mini_stream.insert(mini_stream.end(), data.begin(), data.end());
            // Zero padding to whole 64-byte mini sectors keeps the next small stream on a
            // boundary.
            mini_stream.resize(mini_fat.size() * MiniSector, 0);
            starts[i] = first;
        }
    }
    // The mini stream is an ordinary chain; it is empty, giving EndOfChain, when every stream is
    // large or empty.
    const std::uint32_t mini_stream_start = layout.add_chain(mini_stream);
    // Filling with 0xFF marks the unused rest of the last mini table sector as free.
    Bytes mini_fat_bytes(sectors_for(mini_fat.size() * 4, Sector) * Sector, 0xFF);
    for (std::size_t i = 0; i < mini_fat.size(); ++i) {
        put_u32(mini_fat_bytes, 4 * i, mini_fat[i]);
    }
    const std::uint32_t mini_fat_start = layout.add_chain(mini_fat_bytes);

    // One entry for the root plus one per stream, rounded up to whole sectors: 2 streams give 3
    // entries in one 512-byte sector.
    Bytes directory(sectors_for((streams.size() + 1) * EntrySize, Sector) * Sector, 0);
    // The root's start and size place the mini stream, which open reads at 0x74 and 0x78.
    write_entry(directory, 0, u"Root Entry", RootEntry, mini_stream_start,
                static_cast<std::uint32_t>(mini_stream.size()));
    for (std::size_t i = 0; i < streams.size(); ++i) {
        write_entry(directory, i + 1, streams[i].name, StreamEntry, starts[i],
                    static_cast<std::uint32_t>(streams[i].data.size()));
    }
    // The unused entries of the last sector are empty, linked to nothing.
    for (std::size_t index = streams.size() + 1; index < directory.size() / EntrySize; ++index) {
        put_u32(directory, index * EntrySize + 0x44, NoEntry);
        put_u32(directory, index * EntrySize + 0x48, NoEntry);
        put_u32(directory, index * EntrySize + 0x4C, NoEntry);
    }
    // Directory indices 1 to n; the sort is stable, so streams with equal names keep their input
    // order.
    std::vector<std::uint32_t> order(streams.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = static_cast<std::uint32_t>(i + 1);
    }
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return tree_before(streams[a - 1].name, streams[b - 1].name);
    });
    // The balanced tree's root becomes the root entry's child at 0x4C.
    put_u32(directory, 0x4C, link_tree(order, 0, order.size(), directory));
    // The directory is added only after its links are written, since add_chain copies its bytes
    // into the body.
    const std::uint32_t directory_start = layout.add_chain(directory);

    Bytes header(Sector, 0);
    std::copy(std::begin(Signature), std::end(Signature), header.begin());
    put_u16(header, 0x18, 0x3E);    // minor version
    put_u16(header, 0x1A, 3);       // major version: 512-byte sectors
    put_u16(header, 0x1C, 0xFFFE);  // little-endian
    // Sector and mini sector shifts, the only pair open accepts with 512-byte sectors.
    put_u16(header, 0x1E, 9);
    put_u16(header, 0x20, 6);
    put_u32(header, 0x30, directory_start);
    put_u32(header, 0x38, static_cast<std::uint32_t>(CompoundMiniCutoff));
    // With no small streams, the mini table chain is marked absent explicitly.
    put_u32(header, 0x3C, mini_fat.empty() ? EndOfChain : mini_fat_start);
    put_u32(header, 0x40, static_cast<std::uint32_t>(mini_fat_bytes.size() / Sector));
    // finish must come last: it places the table after every chain and fills the header's table
    // fields before the header is joined to the body.
    Bytes body = layout.finish(header);
    header.insert(header.end(), body.begin(), body.end());
    return header;
}

std::optional<Bytes> with_stream_out_of_mini_stream(const Bytes& data, std::string_view name)
{
    // The input goes through the same checks as any file, so a file that fails open gives nothing.
    CompoundFile file(data);
    if (!file.open()) {
        return std::nullopt;
    }
    // Only root streams are kept, in tree order; the rewrite drops storages and everything else
    // the directory held.
    std::vector<CompoundStream> streams = file.root_streams();
    const auto found = std::find_if(streams.begin(), streams.end(),
                                    [&](const CompoundStream& stream) { return same_name(stream.name, name); });
    if (found == streams.end()) {
        return std::nullopt;
    }
    if (found->data.size() < CompoundMiniCutoff) {
        // Padding to exactly the cutoff is enough, since write_compound_file puts streams at or
        // above it in regular sectors.
        found->data.resize(CompoundMiniCutoff, 0);
    }
    return write_compound_file(streams);
}

Bytes stream_part(const Bytes& stream, const Bytes& header, std::size_t at)
{
    const std::uint32_t begin = read_le32(header, at);
    const std::uint32_t length = read_le32(header, at + 4);
    // Written as a subtraction so that begin + length cannot wrap; a part ending exactly at the
    // stream's end, such as begin 10 and length 6 on 16 bytes, is kept.
    if (begin >= stream.size() || length > stream.size() - begin) {
        return {};
    }
    return Bytes(stream.begin() + begin, stream.begin() + begin + length);
}

}  // namespace tivaro
