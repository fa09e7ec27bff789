#pragma once
// A project read in the benchmark's own process as the program reads it (its pictures through a
// picture store of the program's), and its pages exported as the Export window exports them:
// before Xlib's macros, which take the name Status.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/document.h"
#include "export/export_document.h"
#include "io/project_files.h"
#include "platform/sys/paths.h"
#include "platform/sys/picture_store.h"

namespace tivaro::bench {

struct ReadAlbum {
    PictureStore pictures;
    Document doc;
};

// The project, read with the archiver built beside the benchmark.
inline std::unique_ptr<ReadAlbum> read_album(const std::filesystem::path& project)
{
    auto read = std::make_unique<ReadAlbum>();
    ReadRequest request;
    request.tools[ExternalTool::Lha] = (std::filesystem::path(program_directory()) / "tivaro-lha").string();
    request.read_picture = [&pictures = read->pictures](const std::string& path, ObjectRecord& record) {
        StoredPicture picture = pictures.read(path);
        if (!picture.picture)
            return Status::failure(picture.message);
        record.fill_pixels_w = static_cast<float>(picture.picture->width());
        record.fill_pixels_h = static_cast<float>(picture.picture->height());
        record.fill_pixels = std::move(picture.picture);
        return Status::success();
    };
    ImportResult imported = read_project(project.string(), request);
    if (!imported.status)
        throw std::runtime_error(imported.status.message);
    move_records(imported, read->doc);
    read->doc.ObjectCount = imported.count;
    return read;
}

// Pages 1 to last as PDF at the Export window's resolution; why not, or empty when written.
inline std::string export_pdf(const Document& doc, const std::filesystem::path& pdf, int last)
{
    const Status written = export_document(doc, {pdf.string(), ExportPdf, 2, 1, last});
    return written ? std::string() : written.message;
}

}  // namespace tivaro::bench
