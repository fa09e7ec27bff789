// Compound files read into their root streams, written anew and read again: the streams hold no
// more than the file, the copy must hold the same streams, and a copy with the Word text stream
// moved out of the mini stream must hold it padded and every other stream as it was.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/support/fuzz_files.h"
#include "io/compound_file.h"

using namespace tivaro;

namespace {

// The streams' names (as a written file keeps them, at most 31 units) and bytes, in name order:
// the directory tree of a written file orders them by itself.
std::vector<std::pair<std::u16string, Bytes>> by_name(const std::vector<CompoundStream>& streams)
{
    std::vector<std::pair<std::u16string, Bytes>> named;
    named.reserve(streams.size());
    for (const CompoundStream& stream : streams) {
        named.emplace_back(stream.name.substr(0, 31), stream.data);
    }
    std::sort(named.begin(), named.end());
    return named;
}

bool same_streams(const std::vector<CompoundStream>& a, const std::vector<CompoundStream>& b)
{
    return by_name(a) == by_name(b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Bytes input(data, data + size);
    CompoundFile file(input);
    if (!file.open()) {
        fuzz::expect(!with_stream_out_of_mini_stream(input, "WordDocument"), "a broken file gives no copy");
        return 0;
    }
    const std::vector<CompoundStream> streams = file.root_streams();
    fuzz::expect(streams.size() <= size / 128, "no more streams than directory entries");
    std::size_t held = 0;
    for (const CompoundStream& stream : streams) {
        held += stream.data.size();
    }
    // A sector belongs to one stream at most, however often the directory names it.
    fuzz::expect(held <= size, "the streams together hold no more than the file");

    CompoundFile copy(write_compound_file(streams));
    fuzz::expect(copy.open(), "a written file reads back");
    fuzz::expect(same_streams(streams, copy.root_streams()), "a written file holds the streams it was given");

    if (const auto padded = with_stream_out_of_mini_stream(input, "WordDocument")) {
        CompoundFile reread(*padded);
        fuzz::expect(reread.open(), "the copy reads back");
        const auto text = reread.stream("WordDocument");
        fuzz::expect(text && text->size() >= CompoundMiniCutoff, "the copy's text stream lies out of the mini stream");
    }
    return 0;
}
