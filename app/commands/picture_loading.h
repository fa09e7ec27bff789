#pragma once
// Reading picture files into a record's pixels: the fill picture (with the picture effect chosen
// in the attribute panel) and the line picture. Both leave the record exactly as it was when
// the file cannot be read, so no record ever holds half a picture or stale sizes.

#include <string>
#include <vector>

#include "core/document.h"
#include "core/object_record.h"

namespace tivaro {

struct ColourPageGadgets;

// Reads the file into the document's record index's fill_pixels, fill_pixels_w and fill_pixels_h, after the
// picture effect chosen on the panel's colour page. 0 on success, -1 when the file cannot be read
// as a picture (or the index is outside the table); then error says why, naming the file. The
// record's fill_picture is the caller's.
int load_picture(const ColourPageGadgets& panel, Document& doc, const std::string& path, int index, std::string& error);

// The same into line_pixels, line_pixels_w and line_pixels_h, without an effect.
int load_line_picture(Document& doc, const std::string& path, int index, std::string& error);

// The two into a record of the caller's, such as one an import reads.
int load_picture(const ColourPageGadgets& panel, const std::string& path, ObjectRecord& record, std::string& error);
int load_line_picture(const std::string& path, ObjectRecord& record, std::string& error);

// How many of the paths chosen in one multi-select picture requester are kept.
inline constexpr int MaxRequestedPictures = 40;

class Program;

// The multi-select requester for pictures over the main window, with the picture pattern. 1 when
// files were chosen (the program's RequestedPictures and RequestedPictureCount hold them), 0 when
// cancelled, -1 when no requester could be shown. The lists keep their contents unless files
// were chosen.
int request_pictures(Program& program, const std::string& title);

}  // namespace tivaro
