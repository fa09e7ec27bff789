#pragma once
// Telling the document's fonts apart in antiword's PostScript. antiword names only the 35
// standard PostScript fonts in its output, and by its own font-name table sets every font it does
// not know in Times. The import gives it a table of its own instead: each of the document's fonts
// in a PostScript family no other font of the document takes (its metric twin where it has one,
// so that antiword breaks its lines with the right widths), so that each string of the output
// tells which font, weight and slant it is in. Each font is drawn in its own family where the
// system has it, else in the generic family of its kind (serif, sans-serif, monospace).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "io/word_font_names.h"
#include "io/word_postscript.h"

namespace tivaro {

// Whether the system can draw a family as itself.
using FamilyInstalled = std::function<bool(std::string_view family)>;

// The system's font configuration: a family is installed when it resolves to itself.
bool system_has_family(std::string_view family);

class WordFaces {
public:
    WordFaces(const WordFileInfo& info, const FamilyInstalled& installed);

    // The font-name table lines that set each face of each font in its PostScript font.
    std::string table_lines() const;

    // What each PostScript font of the table stands for.
    PsFaces faces() const;

    // The PostScript font the table sets a face in; empty for a font the document does not name.
    std::string postscript_for(std::string_view font, int italic, int bold) const;

    // The family the font is drawn in.
    std::string family_for(std::string_view font) const;

private:
    struct Font {
        std::string name;
        std::string family;  // drawn in
        int postscript = 0;  // index of its PostScript family
        bool alike = false;  // its PostScript family has its widths
    };
    std::vector<Font> fonts_;
};

}  // namespace tivaro
