/*
 * Connects cairo's stream output to a ReplacementFile and turns export failures into messages.
 * Write errors are kept by the file, and export_failure prefers them over cairo's status.
 */
#include "export/output_file.h"

namespace tivaro {

cairo_status_t write_to_output_file(void* closure, const unsigned char* data, unsigned int length)
{
    auto* file = static_cast<ReplacementFile*>(closure);
    // Returning CAIRO_STATUS_WRITE_ERROR makes cairo stop writing and report the failure.
    return file->write(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

Status export_failure(const ReplacementFile& file, cairo_status_t status)
{
    if (!file.error().empty()) {
        return Status::failure(file.error());
    }
    return Status::failure("Cannot write " + file.target() + ": " + cairo_status_to_string(status));
}

Status missed_pictures_failure(const std::string& file_name, const MissedPictures& missed)
{
    if (missed.names.empty()) {
        return Status::success();
    }
    // For one name a.png, the text reads "Cannot export x.pdf: this picture cannot be drawn, and
    // the file would be without it:" followed by a.png on its own line.
    std::string text = "Cannot export " + file_name + ": " +
                       (missed.names.size() == 1 ? "this picture cannot be drawn" : "these pictures cannot be drawn") +
                       ", and the file would be without " + (missed.names.size() == 1 ? "it" : "them") + ":";
    for (const std::string& name : missed.names) {
        text += "\n" + name;
    }
    return Status::failure(text);
}

}  // namespace tivaro
