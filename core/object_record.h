#pragma once
// One drawing object of the document: a record of fixed-size fields, in the order the project
// file and every editor of the program rely on.

#include <array>
#include <cstdint>

#include "core/decoded_picture.h"

namespace tivaro {

// Red, green and blue, each a 32-bit component whose top byte is the 8-bit value drawn.
using Rgb = std::array<std::uint32_t, 3>;

inline constexpr std::size_t PicturePathSize = 150;
inline constexpr std::size_t FontNameSize = 20;
inline constexpr std::size_t TypeWordSize = 20;
inline constexpr std::size_t TextContentSize = 10000;
inline constexpr std::size_t UnitWordSize = 8;
inline constexpr std::size_t PointListSize = 1000;

// What a drag of a selected object does; nothing until the object is first clicked. The project
// file does not hold it.
enum class DragMode : std::int32_t { None = 0, Move = 1, Scale = 2, Rotate = 3 };

struct ObjectRecord {
    DragMode drag_mode = DragMode::None;
    float x = 0.0f;           // left of the box (a line's start point)
    float y = 0.0f;           // top of the box
    float scale = 0.0f;       // multiplies every size except line width, corner radius, font size
    std::int32_t page = 0;    // 1-based page the object is on
    float angle = 0.0f;       // degrees, clockwise on the page
    std::int32_t marked = 0;  // 1 when the last click hit the object
    char fill_picture[PicturePathSize] = {};
    char line_picture[PicturePathSize] = {};
    char font_name[FontNameSize] = {};
    char type_word[TypeWordSize] = {};
    char text_content[TextContentSize] = {};  // Windows-1252, lines split by '\n'
    Rgb text_rgb = {};
    Rgb fill_rgb = {};
    Rgb line_rgb = {};
    Rgb gradient_rgb1 = {};
    Rgb gradient_rgb2 = {};
    float height = 0.0f;  // note: height comes before width
    float width = 0.0f;
    std::int32_t font_slant = 0;   // 0 normal, 1 italic, 2 oblique
    std::int32_t font_weight = 0;  // 0 normal, 1 bold
    std::int32_t landscape = 0;
    char unit[UnitWordSize] = {};  // "cm", "inch" or "pt"
    std::int32_t text_align = 0;   // 0 left, 1 right, 2 centre
    std::int32_t underline = 0;    // 0 none, 1 single, 2 double
    std::int32_t all_pages = 0;
    std::int32_t deleted = 0;
    std::int32_t line_width = 0;  // whole points
    float extent_x = 0.0f;        // the kind's own horizontal size value
    float extent_y = 0.0f;
    std::int32_t dash_style = 0;
    std::int32_t start_marker = 0;
    std::int32_t end_marker = 0;
    std::int32_t corner_radius = 0;
    std::int32_t fill_kind = 0;  // 0 none, 1 colour, 2 linear, 3 radial, 4 picture
    std::int32_t gradient_angle = 0;
    std::int32_t text_alpha = 0;
    std::int32_t fill_alpha = 0;
    std::int32_t line_alpha = 0;
    std::int32_t stop1_alpha = 0;
    std::int32_t stop2_alpha = 0;
    std::int32_t font_size = 0;    // whole points
    std::int32_t quote_style = 0;  // 0 English, 1 German, 2 French
    std::int32_t bullet_style = 0;
    char path[PointListSize] = {};  // point list of a polyline, "-" otherwise
    std::int32_t shape_kind = 0;    // custom shape 0..14
    std::int32_t text_valign = 0;   // 0 top, 1 centre, 2 bottom
    std::int32_t locked = 0;
    float shear_x = 0.0f;
    float shear_y = 0.0f;
    std::int32_t mirror_h = 0;
    std::int32_t mirror_v = 0;
    std::int32_t stroke_kind = 0;  // 0 none, 1 colour, 2/3 current source, 4 picture
    // The pictures named by fill_picture and line_picture (null = none loaded), shared with every
    // record that shows the same picture: a copy of the record shares them too.
    PictureRef fill_pixels;
    PictureRef line_pixels;
    float fill_pixels_w = 0.0f;
    float fill_pixels_h = 0.0f;
    float line_pixels_w = 0.0f;
    float line_pixels_h = 0.0f;
    std::int32_t fill_repeat = 0;
};

// Clears a slot before a creator fills it: every number 0, every text empty, no pictures.
void clear_record(ObjectRecord& record);

}  // namespace tivaro
