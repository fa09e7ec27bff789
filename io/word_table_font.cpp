#include "io/word_table_font.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace tivaro {

namespace {

// Standard PostScript fonts that antiword sets text in under their own names, Courier aside. The
// common ones come last, so that a run with few marked faces does not use the name that the
// document's first font, always listed, is set in.
constexpr std::array<std::string_view, 30> MarkFonts = {
    "Palatino-Roman",
    "Palatino-Bold",
    "Palatino-Italic",
    "Palatino-BoldItalic",
    "Bookman-Light",
    "Bookman-Demi",
    "Bookman-LightItalic",
    "Bookman-DemiItalic",
    "AvantGarde-Book",
    "AvantGarde-Demi",
    "AvantGarde-BookOblique",
    "AvantGarde-DemiOblique",
    "NewCenturySchlbk-Roman",
    "NewCenturySchlbk-Bold",
    "NewCenturySchlbk-Italic",
    "NewCenturySchlbk-BoldItalic",
    "Helvetica-Narrow",
    "Helvetica-Narrow-Bold",
    "Helvetica-Narrow-Oblique",
    "Helvetica-Narrow-BoldOblique",
    "Courier-Oblique",
    "Courier-BoldOblique",
    "Helvetica-Oblique",
    "Helvetica-BoldOblique",
    "Times-Italic",
    "Times-BoldItalic",
    "Helvetica-Bold",
    "Times-Bold",
    "Helvetica",
    "Times-Roman",
};

// Where a run that marks faces sets the document's first font in its regular face when it is
// neither marked nor in Courier: that face is always listed, under a name no marked face has.
constexpr std::string_view AsideFont = "Courier-Bold";

// Runs at most: to find the face, and to write the document with the best ones found.
constexpr int MaxSurveyRuns = 10;
constexpr int MaxFinalRuns = 3;

// The faces least likely to carry the body text first.
constexpr struct {
    int italic;
    int bold;
} FaceOrder[] = {{1, 1}, {1, 0}, {0, 1}, {0, 0}};

enum class Use {
    Unknown,
    Used,    // listed by a run that wrote the document, or its one face in Courier
    Listed,  // the document's first font in its regular face: always listed, so perhaps unused
    Unused,
};

struct Candidate {
    FontFace face;
    Use use = Use::Unknown;
    long characters = 0;  // known for Used and Listed faces
};

bool has(const std::vector<std::string>& names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

long characters_in(const FontCensus& census, std::string_view font)
{
    const auto found = census.characters.find(std::string(font));
    return found == census.characters.end() ? 0 : found->second;
}

class Survey {
public:
    Survey(const std::vector<std::string>& fonts, const std::string& standard_font, const ConverterRun& run) : run_(run)
    {
        for (const auto& order : FaceOrder) {
            for (const std::string& font : fonts) {
                faces_.push_back({FontFace{font, order.italic, order.bold}});
            }
        }
        first_regular_ = fonts.empty() ? faces_.size() : faces_.size() - fonts.size();
        likely_ = std::find(fonts.begin(), fonts.end(), standard_font) - fonts.begin() + first_regular_;
    }

    TableFontChoice choose()
    {
        while (runs_ < MaxSurveyRuns && !stopped_ && !found_unset_face() && survey_once()) {
        }
        if (stopped_) {
            TableFontChoice none;
            none.runs = runs_;
            return none;
        }
        return write_with_best();
    }

private:
    bool found_unset_face() const
    {
        return std::any_of(faces_.begin(), faces_.end(),
                           [](const Candidate& c) { return c.use == Use::Used && c.characters == 0; });
    }

    // One run over the unknown faces; false when none is left.
    bool survey_once()
    {
        std::vector<std::size_t> unknown;
        std::vector<std::size_t> used;
        for (std::size_t i = 0; i < faces_.size(); ++i) {
            if (faces_[i].use == Use::Unknown) {
                unknown.push_back(i);
            } else if (faces_[i].use == Use::Used) {
                used.push_back(i);
            }
        }
        if (unknown.empty()) {
            return false;
        }
        std::vector<std::size_t> carriers;
        if (!used.empty()) {
            carriers = used;
        } else if (const auto likely = std::find(unknown.begin(), unknown.end(), likely_); likely != unknown.end()) {
            // The standard style's font in its regular face, which styles use, carries Courier
            // alone.
            carriers = {likely_};
            unknown.erase(likely);
        } else {
            // The back half of the unknown faces, the ones most likely used, carries it.
            carriers.assign(unknown.begin() + static_cast<std::ptrdiff_t>(unknown.size() / 2), unknown.end());
            unknown.resize(unknown.size() / 2);
        }
        unknown.resize(std::min(unknown.size(), MarkFonts.size()));
        survey_run(unknown, carriers);
        return true;
    }

    // Marks the faces, maps the carriers to Courier, sets the other unknown faces and the first
    // font's regular face aside and leaves the rest as antiword's table has them: unused, they
    // change nothing.
    void survey_run(const std::vector<std::size_t>& marked, const std::vector<std::size_t>& carriers)
    {
        FaceMapping mapping;
        for (std::size_t i = 0; i < faces_.size(); ++i) {
            const auto mark = std::find(marked.begin(), marked.end(), i);
            if (mark != marked.end()) {
                mapping.emplace_back(faces_[i].face, MarkFonts[static_cast<std::size_t>(mark - marked.begin())]);
            } else if (std::find(carriers.begin(), carriers.end(), i) != carriers.end()) {
                mapping.emplace_back(faces_[i].face, TableFont);
            } else if (faces_[i].use == Use::Unknown || (i == first_regular_ && !marked.empty())) {
                mapping.emplace_back(faces_[i].face, AsideFont);
            }
        }
        const FontCensus census = run(mapping);
        written_by_ = std::nullopt;
        if (!census.written) {
            // None of the faces in Courier is used.
            for (const std::size_t i : carriers) {
                faces_[i].use = Use::Unused;
            }
            return;
        }
        for (std::size_t k = 0; k < marked.size(); ++k) {
            Candidate& candidate = faces_[marked[k]];
            const bool listed = has(census.document_fonts, MarkFonts[k]);
            candidate.use = !listed ? Use::Unused : marked[k] == first_regular_ ? Use::Listed : Use::Used;
            candidate.characters = characters_in(census, MarkFonts[k]);
        }
        if (carriers.size() == 1) {
            faces_[carriers[0]].use = Use::Used;
            faces_[carriers[0]].characters = characters_in(census, TableFont);
            // A run that marked nothing is the one the import needs for that face.
            if (marked.empty()) {
                written_by_ = carriers[0];
                courier_characters_ = faces_[carriers[0]].characters;
            }
        }
    }

    // The final run with the face of the fewest characters; when it writes nothing (the first
    // font's regular face may be unused), the next best.
    TableFontChoice write_with_best()
    {
        std::vector<const Candidate*> best;
        for (const Candidate& candidate : faces_) {
            if (candidate.use == Use::Used || candidate.use == Use::Listed) {
                best.push_back(&candidate);
            }
        }
        std::stable_sort(best.begin(), best.end(),
                         [](const Candidate* a, const Candidate* b) { return a->characters < b->characters; });
        TableFontChoice choice;
        if (written_by_ && !best.empty() && best[0] == &faces_[*written_by_]) {
            choice.face = best[0]->face;
            choice.courier_characters = courier_characters_;
            choice.runs = runs_;
            return choice;
        }
        for (std::size_t i = 0; i < best.size() && i < static_cast<std::size_t>(MaxFinalRuns) && !stopped_; ++i) {
            const FontCensus census = run({{best[i]->face, TableFont}});
            if (census.written) {
                choice.face = best[i]->face;
                choice.courier_characters = characters_in(census, TableFont);
                break;
            }
        }
        choice.runs = runs_;
        return choice;
    }

    FontCensus run(const FaceMapping& mapping)
    {
        ++runs_;
        FontCensus census = run_(mapping);
        stopped_ = census.stopped;
        return census;
    }

    const ConverterRun& run_;
    std::vector<Candidate> faces_;
    std::size_t first_regular_ = 0;          // the document's first font in its regular face
    std::size_t likely_ = 0;                 // the standard style's font in its regular face (if any)
    std::optional<std::size_t> written_by_;  // the face the last run, which marked none, set in Courier
    long courier_characters_ = 0;
    int runs_ = 0;
    bool stopped_ = false;
};

}  // namespace

FontCensus font_census(const PsStream& stream)
{
    FontCensus census;
    census.written = stream.holds_document();
    census.document_fonts = stream.document_fonts;
    std::string font;
    for (const std::string& line : stream.page_lines) {
        if (!line.empty() && line[0] == '(') {
            census.characters[font] += static_cast<long>(decode_ps_string(ps_string_of(line)).size());
        } else if (line.find("ChgFnt") != std::string::npos) {
            // "12.0 /Times-Roman /Times-Roman-ISO-8859-x ChgFnt": the font is the first name.
            font = ps_font_name(line);
        }
    }
    return census;
}

TableFontChoice choose_table_font(const std::vector<std::string>& fonts, const std::string& standard_font,
                                  const ConverterRun& run)
{
    return Survey(fonts, standard_font, run).choose();
}

}  // namespace tivaro
