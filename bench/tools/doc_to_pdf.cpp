// Reads a Word document with the program's import (through antiword) and writes all its pages to
// a PDF file with the program's export, as the program does when it opens the document and
// exports it: the way to compare the program's pages with another program's PDF of the same
// document. The import's notices (text left out, characters replaced) go to standard error, as
// the program shows them. Exit code 0 when the PDF was written, 1 otherwise.
//
//   doc_to_pdf DOCUMENT.doc OUTPUT.pdf [ANTIWORD]

#include <cstdio>

#include "core/document.h"
#include "io/word_import.h"
#include "render/program_fonts.h"
#include "write_pdf.h"

int main(int argc, char** argv)
{
    using namespace tivaro;
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s DOCUMENT.doc OUTPUT.pdf [ANTIWORD]\n", argv[0]);
        return 1;
    }
    // What the program does at start: its own font configuration, so the text metrics agree.
    ensure_program_fonts();
    ReadRequest request;
    request.tools[ExternalTool::Antiword] = argc == 4 ? argv[3] : "antiword";
    ImportResult imported = import_doc(argv[1], request);
    if (!imported.status) {
        std::fprintf(stderr, "%s: %s\n", argv[0], imported.status.message.c_str());
        return 1;
    }
    if (!imported.notice.empty()) {
        std::fprintf(stderr, "%s: %s\n", argv[0], imported.notice.c_str());
    }
    Document doc;
    move_records(imported, doc);
    doc.ObjectCount = imported.count;
    return write_all_pages(doc, argv[2], argv[0]);
}
