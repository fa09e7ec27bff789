#include "tests/io/hostile_word_file.h"

#include <string>
#include <vector>

namespace tivaro::test {

namespace {

constexpr std::size_t EntrySize = 128;

void put_le32(Bytes& data, std::size_t at, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i) {
        data[at + i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

// The directory of a compound file written by write_compound_file: its sectors follow each
// other, and its entries stand in the order of the streams given, after the root.
std::size_t directory_offset(const Bytes& file)
{
    return (std::size_t{read_le32(file, 0x30)} + 1) * 512;
}

}  // namespace

std::optional<Bytes> word_file_naming_one_stream(const Bytes& short_document, std::size_t times,
                                                 std::size_t stream_size)
{
    CompoundFile original(short_document);
    if (!original.open()) {
        return std::nullopt;
    }
    std::vector<CompoundStream> streams = original.root_streams();
    const std::size_t large = streams.size();
    streams.push_back({u"Large", Bytes(stream_size, 'x')});
    // Placeholders for the names, each given the large stream's place once written.
    for (std::size_t i = 0; i < times; ++i) {
        const std::string number = std::to_string(i);
        streams.push_back({u"Copy" + std::u16string(number.begin(), number.end()), {}});
    }
    Bytes file = write_compound_file(streams);
    const std::size_t directory = directory_offset(file);
    const std::size_t large_entry = directory + (large + 1) * EntrySize;
    for (std::size_t i = 0; i < times; ++i) {
        const std::size_t entry = directory + (large + 2 + i) * EntrySize;
        put_le32(file, entry + 0x74, read_le32(file, large_entry + 0x74));
        put_le32(file, entry + 0x78, read_le32(file, large_entry + 0x78));
    }
    return file;
}

}  // namespace tivaro::test
