#include "io/word_faces.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/object_record.h"
#include "io/text_search.h"
#include "render/font_match.h"

namespace tivaro {

namespace {

// A standard PostScript family antiword sets text in: its faces by emphasis (bold + 2 x
// italic), the program's family that has its widths and the font names documents give that one.
struct PsFamily {
    std::array<std::string_view, 4> faces;
    std::string_view program_family;  // empty: none of the program's families has its widths
    std::vector<std::string_view> twins;
};

const std::vector<PsFamily>& ps_families()
{
    static const std::vector<PsFamily> families = {
        {{"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"},
         "Arial",
         {"Arial", "Liberation Sans", "Arimo", "Helvetica", "Nimbus Sans", "Nimbus Sans L"}},
        {{"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"},
         "Times New Roman",
         {"Times New Roman", "Liberation Serif", "Tinos", "Times", "Nimbus Roman", "Nimbus Roman No9 L"}},
        {{"Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"},
         "Courier New",
         {"Courier New", "Liberation Mono", "Cousine", "Courier", "Nimbus Mono PS", "Nimbus Mono L", "Andale Mono",
          "DejaVu Sans Mono"}},
        // The families that set fonts without a twin, the widest first: lines antiword breaks
        // for them are broken anew in the font's own widths (see word_rewrap.h).
        {{"Bookman-Light", "Bookman-Demi", "Bookman-LightItalic", "Bookman-DemiItalic"}, "", {}},
        {{"AvantGarde-Book", "AvantGarde-Demi", "AvantGarde-BookOblique", "AvantGarde-DemiOblique"}, "", {}},
        {{"NewCenturySchlbk-Roman", "NewCenturySchlbk-Bold", "NewCenturySchlbk-Italic", "NewCenturySchlbk-BoldItalic"},
         "",
         {}},
        {{"Palatino-Roman", "Palatino-Bold", "Palatino-Italic", "Palatino-BoldItalic"}, "", {}},
    };
    return families;
}

constexpr int CourierFamily = 2;
constexpr int FirstOtherFamily = 3;

// The PostScript family whose widths the font has, or -1.
int twin_of(std::string_view font)
{
    const std::vector<PsFamily>& families = ps_families();
    for (std::size_t i = 0; i < families.size(); ++i) {
        for (const std::string_view twin : families[i].twins) {
            if (same_letters(twin, font)) {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

// The generic family of a font's kind, by the pitch and family byte of the document's font table.
std::string_view generic_family(unsigned char pitch_family)
{
    constexpr unsigned char FixedPitch = 1;
    switch ((pitch_family & 0x70) >> 4) {
    case 1: return (pitch_family & 0x03) == FixedPitch ? "monospace" : "serif";
    case 2: return (pitch_family & 0x03) == FixedPitch ? "monospace" : "sans-serif";
    case 3: return "monospace";
    default: return (pitch_family & 0x03) == FixedPitch ? "monospace" : "serif";
    }
}

int emphasis(int italic, int bold)
{
    return (bold != 0 ? 1 : 0) + (italic != 0 ? 2 : 0);
}

}  // namespace

bool system_has_family(std::string_view family)
{
    return same_letters(system_font_family(family), family);
}

WordFaces::WordFaces(const WordFileInfo& info, const FamilyInstalled& installed)
{
    int next_other = FirstOtherFamily;
    for (std::size_t i = 0; i < info.fonts.size(); ++i) {
        Font font;
        font.name = info.fonts[i];
        const unsigned char pitch_family = i < info.pitch_families.size() ? info.pitch_families[i] : 0;
        const int twin = twin_of(font.name);
        if (twin >= 0) {
            font.postscript = twin;
            font.alike = true;
            font.family = ps_families()[static_cast<std::size_t>(twin)].program_family;
        } else {
            font.family =
                font.name.size() < FontNameSize && installed(font.name) ? font.name : generic_family(pitch_family);
            if (next_other < static_cast<int>(ps_families().size())) {
                font.postscript = next_other++;
            } else {
                // More fonts than families: the kind's own, shared (its strings read as the
                // first font that has it).
                font.postscript = font.family == "monospace" ? CourierFamily : font.family == "serif" ? 1 : 0;
            }
        }
        fonts_.push_back(std::move(font));
    }
}

std::string WordFaces::table_lines() const
{
    std::string lines;
    for (const Font& font : fonts_) {
        for (int italic = 0; italic < 2; ++italic) {
            for (int bold = 0; bold < 2; ++bold) {
                lines += font.name + ",\t" + std::to_string(italic) + ",\t" + std::to_string(bold) + ",\t" +
                         std::string(postscript_for(font.name, italic, bold)) + ",\t0\n";
            }
        }
    }
    return lines;
}

PsFaces WordFaces::faces() const
{
    PsFaces faces;
    for (const Font& font : fonts_) {
        const PsFamily& family = ps_families()[static_cast<std::size_t>(font.postscript)];
        for (int k = 0; k < 4; ++k) {
            // The first font set in a PostScript font is the one its strings read as.
            faces.try_emplace(std::string(family.faces[static_cast<std::size_t>(k)]),
                              PsFace{font.family, k & 1, (k & 2) >> 1, font.alike});
        }
    }
    return faces;
}

std::string WordFaces::postscript_for(std::string_view font, int italic, int bold) const
{
    for (const Font& known : fonts_) {
        if (known.name == font) {
            return std::string(ps_families()[static_cast<std::size_t>(known.postscript)]
                                   .faces[static_cast<std::size_t>(emphasis(italic, bold))]);
        }
    }
    return {};
}

std::string WordFaces::family_for(std::string_view font) const
{
    for (const Font& known : fonts_) {
        if (known.name == font) {
            return known.family;
        }
    }
    return {};
}

}  // namespace tivaro
