#pragma once
// Debian 12's antiword writes no PostScript ("More font entries than expected") whenever it has
// to add Courier, the font it sets tables in, to a document's fonts. It does not when a face of
// the document's fonts that the document uses maps to Courier: that face's text then comes out
// in Courier. For such documents the Word import runs the converter with a private font-name
// table mapping one face to Courier, and this chooses the face: a used one with the fewest
// characters, found with few converter runs.
//
// How: a run maps some faces to Courier and marks others with a standard PostScript font each, so
// that its output tells them apart. When the run writes the document, the fonts its header lists
// tell which of the marked faces are used and its text how many characters each one sets; when it
// does not, none of the faces mapped to Courier is used. The first run puts the standard style's
// font, which styles use, alone in Courier and marks all else, so that one run mostly tells all.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "io/word_postscript.h"

namespace tivaro {

// One face of one of the document's fonts, as a font-name table names it.
struct FontFace {
    std::string font;
    int italic = 0;
    int bold = 0;

    bool operator==(const FontFace&) const = default;
};

// Lines a run adds to the font-name table: each face set in the PostScript font named.
using FaceMapping = std::vector<std::pair<FontFace, std::string>>;

// What one converter run shows of its fonts.
struct FontCensus {
    bool written = false;                     // the run wrote the document
    bool stopped = false;                     // a limit stopped the run: no run follows it
    std::vector<std::string> document_fonts;  // the PostScript fonts its header lists as used
    std::map<std::string, long> characters;   // characters of text set in each PostScript font
};

FontCensus font_census(const PsStream& stream);

// Runs the converter with the font-name table plus the mapping's lines; the output of the last
// run made is the one the import reads.
using ConverterRun = std::function<FontCensus(const FaceMapping& mapping)>;

struct TableFontChoice {
    std::optional<FontFace> face;  // mapped to Courier by the last run, which wrote the document
    long courier_characters = 0;   // the characters that run set in Courier
    int runs = 0;                  // converter runs made
};

inline constexpr const char* TableFont = "Courier";

// Chooses the face of the document's fonts (in table order) to map to Courier, and ends with the
// run that maps it and nothing else. The standard style's font, the first face tried, may be
// empty or none of the fonts. No face when no run wrote the document.
TableFontChoice choose_table_font(const std::vector<std::string>& fonts, const std::string& standard_font,
                                  const ConverterRun& run);

}  // namespace tivaro
