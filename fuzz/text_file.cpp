// Text files as a text object takes them: decoded from a stream no further than the text keeps,
// and again from bytes handed over in pieces of every size. Both readings must agree, keep no
// more characters than asked, hold no NUL and no carriage return, and, where nothing was cut,
// be the whole file's reading.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "core/object_record.h"
#include "core/text_file.h"
#include "fuzz/support/fuzz_files.h"

using namespace tivaro;

namespace {

// The reading of bytes handed to the decoder `piece` bytes at a time.
DocumentText read_in_pieces(std::string_view bytes, std::size_t keep, std::size_t piece, bool& cut)
{
    TextFileDecoder decoder(keep);
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        if (!decoder.take(bytes.substr(at, piece))) {
            break;
        }
    }
    DocumentText text = decoder.finish();
    cut = decoder.cut();
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(fuzz::as_text(data, size));
    // A short text from the first byte, so that cutting is met often; and the text object's own.
    const std::size_t short_keep = size > 0 ? 1 + data[0] % 64 : 1;
    const std::size_t piece = size > 1 ? 1 + data[1] % 17 : 1;
    const DocumentText whole = text_file_to_document_text(bytes);
    for (const std::size_t keep : {short_keep, TextContentSize - 1}) {
        std::istringstream in(bytes);
        bool cut = false;
        const DocumentText read = read_text_file(in, keep, &cut);
        fuzz::expect(read.text.size() <= keep, "no more characters than the text keeps");
        fuzz::expect(read.text.find_first_of(std::string_view("\0\r", 2)) == std::string::npos,
                     "no NUL and no carriage return in the text");
        fuzz::expect(read.replaced <= read.text.size(), "no more characters replaced than the text holds");
        if (!cut) {
            fuzz::expect(read.text == whole.text && read.replaced == whole.replaced,
                         "a text that was not cut is the whole file's");
        }
        bool pieces_cut = false;
        const DocumentText pieces = read_in_pieces(bytes, keep, piece, pieces_cut);
        fuzz::expect(pieces.text == read.text && pieces_cut == cut,
                     "bytes handed over in pieces read as the stream does");
    }
    return 0;
}
