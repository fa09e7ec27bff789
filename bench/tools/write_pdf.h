#pragma once
// What the two PDF tools share: every page of a read document written to a PDF file with the
// program's export, as the program's Export window writes it.

#include <algorithm>
#include <cstdio>

#include "core/document.h"
#include "export/export_document.h"

namespace tivaro {

// Writes pages 1 to the document's last to path, the SVG drawings of its pictures rasterised
// again by rasters where there are any; 0 when written, 1 (told on standard error) when not.
inline int write_all_pages(const Document& doc, const char* path, const char* program,
                           DrawingRasters* rasters = nullptr)
{
    int last_page = 1;
    for (int i = 1; i <= doc.ObjectCount; ++i)
        last_page = std::max(last_page, doc.ObjectTable[i].page);
    // Resolution code 2: 300 pixels per inch for the parts a PDF rasterises, cairo's own default.
    const Status written = export_document(doc, {path, ExportPdf, 2, 1, last_page, rasters});
    if (!written) {
        std::fprintf(stderr, "%s: %s\n", program, written.message.c_str());
        return 1;
    }
    return 0;
}

}  // namespace tivaro
