#pragma once
// Reading picture files into a record's pictures: the fill picture (with the picture effect
// chosen in the attribute panel) and the line picture. A file another record already shows is
// not decoded again: the program's picture store hands out the picture it holds. Both leave the
// record exactly as it was when the file cannot be read, so no record ever holds half a picture
// or stale sizes.

#include <string>
#include <vector>

#include "core/document.h"
#include "core/object_record.h"
#include "platform/sys/picture_store.h"

namespace tivaro {

struct ColourPageGadgets;

// Gives the document's record index the picture of the file in fill_pixels, fill_pixels_w and
// fill_pixels_h, with the picture effect chosen on the panel's colour page, from the store. 0 on
// success, -1 when the file cannot be read as a picture (or the index is outside the table);
// then error says why, naming the file. The record's fill_picture is the caller's.
int load_picture(PictureStore& store, const ColourPageGadgets& panel, Document& doc, const std::string& path, int index,
                 std::string& error);

// The same into line_pixels, line_pixels_w and line_pixels_h, without an effect.
int load_line_picture(PictureStore& store, Document& doc, const std::string& path, int index, std::string& error);

// The two into a record of the caller's, such as one an import reads.
int load_picture(PictureStore& store, const ColourPageGadgets& panel, const std::string& path, ObjectRecord& record,
                 std::string& error);
int load_line_picture(PictureStore& store, const std::string& path, ObjectRecord& record, std::string& error);

// The picture an SVG drawing was rasterised into, as the picture of that drawing, into the
// record's fill as load_picture does.
int load_drawing_picture(PictureStore& store, const ColourPageGadgets& panel, const std::string& path,
                         const SvgDrawing& drawing, ObjectRecord& record, std::string& error);

// The pictures the picture requester shows: every kind a picture is read from, by each of its
// usual extensions.
inline constexpr const char* PicturePattern = "#?.(png|jpg|jpeg|iff|bmp|tif|tiff|gif)";

// How many of the paths chosen in one multi-select picture requester are kept.
inline constexpr int MaxRequestedPictures = 40;

class Program;

// The multi-select requester for pictures over the main window, with the picture pattern. 1 when
// files were chosen (the program's RequestedPictures and RequestedPictureCount hold them), 0 when
// cancelled, -1 when no requester could be shown. The lists keep their contents unless files
// were chosen.
int request_pictures(Program& program, const std::string& title);

}  // namespace tivaro
