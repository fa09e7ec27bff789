/*
 * Turns the bytes of a text file into document text, one character per byte, fed in blocks of any
 * size through take and ended by one finish. A leading UTF-8 or UTF-16 mark picks the encoding;
 * without one, the bytes are read both as UTF-8 and as 8-bit characters side by side, and finish
 * returns the UTF-8 reading only if every byte was well-formed. Bytes cut off at a block edge wait
 * in pending_ for the next block. Every character passes through put, which folds line ends,
 * leaves out NULs, stops at keep_ characters and puts "?" for a character with no document byte.
 */
#include "core/text_file.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tivaro {

namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LittleMark = "\xFF\xFE";
constexpr std::string_view Utf16BigMark = "\xFE\xFF";

// A character no text holds: put as "?" and counted.
constexpr char32_t Unreadable = 0xFFFD;

// How many bytes the UTF-8 sequence that starts with this byte has; 0 for a byte that starts
// none.
std::size_t well_formed_sequence_length(unsigned char lead)
{
    // Continuation bytes 0x80 to 0xBF, and the leads 0xC0, 0xC1 and 0xF5 and above, start no
    // sequence and give 0.
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

// True when the bytes from i to the end could begin a well-formed sequence that the next bytes
// complete.
bool unfinished_sequence(std::string_view bytes, std::size_t i)
{
    const std::size_t length = well_formed_sequence_length(static_cast<unsigned char>(bytes[i]));
    // A complete or impossible sequence is not unfinished. A three-byte lead as the last byte of a
    // ten-byte view (i = 9, 9 + 3 > 10) is unfinished, as are the following bytes if all are
    // continuation bytes.
    if (length == 0 || i + length <= bytes.size()) {
        return false;
    }
    for (std::size_t k = i + 1; k < bytes.size(); ++k) {
        if ((static_cast<unsigned char>(bytes[k]) & 0xC0) != 0x80) {
            return false;
        }
    }
    return true;
}

bool is_high_surrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool is_low_surrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

TextFileDecoder::TextFileDecoder(std::size_t keep) : keep_(keep) {}

void TextFileDecoder::put(Reading& reading, char32_t code)
{
    // NUL characters (the zero bytes of an 8-bit file) are left out.
    if (code == 0 || reading.full) {
        return;
    }
    // CR and CRLF both become one LF: "a\r\nb" and "a\rb" give "a\nb". after_cr lives in the
    // reading, so a CRLF split between blocks still counts once.
    if (code == U'\r') {
        code = U'\n';
        reading.after_cr = true;
    } else if (code == U'\n' && reading.after_cr) {
        reading.after_cr = false;
        return;
    } else {
        reading.after_cr = false;
    }
    // full is set only by a character beyond keep_, so a file of exactly keep_ characters is not
    // reported as cut.
    if (reading.text.size() >= keep_) {
        reading.full = true;
        return;
    }
    const unsigned char byte = document_byte(code);
    // A zero byte counts as none for the character: "?" is kept and counted in replaced.
    if (byte == 0) {
        ++reading.replaced;
        reading.text.push_back('?');
    } else {
        reading.text.push_back(static_cast<char>(byte));
    }
}

bool TextFileDecoder::complete() const
{
    switch (encoding_) {
    case Encoding::Undecided: return false;
    // For a guessed encoding, this follows the reading finish will return.
    case Encoding::Guessed: return well_formed_ ? unicode_.full : eight_bit_.full;
    case Encoding::Utf8Mark:
    case Encoding::Utf16Little:
    case Encoding::Utf16Big: break;
    }
    return unicode_.full;
}

void TextFileDecoder::decide(bool at_end)
{
    const std::string_view start = pending_;
    const struct {
        std::string_view mark;
        Encoding encoding;
    } marks[] = {
        {Utf8Mark, Encoding::Utf8Mark},
        {Utf16LittleMark, Encoding::Utf16Little},
        {Utf16BigMark, Encoding::Utf16Big},
    };
    for (const auto& m : marks) {
        if (start.starts_with(m.mark)) {
            encoding_ = m.encoding;
            pending_.erase(0, m.mark.size());
            return;
        }
    }
    // An empty start is a prefix of every mark, so with no bytes yet the decision waits; at the
    // end it never does.
    for (const auto& m : marks) {
        if (!at_end && m.mark.starts_with(start)) {
            return;  // the next bytes may still complete a mark
        }
    }
    // No mark: both readings run side by side from here.
    encoding_ = Encoding::Guessed;
}

void TextFileDecoder::take_utf8(std::string_view bytes, Reading& reading, bool at_end)
{
    std::string joined;
    if (!pending_.empty()) {
        // joined owns the combined bytes, since bytes now points into it.
        joined = std::move(pending_) + std::string(bytes);
        pending_.clear();
        bytes = joined;
    }
    for (std::size_t i = 0; i < bytes.size() && !reading.full;) {
        std::uint32_t code = 0;
        const std::size_t length = decode_utf8(bytes, i, code);
        if (length > 0) {
            put(reading, code);
            i += length;
            continue;
        }
        // Before the end, a sequence cut by the block edge waits in pending_ instead of counting
        // as malformed.
        if (!at_end && unfinished_sequence(bytes, i)) {
            pending_ = bytes.substr(i);
            return;
        }
        // Without a mark, the first malformed sequence ends the UTF-8 reading for good; the 8-bit
        // reading fed beside it becomes the result.
        if (encoding_ == Encoding::Guessed) {
            well_formed_ = false;
            return;
        }
        // A file that says it is UTF-8 keeps a byte that is not as the character of its own.
        put(reading, document_character(static_cast<unsigned char>(bytes[i])));
        ++i;
    }
}

void TextFileDecoder::take_8bit(std::string_view bytes, Reading& reading)
{
    for (std::size_t i = 0; i < bytes.size() && !reading.full; ++i) {
        put(reading, document_character(static_cast<unsigned char>(bytes[i])));
    }
}

void TextFileDecoder::take_utf16(std::string_view bytes, bool at_end)
{
    std::string joined;
    if (!pending_.empty()) {
        joined = std::move(pending_) + std::string(bytes);
        pending_.clear();
        bytes = joined;
    }
    const bool little = encoding_ == Encoding::Utf16Little;
    std::size_t i = 0;
    for (; i + 1 < bytes.size() && !unicode_.full; i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        const char32_t unit = little ? (char32_t{second} << 8) | first : (char32_t{first} << 8) | second;
        // A high surrogate waits, across blocks too, for its low one: 0xD83D then 0xDE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (high_surrogate_ != 0) {
            const char32_t high = high_surrogate_;
            high_surrogate_ = 0;
            if (is_low_surrogate(unit)) {
                put(unicode_, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
                continue;
            }
            // A high surrogate with no low one after it becomes one Unreadable, and the current
            // unit is then read on its own.
            put(unicode_, Unreadable);
        }
        if (is_high_surrogate(unit)) {
            high_surrogate_ = unit;
        } else {
            put(unicode_, is_low_surrogate(unit) ? Unreadable : unit);
        }
    }
    if (!at_end) {
        // An odd byte left over waits for the next block.
        pending_ = bytes.substr(std::min(i, bytes.size()));
    } else if (high_surrogate_ != 0) {
        // A file cut in the middle of a pair; a single byte left over is no character at all.
        high_surrogate_ = 0;
        put(unicode_, Unreadable);
    }
}

void TextFileDecoder::take_decided(std::string_view bytes, bool at_end)
{
    switch (encoding_) {
    case Encoding::Undecided: return;
    case Encoding::Utf8Mark: take_utf8(bytes, unicode_, at_end); return;
    case Encoding::Utf16Little:
    case Encoding::Utf16Big: take_utf16(bytes, at_end); return;
    case Encoding::Guessed: break;
    }
    // The 8-bit reading takes every block; the UTF-8 reading only while it stays well-formed.
    take_8bit(bytes, eight_bit_);
    if (well_formed_) {
        take_utf8(bytes, unicode_, at_end);
    }
}

bool TextFileDecoder::take(std::string_view bytes)
{
    if (!complete()) {
        if (encoding_ == Encoding::Undecided) {
            pending_.append(bytes);
            decide(false);
            if (encoding_ != Encoding::Undecided) {
                // pending_ is emptied first because the take_ routines read and refill it
                // themselves.
                const std::string start = std::move(pending_);
                pending_.clear();
                take_decided(start, false);
            }
        } else {
            take_decided(bytes, false);
        }
    }
    // Once the chosen reading is full, take returns false so the caller can stop reading, and
    // later blocks are ignored.
    cut_ = complete();
    return !cut_;
}

DocumentText TextFileDecoder::finish()
{
    // A file shorter than a mark is decided here. Otherwise an empty block at the end flushes what
    // waits: an unfinished sequence is then judged as malformed, a lone high surrogate becomes
    // Unreadable.
    if (encoding_ == Encoding::Undecided) {
        decide(true);
        const std::string start = std::move(pending_);
        pending_.clear();
        take_decided(start, true);
    } else {
        take_decided({}, true);
    }
    cut_ = complete();
    // The text is moved out, so finish is called once.
    Reading& chosen = encoding_ == Encoding::Guessed && !well_formed_ ? eight_bit_ : unicode_;
    return {std::move(chosen.text), chosen.replaced};
}

DocumentText text_file_to_document_text(std::string_view bytes)
{
    TextFileDecoder decoder(std::numeric_limits<std::size_t>::max());
    decoder.take(bytes);
    return decoder.finish();
}

DocumentText read_text_file(std::istream& in, std::size_t keep, bool* cut)
{
    TextFileDecoder decoder(keep);
    // Reads 64 KiB blocks until the stream ends or the decoder holds all it keeps, so the rest of
    // a long file is not read.
    std::string block(64 * 1024, '\0');
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got == 0 || !decoder.take(std::string_view(block.data(), got))) {
            break;
        }
    }
    DocumentText text = decoder.finish();
    if (cut != nullptr) {
        *cut = decoder.cut();
    }
    return text;
}

}  // namespace tivaro
