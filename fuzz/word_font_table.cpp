// The font names of a Word document, read straight from its compound file.

#include <cstddef>
#include <cstdint>

#include "fuzz/support/fuzz_files.h"
#include "io/word_font_names.h"

using namespace tivaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::MemoryFile file;
    word_font_names(file.write(fuzz::as_text(data, size)));
    return 0;
}
