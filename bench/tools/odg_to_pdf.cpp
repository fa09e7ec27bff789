// The Tivaro side of odg_import_bench as a process of its own, the way LibreOffice's side is
// one: reads an OpenOffice Draw document with the program's import (unpacked by unzip, its
// pictures read and its page size taken as the program takes them) and writes all its pages to
// a PDF file with the program's export. The import's notices (what it left out, simplified or
// replaced) go to standard error, as the program shows them. Exit code 0 when the PDF was
// written, 1 otherwise.
//
//   odg_to_pdf DOCUMENT.odg OUTPUT.pdf

#include <cstdio>
#include <string>
#include <utility>

#include "core/document.h"
#include "export/svg_rasters.h"
#include "io/odg_import.h"
#include "platform/sys/picture_store.h"
#include "render/program_fonts.h"
#include "write_pdf.h"

namespace {

// The picture read made the record's picture, or why not.
tivaro::Status hold_picture(tivaro::StoredPicture read, tivaro::ObjectRecord& record)
{
    if (!read.picture) {
        return tivaro::Status::failure(read.message);
    }
    record.fill_pixels_w = static_cast<float>(read.picture->width());
    record.fill_pixels_h = static_cast<float>(read.picture->height());
    record.fill_pixels = std::move(read.picture);
    return tivaro::Status::success();
}

}  // namespace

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
        return hold_picture(pictures.read(path), record);
    };
    // SVG pictures as the program reads them: the converter's picture of the drawing, which keeps
    // the drawing for the PDF to rasterise again at its own resolution.
    request.read_drawing_picture = [&pictures](const std::string& path, ObjectRecord& record,
                                               const SvgDrawing& drawing) {
        return hold_picture(pictures.read_drawing(path, {}, drawing), record);
    };
    ImportResult imported = import_odg(argv[1], request);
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
    if (imported.page_size) {
        doc.PageWidth = std::stod(imported.page_size->width);
        doc.PageHeight = std::stod(imported.page_size->height);
    }
    if (doc.ObjectCount == 0) {
        std::fprintf(stderr, "%s: no objects were read from %s\n", argv[0], argv[1]);
        return 1;
    }
    // The SVG drawings rasterised again at the PDF's resolution, as the Export window has them.
    ToolSession session;
    SvgRasters rasters(request.tools[ExternalTool::Svg2png], &session);
    const int written = write_all_pages(doc, argv[2], argv[0], &rasters);
    for (const std::string& failure : rasters.failures()) {
        std::fprintf(stderr, "%s: drawn from its picture only: %s\n", argv[0], failure.c_str());
    }
    return written;
}
