#pragma once
// A text file as a text object takes it: in the encoding its byte order mark names (UTF-8,
// UTF-16 in either byte order) or, without one, in UTF-8 when its bytes are well-formed UTF-8
// and in Windows-1252 (or ISO-8859-1) otherwise; converted into the document's character set,
// every line end (CR LF, a lone CR, LF) made a newline and every NUL character left out. Only
// as much of the file is decoded as the text keeps, so that the beginning of a file of a
// gigabyte is read in the time of a small one.

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

#include "core/charset.h"

namespace tivaro {

class TextFileDecoder {
public:
    // A text of at most keep characters.
    explicit TextFileDecoder(std::size_t keep);

    // Takes the next bytes of the file. False once the text is complete: the bytes after those
    // taken would only be cut.
    bool take(std::string_view bytes);

    // The text after the last bytes (at most keep characters; replaced counts the characters of
    // it that became "?").
    DocumentText finish();

    // True when the file holds more text than the text keeps (known once take returned false,
    // or after finish).
    bool cut() const { return cut_; }

private:
    enum class Encoding { Undecided, Utf8Mark, Utf16Little, Utf16Big, Guessed };

    // One way of reading the bytes, into a text of its own.
    struct Reading {
        std::string text;
        std::size_t replaced = 0;
        bool after_cr = false;
        bool full = false;  // a character beyond keep was met
    };

    void decide(bool at_end);
    void take_decided(std::string_view bytes, bool at_end);
    void take_utf8(std::string_view bytes, Reading& reading, bool at_end);
    void take_8bit(std::string_view bytes, Reading& reading);
    void take_utf16(std::string_view bytes, bool at_end);
    void put(Reading& reading, char32_t code);
    bool complete() const;

    std::size_t keep_;
    Encoding encoding_ = Encoding::Undecided;
    std::string pending_;  // bytes of a character not yet whole (or of the mark not yet seen)
    char32_t high_surrogate_ = 0;
    Reading unicode_;          // UTF-8 or UTF-16
    Reading eight_bit_;        // the same bytes as Windows-1252, while UTF-8 is only guessed
    bool well_formed_ = true;  // no byte so far breaks UTF-8 (guessed encoding only)
    bool cut_ = false;
};

// The whole of a text file's bytes as the decoder reads them, with no limit.
DocumentText text_file_to_document_text(std::string_view bytes);

// Reads the text file from in, no further than its text of at most keep characters needs;
// cut (when given) tells whether the file held more. Stops at a read error, with what it read.
DocumentText read_text_file(std::istream& in, std::size_t keep, bool* cut = nullptr);

}  // namespace tivaro
