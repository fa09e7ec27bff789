// Choosing the face that carries Courier, against a model of Debian 12's antiword: a run writes
// the document only when a face the document uses maps to Courier; its header lists the fonts of
// the used faces and of the first font's regular face; its text shows each face in its font.

#include "io/word_table_font.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace tivaro {
namespace {

using FaceKey = std::tuple<std::string, int, int>;  // font, italic, bold

// FaceKey orders faces by font, then italic, then bold, so faces can be compared and used as set
// and map keys.
FaceKey key(const FontFace& face)
{
    return {face.font, face.italic, face.bold};
}

struct ModelDocument {
    std::vector<std::string> fonts;
    // Characters set in each face; a face absent here has no text.
    std::map<FaceKey, long> text;   // characters per face
    // Faces that count as used even with no text, as a style's face does.
    std::set<FaceKey> style_faces;  // faces that styles name, with or without text
    // Word 6 documents: the first font's regular face sets the body but carries no Courier.
    bool first_regular_carries = true;
};

// Stands in for one run of the converter: for a mapping of faces to PostScript names it returns
// the census that run's output would give, and it records every mapping it is handed.
class ModelConverter {
public:
    explicit ModelConverter(ModelDocument document) : document_(std::move(document)) {}

    FontCensus operator()(const FaceMapping& mapping)
    {
        // Recorded so the test can count the runs and check the mapping of the last one.
        mappings.push_back(mapping);
        // A face named in the mapping takes its PostScript name; any other face falls back to
        // Times by italic and bold, so an unmapped {"Arial", 0, 1} becomes Times[0][1],
        // "Times-Bold".
        const auto name_of = [&](const FaceKey& face) -> std::string {
            for (const auto& [mapped, postscript] : mapping) {
                if (key(mapped) == face) {
                    return postscript;
                }
            }
            // antiword's own table: the Times faces.
            static const char* const Times[2][2] = {{"Times-Roman", "Times-Bold"},
                                                    {"Times-Italic", "Times-BoldItalic"}};
            return Times[std::get<1>(face)][std::get<2>(face)];
        };
        // Needs at least one font, since front() is read without a check.
        const FaceKey first_regular{document_.fonts.front(), 0, 0};
        // The set merges style faces and faces with text, so a face that is both counts once.
        std::set<FaceKey> used = document_.style_faces;
        for (const auto& [face, characters] : document_.text) {
            used.insert(face);
        }
        FontCensus census;
        for (const FaceKey& face : used) {
            // Output is written only when some used face maps to TableFont; with
            // first_regular_carries false, the first font's regular face cannot trigger it.
            const bool carries = face != first_regular || document_.first_regular_carries;
            census.written |= carries && name_of(face) == TableFont;
        }
        // With nothing written the census stays empty: no fonts, no counts.
        if (!census.written) {
            return census;
        }
        // The header also names the first font's regular face, even when no text or style uses it.
        used.insert(first_regular);
        for (const FaceKey& face : used) {
            census.document_fonts.push_back(name_of(face));
        }
        // Counts add up per PostScript name, and style-only faces add nothing; so in the "a face
        // that only a style names" case Liberation Serif carries Courier with 0 characters.
        for (const auto& [face, characters] : document_.text) {
            census.characters[name_of(face)] += characters;
        }
        return census;
    }

    // Public so tests can read how many runs happened and what the last one mapped.
    std::vector<FaceMapping> mappings;

private:
    ModelDocument document_;
};

// Fonts named "Font 0" up to "Font count-1".
std::vector<std::string> numbered_fonts(int count)
{
    std::vector<std::string> fonts;
    fonts.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        fonts.push_back("Font " + std::to_string(i));
    }
    return fonts;
}

