// What a Word file's header, font table and property tables say, read straight from its compound
// file: the story's runs and paragraphs must lie within its text, whatever the tables hold.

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
    const WordStory& story = info.story;
    std::uint32_t covered = 0;
    for (const WordRun& run : story.runs) {
        fuzz::expect(run.begin == covered && run.end > run.begin, "runs follow each other without gaps");
        covered = run.end;
    }
    fuzz::expect(covered == story.text.size(), "runs cover the text");
    for (const WordParagraph& paragraph : story.paragraphs) {
        fuzz::expect(paragraph.begin < paragraph.end && paragraph.end <= story.text.size(),
                     "paragraphs lie within the text");
    }
    for (const std::uint32_t start : story.page_starts) {
        fuzz::expect(start > 0 && start < story.text.size(), "pages start within the text");
    }
    return 0;
}
