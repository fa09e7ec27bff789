#pragma once
// OLE2 compound files, the container of Word documents: reading their streams, and writing a
// compound file anew from the streams of another. Every number a file holds is checked before it
// is used: a chain of sectors ends at a sector outside the file or at one it has already passed,
// so that no table or stream read is larger than the file itself, however its tables loop, and a
// file whose streams share a sector is broken, so that all its streams together are no larger
// than the file either, however often its directory names one stream.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tivaro {

using Bytes = std::vector<unsigned char>;

// The little-endian number at a place of a file's bytes: 0xFFFFFFFF (32 bits) or 0 (16 bits) for
// one that reaches past their end.
std::uint32_t read_le32(const Bytes& data, std::size_t at);

// The part of a stream that a header places at the offset and length it reads at `at` and
// `at + 4` (a Word file's FIB: fc and lcb); empty when it lies outside the stream.
Bytes stream_part(const Bytes& stream, const Bytes& header, std::size_t at);
std::uint16_t read_le16(const Bytes& data, std::size_t at);

// Streams below this size live in the file's mini stream, in 64-byte sectors.
inline constexpr std::size_t CompoundMiniCutoff = 4096;

// One stream of a compound file's root storage.
struct CompoundStream {
    std::u16string name;  // as the directory holds it (at most 31 UTF-16 units)
    Bytes data;
};

// A read-only view of a compound file's sector tables and directory.
class CompoundFile {
public:
    explicit CompoundFile(Bytes data);

    static bool has_signature(const Bytes& data);

    // False when the header or the directory is broken, or two streams share a sector.
    bool open();

    // The stream of that name (its UTF-16 units below 256 as bytes) in the root storage, if any.
    std::optional<Bytes> stream(std::string_view name) const;

    // The size the directory gives the named stream, if there is one.
    std::optional<std::uint32_t> stream_size(std::string_view name) const;

    // The streams of the root storage, in the order of its directory tree (storages below it,
    // such as embedded objects, left out).
    std::vector<CompoundStream> root_streams() const;

private:
    std::size_t sector_offset(std::uint32_t sector) const;
    void read_allocation_table();
    std::optional<std::size_t> entry_of(std::string_view name) const;
    Bytes entry_stream(std::size_t at) const;
    static std::vector<std::uint32_t> chain_sectors(const std::vector<std::uint32_t>& table, std::uint32_t start,
                                                    std::size_t limit);
    Bytes chain(std::uint32_t start, std::size_t size, bool sized) const;
    Bytes mini_chain(std::uint32_t start, std::size_t size) const;
    bool streams_apart() const;

    Bytes data_;
    std::size_t sector_size_ = 512;
    std::size_t sector_count_ = 0;
    std::uint32_t mini_cutoff_ = CompoundMiniCutoff;
    std::vector<std::uint32_t> fat_;
    std::vector<std::uint32_t> mini_fat_;
    Bytes directory_;
    Bytes mini_stream_;
};

// A compound file (version 3, 512-byte sectors) whose root storage holds the streams, each in
// the mini stream or in sectors of its own as its size asks.
Bytes write_compound_file(const std::vector<CompoundStream>& streams);

// The compound file data with the root streams as they are, except that the named stream, when
// it is shorter than the mini stream's cutoff, is padded with zero bytes up to it, so that it
// lies in sectors of its own. Nothing when data is no readable compound file or has no such
// stream.
std::optional<Bytes> with_stream_out_of_mini_stream(const Bytes& data, std::string_view name);

}  // namespace tivaro