// The chosen face is the used face with the fewest characters: in the letter, italic (6) wins over
// bold italic (8) and the body (1006); faces only a style names count as 0. most_runs caps how
// many converter runs the choice may take.
TEST(WordTableFont, TheUsedFaceWithFewestCharactersCarriesCourier)
{
    const std::vector<std::string> letter = {"Times New Roman", "Symbol", "Arial", "Liberation Serif"};
    const struct {
        const char* name;
        ModelDocument document;
        std::string standard_font;
        FontFace expected;
        long courier;
        int most_runs;
    } cases[] = {
        {"a letter: body, a few words in italic and in bold italic",
         {letter,
          {{{"Times New Roman", 0, 0}, 1006}, {{"Times New Roman", 1, 1}, 8}, {{"Times New Roman", 1, 0}, 6}},
          {}},
         "Times New Roman",
         {"Times New Roman", 1, 0},
         6,
         2},
        {"a face that only a style names",
         {letter,
          {{{"Times New Roman", 0, 0}, 451}, {{"Arial", 0, 1}, 48}, {{"Times New Roman", 1, 0}, 13}},
          {{"Liberation Serif", 0, 0}}},
         "Liberation Serif",
         {"Liberation Serif", 0, 0},
         0,
         2},
        {"a face that only a style names, the standard font unknown",
         {letter,
          {{{"Times New Roman", 0, 0}, 451}, {{"Arial", 0, 1}, 48}, {{"Times New Roman", 1, 0}, 13}},
          {{"Liberation Serif", 0, 0}}},
         "",
         {"Liberation Serif", 0, 0},
         0,
         3},
        {"thirteen fonts, the body in the first",
         {numbered_fonts(13),
          {{{"Font 0", 0, 0}, 2000}, {{"Font 3", 0, 1}, 40}, {{"Font 7", 1, 0}, 12}},
          {{"Font 0", 0, 0}}},
         "Font 0",
         {"Font 7", 1, 0},
         12,
         3},
        {"twenty fonts, more faces than a run can mark",
         {numbered_fonts(20), {{{"Font 0", 0, 0}, 2000}, {{"Font 12", 1, 0}, 10}}, {{"Font 5", 0, 0}}},
         "Font 5",
         {"Font 5", 0, 0},
         0,
         2},
        {"the first font's regular face sets the body but carries nothing",
         {{"Times New Roman", "Arial"}, {{{"Times New Roman", 0, 0}, 400}, {{"Arial", 0, 1}, 17}}, {}, false},
         "Times New Roman",
         {"Arial", 0, 1},
         17,
         5},
        {"only the body text",
         {{"Times New Roman", "Arial"}, {{{"Times New Roman", 0, 0}, 500}}, {}},
         "Times New Roman",
         {"Times New Roman", 0, 0},
         500,
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModelConverter converter(c.document);
        // The callback runs the model, so each call both counts as a run and yields a census.
        const TableFontChoice choice = choose_table_font(
            c.document.fonts, c.standard_font, [&](const FaceMapping& mapping) { return converter(mapping); });
        ASSERT_TRUE(choice.face);
        EXPECT_EQ(*choice.face, c.expected);
        EXPECT_EQ(choice.courier_characters, c.courier);
        EXPECT_EQ(choice.runs, static_cast<int>(converter.mappings.size()));
        EXPECT_LE(choice.runs, c.most_runs);
        // The last run, whose output the import reads, maps that one face and nothing else.
        ASSERT_FALSE(converter.mappings.empty());
        // The chosen face must be the only entry of the last mapping, paired with TableFont.
        EXPECT_EQ(converter.mappings.back(), (FaceMapping{{c.expected, TableFont}}));
    }
}

TEST(WordTableFont, NoFaceWhenNoneIsUsed)
{
    // No characters and no style faces, so no face is ever used and no run writes output.
    ModelConverter converter({{"Times New Roman", "Arial"}, {}, {}});
    const TableFontChoice choice = choose_table_font({"Times New Roman", "Arial"}, "Times New Roman",
                                                     [&](const FaceMapping& mapping) { return converter(mapping); });
    EXPECT_FALSE(choice.face);
    // Even with no face to find, the search gives up within 8 runs.
    EXPECT_LE(choice.runs, 8);
}

TEST(WordTableFont, CensusCountsTheCharactersOfEachFont)
{
    // The "%%+" line continues the font list, so the header lists three fonts in order.
    std::istringstream output("%!PS-Adobe-2.0\n"
                              "%%DocumentFonts: Times-Roman Courier\n"
                              "%%+ Helvetica-Bold\n"
                              "%%Pages: (atend)\n"
                              "%%Page: 1 1\n"
                              "16.0 /Helvetica-Bold /Helvetica-Bold-ISO-8859-x ChgFnt\n"
                              "72.00 770.00 moveto\n"
                              "(Heading) show\n"
                              "12.0 /Courier /Courier-ISO-8859-x ChgFnt\n"
                              "72.00 750.00 moveto\n"
                              "(Gr\\374\\337e \\(x\\)) show\n"
                              "(more) show\n"
                              "showpage\n"
                              "%%Trailer\n"
                              "%%EOF\n");
    // Characters are counted per font from the show strings after each ChgFnt; an octal escape or
    // an escaped parenthesis counts as one character, so the first Courier string gives 9 and
    // "more" 4.
    const FontCensus census = font_census(read_ps_stream(output));
    EXPECT_TRUE(census.written);
    EXPECT_EQ(census.document_fonts, (std::vector<std::string>{"Times-Roman", "Courier", "Helvetica-Bold"}));
    EXPECT_EQ(census.characters.at("Helvetica-Bold"), 7);
    EXPECT_EQ(census.characters.at("Courier"), 9 + 4);
    // Times-Roman is listed in the header but shows no text, so it gets no count entry.
    EXPECT_EQ(census.characters.count("Times-Roman"), 0u);
}

}  // namespace
}  // namespace tivaro
