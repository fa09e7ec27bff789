// Places a picture file on a page as the program's picture command does (a quarter of the page
// wide, cascading), as many times as asked, and writes the page to PostScript or EPS with the
// program's export, as printing and the Export window do: the way to measure what a picture
// costs the file output. Exit code 0 when the file was written, 1 otherwise.
//
//   picture_to_ps PICTURE OUTPUT.ps|OUTPUT.eps [PLACEMENTS]

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/document.h"
#include "core/text_field.h"
#include "export/export_document.h"
#include "platform/sys/picture_store.h"

int main(int argc, char** argv)
{
    using namespace tivaro;
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s PICTURE OUTPUT.ps|OUTPUT.eps [PLACEMENTS]\n", argv[0]);
        return 1;
    }
    const std::string output = argv[2];
    const int placements = argc == 4 ? std::atoi(argv[3]) : 1;
    PictureStore store;
    const StoredPicture read = store.read(argv[1]);
    if (!read.picture) {
        std::fprintf(stderr, "%s: %s\n", argv[0], read.message.c_str());
        return 1;
    }
    Document doc;
    for (int i = 0; i < placements && i < MaxObjects; ++i) {
        const int index = append_object(doc);
        ObjectRecord& r = doc.ObjectTable[static_cast<std::size_t>(index)];
        set_text(r.type_word, "bild");
        set_text(r.fill_picture, argv[1]);
        r.fill_pixels = read.picture;
        r.fill_pixels_w = static_cast<float>(read.picture->width());
        r.fill_pixels_h = static_cast<float>(read.picture->height());
        r.extent_x = static_cast<float>(doc.PageWidth) / 4.0f;
        r.extent_y = r.extent_x * r.fill_pixels_h / r.fill_pixels_w;
        r.x = r.extent_x / 2.0f * static_cast<float>(i) + 10.0f;
        r.y = r.extent_y / 2.0f * static_cast<float>(i) + 10.0f;
        r.page = 1;
        r.scale = 1.0f;
        r.fill_kind = 4;
        r.fill_repeat = 1;
        r.fill_alpha = r.line_alpha = r.text_alpha = 255;
    }
    const bool eps = output.size() >= 4 && output.compare(output.size() - 4, 4, ".eps") == 0;
    // Printing and the Export window pass no resolution code: cairo's own 300 pixels an inch.
    const Status written = export_document(doc, {output, eps ? ExportEps : ExportPostScript, 300, 1, 1});
    if (!written) {
        std::fprintf(stderr, "%s: %s\n", argv[0], written.message.c_str());
        return 1;
    }
    return 0;
}
