#pragma once
// The program's icons: their files under pics/ in the program directory, in slot order, and
// the full paths the picture buttons load them from.

#include <array>
#include <string>
#include <string_view>

namespace tivaro {

inline constexpr int IconCount = 78;

// File of each slot, relative to the program directory's "pics" folder.
inline constexpr std::array<const char*, IconCount> IconFileNames = {
    /*  0 */ "move.png",
    /*  1 */ "Seite-ausmass.png",
    /*  2 */ "Seite-druck.png",
    /*  3 */ "Seite-fix.png",
    /*  4 */ "Seite-ps.png",
    /*  5 */ "Seite-rot.png",
    /*  6 */ "Seite-scale.png",
    /*  7 */ "util.png",
    /*  8 */ "color.png",
    /*  9 */ "del.png",
    /* 10 */ "duplicate.png",
    /* 11 */ "edit.png",
    /* 12 */ "linestyle.png",
    /* 13 */ "move-s.png",
    /* 14 */ "Seite-color.png",
    /* 15 */ "Seite-dir.png",
    /* 16 */ "Elipse.png",
    /* 17 */ "Kreis.png",
    /* 18 */ "Linie.png",
    /* 19 */ "magnet-h.png",
    /* 20 */ "magnet-v.png",
    /* 21 */ "pfeil.png",
    /* 22 */ "Pic.png",
    /* 23 */ "Polylinie.png",
    /* 24 */ "Rechteck.png",
    /* 25 */ "svg.png",
    /* 26 */ "tab.png",
    /* 27 */ "text-2.png",
    /* 28 */ "pages/a1.png",
    /* 29 */ "pages/a2.png",
    /* 30 */ "pages/a3.png",
    /* 31 */ "pages/a4.png",
    /* 32 */ "pages/a5.png",
    /* 33 */ "pages/a6.png",
    /* 34 */ "pages/a1-r.png",
    /* 35 */ "pages/a2-r.png",
    /* 36 */ "pages/a3-r.png",
    /* 37 */ "pages/a4-r.png",
    /* 38 */ "pages/a5-r.png",
    /* 39 */ "pages/a6-r.png",
    /* 40 */ "pages/320.png",
    /* 41 */ "pages/640.png",
    /* 42 */ "pages/800.png",
    /* 43 */ "pages/1024.png",
    /* 44 */ "pages/1280.png",
    /* 45 */ "symbol/star4.png",
    /* 46 */ "symbol/star5.png",
    /* 47 */ "symbol/star6.png",
    /* 48 */ "symbol/star8.png",
    /* 49 */ "symbol/pentagon.png",
    /* 50 */ "symbol/hexagon.png",
    /* 51 */ "symbol/octagon.png",
    /* 52 */ "symbol/right-triangle.png",
    /* 53 */ "symbol/isocles-triangle.png",
    /* 54 */ "symbol/cross.png",
    /* 55 */ "symbol/rectangle-callout.png",
    /* 56 */ "symbol/left-arrow.png",
    /* 57 */ "symbol/up-arrow.png",
    /* 58 */ "symbol/left-right-arrow.png",
    /* 59 */ "symbol/heart.png",
    /* 60 */ "append/arrow-l.png",
    /* 61 */ "append/arrow-r.png",
    /* 62 */ "append/arrow_mas-l.png",
    /* 63 */ "append/arrow_mas-r.png",
    /* 64 */ "append/circle-l.png",
    /* 65 */ "append/circle-r.png",
    /* 66 */ "append/line-l.png",
    /* 67 */ "append/line-r.png",
    /* 68 */ "append/nothing.png",
    /* 69 */ "append/square-l.png",
    /* 70 */ "append/square-r.png",
    /* 71 */ "line/line_1.png",
    /* 72 */ "line/line_2.png",
    /* 73 */ "line/line_3.png",
    /* 74 */ "line/line_4.png",
    /* 75 */ "line/line_5.png",
    /* 76 */ "line/line_6.png",
    /* 77 */ "line/line_7.png",
};

// The first slot of the line samples: the line-end markers (append/) and the dash styles
// (line/), which are wider than tall. Every slot before it is a square icon.
inline constexpr int FirstLineSampleIcon = 60;

struct IconPixelSize {
    int width = 0;
    int height = 0;
};

// The pixel size of a slot's picture.
constexpr IconPixelSize icon_pixel_size(int slot)
{
    return slot >= FirstLineSampleIcon ? IconPixelSize{64, 24} : IconPixelSize{32, 32};
}

// Full path of each slot's file; written once by build_icon_paths.
extern std::array<std::string, IconCount> IconPaths;

// Fills every slot of IconPaths with dir, "/pics/" and the slot's file name, at any length.
void build_icon_paths(std::string_view dir);

}  // namespace tivaro
