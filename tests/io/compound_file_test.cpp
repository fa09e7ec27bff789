// Compound files: streams written and read back whatever their size (in the mini stream, in
// sectors of their own, past the header's 109 table sectors), the copy of a short Word document
// with its text stream out of the mini stream, and files whose tables are broken.

#include "io/compound_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/io/hostile_word_file.h"
#include "tests/platform/sys/scratch.h"

namespace tivaro {
namespace {

const std::string Fixtures = TIVARO_IO_FIXTURES;

Bytes pattern(std::size_t size, unsigned seed)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<unsigned char>((i * 31 + seed * 7 + i / 251) & 0xFF);
    }
    return bytes;
}

// The streams' names and bytes, in the order of their names.
std::vector<std::pair<std::u16string, Bytes>> by_name(const std::vector<CompoundStream>& streams)
{
    std::vector<std::pair<std::u16string, Bytes>> named;
    named.reserve(streams.size());
    for (const CompoundStream& stream : streams) {
        named.emplace_back(stream.name, stream.data);
    }
    std::sort(named.begin(), named.end());
    return named;
}

TEST(CompoundFile, StreamsOfEverySizeReadBackAsWritten)
{
    const struct {
        const char* what;
        std::vector<std::size_t> sizes;
    } cases[] = {
        {"no streams", {}},
        {"empty and tiny streams", {0, 1}},
        {"mini sector edges", {63, 64, 65, 4095}},
        {"the cutoff and above", {4096, 4097, 70000}},
        {"small and large together", {3631, 5000, 10, 0, 512}},
        {"more table sectors than the header lists (109 x 128 sectors)", {109 * 128 * 512 + 1, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CompoundStream> streams;
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            streams.push_back({u"Stream " + std::u16string(1, static_cast<char16_t>(u'A' + i)),
                               pattern(c.sizes[i], static_cast<unsigned>(i))});
        }
        CompoundFile file(write_compound_file(streams));
        ASSERT_TRUE(file.open());
        EXPECT_EQ(by_name(file.root_streams()), by_name(streams));
        for (std::size_t i = 0; i < streams.size(); ++i) {
            const std::string name = "Stream " + std::string(1, static_cast<char>('A' + i));
            EXPECT_EQ(file.stream(name), streams[i].data) << name;
            EXPECT_EQ(file.stream_size(name), c.sizes[i]) << name;
        }
        EXPECT_FALSE(file.stream("Stream Z"));
    }
}

TEST(CompoundFile, AShortTextStreamIsPaddedOutOfTheMiniStream)
{
    const Bytes text = pattern(3631, 1);
    const Bytes table = pattern(2000, 2);
    const Bytes data = pattern(6000, 3);
    const Bytes original = write_compound_file(
        {{u"WordDocument", text}, {u"1Table", table}, {u"Data", data}, {u"\x05SummaryInformation", {}}});

    const std::optional<Bytes> copy = with_stream_out_of_mini_stream(original, "WordDocument");
    ASSERT_TRUE(copy);
    CompoundFile file(*copy);
    ASSERT_TRUE(file.open());
    Bytes padded = text;
    padded.resize(CompoundMiniCutoff, 0);
    EXPECT_EQ(file.stream("WordDocument"), padded);
    EXPECT_EQ(file.stream_size("WordDocument"), CompoundMiniCutoff);
    EXPECT_EQ(file.stream("1Table"), table);
    EXPECT_EQ(file.stream("Data"), data);
    EXPECT_EQ(file.root_streams().size(), 4u);

    // A stream already out of the mini stream stays as it is.
    const std::optional<Bytes> again = with_stream_out_of_mini_stream(*copy, "WordDocument");
    ASSERT_TRUE(again);
    CompoundFile reread(*again);
    ASSERT_TRUE(reread.open());
    EXPECT_EQ(reread.stream("WordDocument"), padded);

    EXPECT_FALSE(with_stream_out_of_mini_stream(original, "Workbook"));
    EXPECT_FALSE(with_stream_out_of_mini_stream(Bytes(original.begin(), original.begin() + 600), "WordDocument"));
    EXPECT_FALSE(with_stream_out_of_mini_stream(pattern(4096, 4), "WordDocument"));
}

// Tables that point outside the file or loop end their chains there: reading stays within the
// file's size, and a copy holds no more than the file did.
TEST(CompoundFile, BrokenTablesEndTheirChains)
{
    const Bytes good = write_compound_file({{u"WordDocument", pattern(3000, 5)}, {u"Big", pattern(9000, 6)}});
    const struct {
        const char* what;
        std::size_t at;  // a number of the header changed
        std::uint32_t value;
        bool opens;
    } cases[] = {
        {"directory beyond the file", 0x30, 0x7FFFFFFF, false},
        {"first table sector beyond the file", 0x4C, 0x7FFFFFFF, false},
        {"mini table beyond the file", 0x3C, 0x7FFFFFFF, true},
        {"sector size neither 512 nor 4096", 0x1E, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes broken = good;
        for (int i = 0; i < 4; ++i) {
            broken[c.at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(c.value >> (8 * i));
        }
        if (c.at == 0x1E) {
            broken[0x1F] = 0;
        }
        CompoundFile file(broken);
        ASSERT_EQ(file.open(), c.opens);
        if (c.opens) {
            for (const CompoundStream& stream : file.root_streams()) {
                EXPECT_LE(stream.data.size(), broken.size());
            }
        }
    }

    // Every chain of this file loops on its first sector.
    const std::string looping = test::read_file(Fixtures + "/looping_chains.doc");
    ASSERT_FALSE(looping.empty());
    CompoundFile file(Bytes(looping.begin(), looping.end()));
    if (file.open()) {
        EXPECT_LE(file.root_streams().size(), looping.size() / 128);
    }
}

// A sector belongs to one stream at most: a directory that names one stream many times is a
// broken file, and no copy of its streams holds that stream more than once.
TEST(CompoundFile, StreamsSharingSectorsAreABrokenFile)
{
    const std::string letter = test::read_file(Fixtures + "/word_short_letter.doc");
    ASSERT_FALSE(letter.empty());
    const Bytes short_document(letter.begin(), letter.end());
    const struct {
        const char* what;
        std::size_t times;
        std::size_t stream_size;
        bool opens;
    } cases[] = {
        {"each stream named once", 0, 1 << 20, true},
        {"a large stream named twice", 1, 1 << 20, false},
        {"a large stream named 500 times", 500, 1 << 20, false},
        {"a stream of the mini stream named twice", 1, 1000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<Bytes> file = test::word_file_naming_one_stream(short_document, c.times, c.stream_size);
        ASSERT_TRUE(file);
        CompoundFile compound(*file);
        ASSERT_EQ(compound.open(), c.opens);
        EXPECT_EQ(with_stream_out_of_mini_stream(*file, "WordDocument").has_value(), c.opens);
        if (c.opens) {
            std::size_t total = 0;
            for (const CompoundStream& stream : compound.root_streams()) {
                total += stream.data.size();
            }
            EXPECT_LE(total, file->size());
        }
    }
}

}  // namespace
}  // namespace tivaro
