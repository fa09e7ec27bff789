// The Word import's reading of antiword's PostScript: the stream counted and cut into page
// lines, and, when it holds a document, turned into text blocks, whose lines antiword measured
// with other widths than their faces' are then broken anew; the input read as antiword's DocBook
// too gives the list items that take bullets.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands/open_file.h"
#include "core/document.h"
#include "core/text_field.h"
#include "fuzz/support/fuzz_files.h"
#include "io/word_lists.h"
#include "io/word_postscript.h"
#include "io/word_rewrap.h"
#include "tests/support/door_spies.h"

using namespace tivaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The document the blocks would go into, kept from one input to the next as a run keeps its
    // own.
    static Document doc;
    renew_document(doc);
    std::istringstream in{std::string(fuzz::as_text(data, size))};
    PsStream stream = read_ps_stream(in);
    // As the import: an output that holds no document is a failed conversion.
    if (!stream.holds_document()) {
        return 0;
    }
    test::DoorSpies windows;
    PsReader reader(read_request(doc, windows));
    // The ways the import reads the stream's Courier, chosen by the input's length.
    switch (size % 3) {
    case 1: reader.courier.mapped_face = "Times-Italic"; break;
    case 2:
        reader.courier.courier_is_body = true;
        reader.courier.body_face = "Helvetica";
        break;
    default: break;
    }
    if (stream.paper_width > 0.0) {
        reader.PsPaperWidth = stream.paper_width;
    }
    parse_ps_stream(reader, std::move(stream.page_lines));
    fuzz::expect(reader.ObjectCount >= 0 && reader.ObjectCount <= MaxObjects, "the blocks fit the object table");
    if (has_foreign_width_lines(reader)) {
        // An unbroken text of the stream's own lines, some of them ended, some run on.
        std::string unbroken;
        for (std::size_t k = 0; k < reader.PsTextLines.size(); ++k) {
            const int head = reader.PsTextLines[k].head;
            unbroken +=
                std::string(text_of(reader.ObjectTable[head].text_content)) + ((k + size) % 3 == 0 ? "\n" : " ");
        }
        rewrap_foreign_lines(reader, unbroken);
        fuzz::expect(reader.ObjectCount >= 0 && reader.ObjectCount <= MaxObjects,
                     "lines set anew fit the object table");
        for (int i = 1; i <= reader.ObjectCount; ++i) {
            fuzz::expect(text_of(reader.ObjectTable[i].type_word).find("kasten") != std::string_view::npos,
                         "every block left is a block");
        }
    }
    const std::vector<std::string> items = bulleted_items(fuzz::as_text(data, size));
    std::size_t item_bytes = 0;
    for (const std::string& item : items) {
        item_bytes += item.size();
    }
    fuzz::expect(item_bytes <= size, "list items hold no more than the input");
    set_list_bullets(reader, items);
    fuzz::expect(reader.ObjectCount >= 0 && reader.ObjectCount <= MaxObjects, "bullets fit the object table");
    return 0;
}
