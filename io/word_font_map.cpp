/*
 * Finds antiword's font-name table and reads it the way antiword does, to tell which PostScript
 * face a document's font would be set in. antiword_font_table looks in the places antiword
 * searches and otherwise returns a built-in table. postscript_font_for walks the table one line at
 * a time through parse_line, matching the font name without regard to case and the slant and
 * weight as plain true or false. A line naming the font beats any "*" line; when only "*" fits,
 * default_face picks Courier, Helvetica or Times from the font's pitch and family byte.
 */
#include "io/word_font_map.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/sys/paths.h"

namespace tivaro {

namespace {

namespace fs = std::filesystem;

// The table used when antiword's own cannot be found: the three families the import knows,
// everything else as Times.
constexpr const char* FallbackFontTable = "Arial,\t\t0,\t0,\tHelvetica,\t\t0\n"
                                          "Arial,\t\t0,\t1,\tHelvetica-Bold,\t\t0\n"
                                          "Arial,\t\t1,\t0,\tHelvetica-Oblique,\t0\n"
                                          "Arial,\t\t1,\t1,\tHelvetica-BoldOblique,\t0\n"
                                          "Courier New,\t0,\t0,\tCourier,\t\t0\n"
                                          "Courier New,\t0,\t1,\tCourier-Bold,\t\t0\n"
                                          "Courier New,\t1,\t0,\tCourier-Oblique,\t0\n"
                                          "Courier New,\t1,\t1,\tCourier-BoldOblique,\t0\n"
                                          "*,\t\t0,\t0,\tTimes-Roman,\t\t0\n"
                                          "*,\t\t0,\t1,\tTimes-Bold,\t\t0\n"
                                          "*,\t\t1,\t0,\tTimes-Italic,\t\t0\n"
                                          "*,\t\t1,\t1,\tTimes-BoldItalic,\t0\n";

std::string read_whole_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that cannot be opened or read gives an empty string, which the caller treats like an
    // empty file and moves on to the next place.
    return in ? text.str() : std::string();
}

std::string_view trimmed(std::string_view text)
{
    const std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) {
        return {};
    }
    // Trailing line ends are cut too, so "\tHelvetica-Bold\r\n" becomes "Helvetica-Bold"; an
    // all-blank field gives an empty view.
    const std::size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

bool same_name(std::string_view a, std::string_view b)
{
    // The cast to unsigned char keeps bytes above 0x7F out of toupper's undefined negative range.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

struct TableLine {
    std::string_view font;
    int italic = 0;
    int bold = 0;
    std::string_view postscript;
};

// One line of the table as antiword reads it: five fields separated by commas; comments and
// lines of another shape are skipped.
bool parse_line(std::string_view line, TableLine& out)
{
    if (line.empty() || line.front() == '#') {
        return false;
    }
    std::vector<std::string_view> fields;
    // Splitting stops at five pieces, so the fifth field keeps any further commas.
    // "Arial,\t\t0,\t1,\tHelvetica-Bold,\t\t0" gives font "Arial", italic 0, bold 1, face
    // "Helvetica-Bold".
    for (std::size_t start = 0; fields.size() < 5;) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    if (fields.size() != 5) {
        return false;
    }
    // The font name is not trimmed, so any blank before its comma takes part in the match.
    out.font = fields[0];
    // atoi gives 0 for text that is no number, which counts as upright and not bold.
    out.italic = std::atoi(std::string(trimmed(fields[1])).c_str());
    out.bold = std::atoi(std::string(trimmed(fields[2])).c_str());
    out.postscript = trimmed(fields[3]);
    return !out.font.empty() && !out.postscript.empty();
}

// What antiword sets a face in when the table gives only "*": by the font's pitch (fixed) and
// family (roman, swiss) as the document's font table records them.
std::string default_face(unsigned char pitch_family, int italic, int bold)
{
    constexpr unsigned char FixedPitch = 1;
    constexpr unsigned char Swiss = 2;
    // Bold adds 1 and italic adds 2, so italic bold indexes 3, the BoldOblique or BoldItalic face.
    const int emphasis = (bold != 0 ? 1 : 0) + (italic != 0 ? 2 : 0);
    static const char* const Courier[] = {"Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"};
    static const char* const Helvetica[] = {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique",
                                            "Helvetica-BoldOblique"};
    static const char* const Times[] = {"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"};
    // The low two bits hold the pitch and bits 4 to 6 the family; pitch is tested first, so a
    // fixed-pitch Swiss font still gets Courier.
    if ((pitch_family & 0x03) == FixedPitch) {
        return Courier[emphasis];
    }
    if (((pitch_family & 0x70) >> 4) == Swiss) {
        return Helvetica[emphasis];
    }
    return Times[emphasis];
}

}  // namespace

std::string antiword_font_table()
{
    std::vector<fs::path> places;
    if (const char* home = std::getenv("ANTIWORDHOME"); home != nullptr && *home != '\0') {
        places.emplace_back(fs::path(home) / "fontnames");
    }
    places.emplace_back(fs::path(home_directory()) / ".antiword" / "fontnames");
    places.emplace_back("/usr/share/antiword/fontnames");
    for (const fs::path& place : places) {
        std::string table = read_whole_file(place);
        if (!table.empty()) {
            // A final line end lets callers append their own lines directly after the table.
            if (table.back() != '\n') {
                table += '\n';
            }
            return table;
        }
    }
    return FallbackFontTable;
}

std::string postscript_font_for(std::string_view table, std::string_view font, int italic, int bold,
                                unsigned char pitch_family)
{
    const bool want_italic = italic != 0;
    const bool want_bold = bold != 0;
    std::string found;
    bool named = false;
    for (std::size_t start = 0; start < table.size();) {
        // A last line without a line end ends at the table's end; start then passes the size and
        // the loop stops.
        const std::size_t end = std::min(table.find('\n', start), table.size());
        TableLine line;
        if (parse_line(table.substr(start, end - start), line) && (line.italic != 0) == want_italic &&
            (line.bold != 0) == want_bold) {
            // A later naming line overwrites an earlier one, and it also replaces a "*" result
            // found before it.
            if (same_name(line.font, font)) {
                found = line.postscript;
                named = true;
            } else if (line.font == "*" && !named && found.empty()) {
                found = default_face(pitch_family, italic, bold);
            }
        }
        start = end + 1;
    }
    return found;
}

bool is_courier_face(std::string_view postscript_font)
{
    // The prefix test covers the bold and slanted faces but not names such as "CourierNew".
    return postscript_font == "Courier" || postscript_font.starts_with("Courier-");
}

}  // namespace tivaro
