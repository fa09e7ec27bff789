// Writes the hostile files the readers and the file outputs are measured with into a folder:
// Word documents whose directory names one stream of a megabyte 500 and 2000 times, a JPEG of
// a few hundred bytes that claims 10000 x 10000 pixels, and a PNG of some 300 kB that holds as
// many. The tests make the same files where they need them.
//
//   make_hostile_files FOLDER

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "tests/io/hostile_word_file.h"
#include "tests/support/png_bytes.h"
#include "tests/support/test_jpeg.h"

int main(int argc, char** argv)
{
    using namespace tivaro;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 1;
    }
    const std::filesystem::path folder = argv[1];
    std::ifstream letter_file(std::string(TIVARO_IO_FIXTURES) + "/word_short_letter.doc", std::ios::binary);
    const Bytes letter{std::istreambuf_iterator<char>(letter_file), std::istreambuf_iterator<char>()};
    bool written = true;
    for (const std::size_t times : {500, 2000}) {
        const std::optional<Bytes> doc = test::word_file_naming_one_stream(letter, times, std::size_t{1} << 20);
        std::ofstream out(folder / ("one_stream_" + std::to_string(times) + "_times.doc"), std::ios::binary);
        if (doc) {
            out.write(reinterpret_cast<const char*>(doc->data()), static_cast<std::streamsize>(doc->size()));
        }
        written = written && doc && out;
    }
    written = written && test::write_test_jpeg(folder / "claiming_10000.jpg", 16, 16,
                                               {.claimed_width = 10000, .claimed_height = 10000});
    written = written && test::write_grey_png(folder / "grey_10000.png", 10000, 10000);
    if (!written) {
        std::fprintf(stderr, "%s: the files could not all be written into %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
