// The Tivaro side of odg_import_bench as a process of its own, the way LibreOffice's side is
// one: reads an OpenOffice Draw document with the program's import (unpacked by unzip, its
// pictures read and its page size taken as the program takes them) and writes all its pages to
// a PDF file with the program's export. Exit code 0 when the PDF was written, 1 otherwise.
//
//   odg_to_pdf DOCUMENT.odg OUTPUT.pdf

#include <cstdio>
#include <string>

#include "core/document.h"
#include "io/odg_import.h"
#include "platform/sys/picture_store.h"
#include "render/program_fonts.h"
#include "write_pdf.h"

int main(int argc, char** argv)
{
    using namespace tivaro;
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DOCUMENT.odg OUTPUT.pdf\n", argv[0]);
        return 1;
    }
    // What the program does at start: its own font configuration, so the text metrics agree.
    ensure_program_fonts();
    ReadRequest request;
    request.tools[ExternalTool::Unpacker] = "unzip";
    request.tools[ExternalTool::Svg2png] = "rsvg-convert";
    // Pictures as the program reads them: each file decoded once, whatever shows it.
    PictureStore pictures;
    request.read_picture = [&pictures](const std::string& path, ObjectRecord& record) {
        StoredPicture read = pictures.read(path);
        if (!read.picture) {
            return Status::failure(read.message);
        }
        record.fill_pixels_w = static_cast<float>(read.picture->width());
        record.fill_pixels_h = static_cast<float>(read.picture->height());
        record.fill_pixels = std::move(read.picture);
        return Status::success();
    };
    ImportResult imported = import_odg(argv[1], request);
    Document doc;
    if (imported.status) {
        move_records(imported, doc);
        doc.ObjectCount = imported.count;
        if (imported.page_size) {
            doc.PageWidth = std::stod(imported.page_size->width);
            doc.PageHeight = std::stod(imported.page_size->height);
        }
    }
    if (doc.ObjectCount == 0) {
        std::fprintf(stderr, "%s: no objects were read from %s\n", argv[0], argv[1]);
        return 1;
    }
    return write_all_pages(doc, argv[2], argv[0]);
}
