// The Tivaro side of odg_import_bench as a process of its own, the way LibreOffice's side is
// one: reads an OpenOffice Draw document with the program's import (unpacked by unzip; its
// pictures are not read and its page size is not taken) and writes all its pages to a PDF file
// with the program's export. Exit code 0 when the PDF was written, 1 otherwise.
//
//   odg_to_pdf DOCUMENT.odg OUTPUT.pdf

#include <algorithm>
#include <cstdio>

#include "core/document.h"
#include "export/export_document.h"
#include "io/odg_import.h"
#include "render/program_fonts.h"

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
    ImportResult imported = import_odg(argv[1], request);
    Document doc;
    if (imported.status) {
        move_records(imported, doc);
        doc.ObjectCount = imported.count;
    }
    if (doc.ObjectCount == 0) {
        std::fprintf(stderr, "%s: no objects were read from %s\n", argv[0], argv[1]);
        return 1;
    }
    int last_page = 1;
    for (int i = 1; i <= doc.ObjectCount; ++i)
        last_page = std::max(last_page, doc.ObjectTable[i].page);
    // Resolution code 2: 300 pixels per inch for the parts a PDF rasterises, cairo's own default.
    const Status written = export_document(doc, {argv[2], ExportPdf, 2, 1, last_page});
    if (!written) {
        std::fprintf(stderr, "%s: %s\n", argv[0], written.message.c_str());
        return 1;
    }
    return 0;
}
