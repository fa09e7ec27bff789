/*
 * Tests turning the bytes of a text file into a DocumentText: the text the document keeps, plus a
 * count of characters replaced by "?". Each case is decoded twice, once whole through
 * text_file_to_document_text and once a byte at a time through TextFileDecoder::take and finish,
 * and both must agree. A keep limit caps what is decoded, and cut() reports that more was there.
 * read_text_file applies the same limit to a stream and must stop reading early.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <istream>
#include <limits>
#include <streambuf>
#include <string>

#include "core/text_file.h"

namespace tivaro {
namespace {

// Used as the keep limit when a case should not be cut.
constexpr std::size_t Unlimited = std::numeric_limits<std::size_t>::max();

// The same file fed to a decoder one byte at a time: every character, mark and line end split
// between two reads.
DocumentText byte_by_byte(const std::string& bytes, std::size_t keep = Unlimited)
{
    TextFileDecoder decoder(keep);
    for (const char c : bytes) {
        // Feeding stops at the first take that returns false.
        if (!decoder.take(std::string_view(&c, 1))) {
            break;
        }
    }
    return decoder.finish();
}

// The string starts with the mark FF FE, then holds each 16-bit unit low byte first; a character
// above U+FFFF is already two units in the u16string_view.
std::string utf16le(std::u16string_view text)
{
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// The same as utf16le, with the mark FE FF and the high byte first.
std::string utf16be(std::u16string_view text)
{
    std::string bytes = "\xFE\xFF";
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit >> 8);
        bytes += static_cast<char>(unit & 0xFF);
    }
    return bytes;
}

TEST(TextFile, ReadInTheEncodingItsMarkOrItsBytesSay)
{
    // A character the kept text cannot hold becomes "?" and is counted; a mark cut short stays as
    // plain bytes; a lone surrogate is one replacement; an odd last byte of UTF-16 is dropped; CR
    // LF and a lone CR both become LF; zero bytes are removed.
    const struct {
        const char* name;
        std::string bytes;
        std::string text;
        std::size_t replaced;
    } cases[] = {
        {"UTF-8",
         "Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x82\xAC \xE2\x98\x83",
         "Gr\xFC\xDF"
         "e \x80 ?",
         1},
        // An ISO-8859-1 file whose bytes happen to contain a UTF-8 pair stays as it is.
        {"ISO-8859-1", "\xC3\xA9t\xE9", "\xC3\xA9t\xE9", 0},
        {"Windows-1252", "\x93yes\x94 \x80", "\x93yes\x94 \x80", 0},
        {"ASCII", "plain", "plain", 0},
        {"empty", "", "", 0},
        {"UTF-8 with its mark", "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F \xE2\x82\xAC", "Gr\xFC\xDF \x80", 0},
        {"only the UTF-8 mark", "\xEF\xBB\xBF", "", 0},
        {"two bytes of a mark and no more", "\xEF\xBB", "\xEF\xBB", 0},
        {"UTF-16, little end first", utf16le(u"Gr\u00FC\u00DF \u20AC 100 \u00AC"), "Gr\xFC\xDF \x80 100 \xAC", 0},
        {"UTF-16, big end first", utf16be(u"Gr\u00FC\u00DF \u20AC"), "Gr\xFC\xDF \x80", 0},
        {"UTF-16 pair and a snowman", utf16le(u"a\U0001F600b\u2603"), "a?b?", 2},
        {"UTF-16 surrogate alone", utf16le(u"a") + "\x3D\xD8" + utf16le(u"b").substr(2), "a?b", 1},
        {"UTF-16 cut after one byte", utf16be(u"ab") + std::string(1, '\0'), "ab", 0},
        {"Windows line ends", "one\r\ntwo\r\n", "one\ntwo\n", 0},
        {"old Mac line ends", "one\rtwo\r\rthree", "one\ntwo\n\nthree", 0},
        {"UTF-16 Windows line ends", utf16le(u"one\r\ntwo"), "one\ntwo", 0},
        {"zero bytes", std::string("a\0b\0", 4), "ab", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Bytes handed over in one piece.
        const DocumentText whole = text_file_to_document_text(c.bytes);
        EXPECT_EQ(whole.text, c.text);
        EXPECT_EQ(whole.replaced, c.replaced);
        // The same bytes split at every position, which checks that marks, multi-byte characters
        // and CR LF pairs are carried across reads.
        const DocumentText split = byte_by_byte(c.bytes);
        EXPECT_EQ(split.text, c.text) << "read a byte at a time";
        EXPECT_EQ(split.replaced, c.replaced);
    }
}

// Only what the text keeps is decoded, and only what is kept counts as replaced.
TEST(TextFile, KeepsItsBeginningAndCountsWhatItKept)
{
    // "abcd\r\n" with a limit of 5 is not cut, because CR LF becomes one LF, the fifth kept
    // character, and no byte is left over.
    const struct {
        const char* name;
        std::string bytes;
        std::size_t keep;
        std::string text;
        std::size_t replaced;
        bool cut;
    } cases[] = {
        {"longer", "abcdefgh", 5, "abcde", 0, true},
        {"as long", "abcde", 5, "abcde", 0, false},
        {"a line end that ends it", "abcd\r\n", 5, "abcd\n", 0, false},
        {"replaced within",
         "ab\xE2\x98\x83"
         "cd",
         3, "ab?", 1, true},
        {"replaced beyond", "abc\xE2\x98\x83", 3, "abc", 0, true},
        {"UTF-16 replaced beyond", utf16le(u"abc\u2603"), 3, "abc", 0, true},
        // The part that is read decides: well-formed UTF-8 up to the cut is UTF-8.
        {"UTF-8 up to the cut", "\xC3\xBC\xC3\xBC\xC3\xBC\xFF", 2, "\xFC\xFC", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextFileDecoder decoder(c.keep);
        // One take with all the bytes; its result is not needed, since finish and cut() report the
        // outcome.
        decoder.take(c.bytes);
        const DocumentText text = decoder.finish();
        EXPECT_EQ(text.text, c.text);
        EXPECT_EQ(text.replaced, c.replaced);
        EXPECT_EQ(decoder.cut(), c.cut);
        const DocumentText split = byte_by_byte(c.bytes, c.keep);
        EXPECT_EQ(split.text, c.text) << "read a byte at a time";
    }
}

// A stream of `size` bytes of `fill` that counts how many of them were asked for: a file of a
// gigabyte without the gigabyte.
class EndlessFile : public std::streambuf {
public:
    EndlessFile(unsigned long long size, char fill) : left_(size), block_(4096, fill) {}
    unsigned long long handed_out() const { return handed_out_; }

protected:
    int_type underflow() override
    {
        if (left_ == 0) {
            return traits_type::eof();
        }
        // left_ counts what is still to serve and handed_out_ counts what was served, so
        // handed_out_ can overshoot what the reader used by at most one block.
        const auto n = static_cast<std::size_t>(std::min<unsigned long long>(left_, block_.size()));
        left_ -= n;
        handed_out_ += n;
        setg(block_.data(), block_.data(), block_.data() + n);
        // underflow must return the first character of the new get area, which here is always the
        // fill.
        return traits_type::to_int_type(block_[0]);
    }

private:
    unsigned long long left_;
    unsigned long long handed_out_ = 0;
    std::string block_;
};

TEST(TextFile, AGigabyteIsReadOnlyAsFarAsTheTextKeeps)
{
    // 1 << 30 bytes; keeping 9999 characters must stop reading well below 1 << 20 bytes.
    EndlessFile file(1ull << 30, 'x');
    std::istream in(&file);
    bool cut = false;
    const DocumentText text = read_text_file(in, 9999, &cut);
    EXPECT_EQ(text.text, std::string(9999, 'x'));
    EXPECT_TRUE(cut);
    EXPECT_LT(file.handed_out(), 1u << 20) << "bytes read of the gigabyte";

    // A file shorter than the limit is read to its end, and cut, reused from above, must go back
    // to false.
    EndlessFile short_file(100, 'y');
    std::istream short_in(&short_file);
    EXPECT_EQ(read_text_file(short_in, 9999, &cut).text, std::string(100, 'y'));
    EXPECT_FALSE(cut);
}

}  // namespace
}  // namespace tivaro
