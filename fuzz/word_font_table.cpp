// What a Word file's header and font table say, read straight from its compound file.

#include <cstddef>
#include <cstdint>

#include "fuzz/support/fuzz_files.h"
#include "io/word_font_names.h"

using namespace tivaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::MemoryFile file;
    const WordFileInfo info = read_word_file(file.write(fuzz::as_text(data, size)));
    fuzz::expect(info.kind == WordFileKind::Readable || info.fonts.empty(),
                 "only a readable document gives font names");
    return 0;
}
