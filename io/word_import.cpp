#include "io/word_import.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "core/document.h"
#include "io/app_services.h"
#include "io/word_font_names.h"
#include "io/word_postscript.h"
#include "platform/sys/external_tool.h"
#include "platform/sys/paths.h"
#include "platform/sys/process.h"
#include "platform/sys/work_folder.h"

namespace tivaro {

namespace {

namespace fs = std::filesystem;

constexpr const char* OutputName = "doc.ps";
constexpr const char* FailedText = "Error !\nThis file going failed!";

// Debian 12's antiword stops writing PostScript ("More font entries than expected") whenever it
// has to add its own table font, Courier, to a document's fonts; it does not when a font of the
// document already maps to Courier. For such documents the converter runs again with a private
// font-name table (its ANTIWORDHOME) that maps one of the document's fonts to Courier, font by
// font, until one run writes the document.
constexpr const char* FontTableFolder = "antiword";
constexpr const char* TableFont = "Courier";
constexpr std::size_t MaxFontsTried = 32;

// The font-name table the private one starts from when antiword's own cannot be found: the three
// families the import knows, everything else as Times.
constexpr const char* FallbackFontTable =
    "Arial,\t\t0,\t0,\tHelvetica,\t\t0\n"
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

// The regular, bold, italic and bold italic faces, as (italic, bold) in the font-name table.
constexpr struct {
    int italic;
    int bold;
} Faces[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};

struct Conversion {
    bool started = false;  // false: the converter could not be run at all
    bool stopped = false;  // a limit stopped it (it never ended, or wrote without end)
    std::string message;   // why not, or which limit
    int line_count = 0;    // lines of its output, as the import counts them
    bool courier_text = false;  // the output sets text in Courier
};

std::string read_whole_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return in ? text.str() : std::string();
}

// antiword's own font-name table, where antiword itself would find it.
std::string base_font_table()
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
            if (table.back() != '\n') {
                table += '\n';
            }
            return table;
        }
    }
    return FallbackFontTable;
}

// A name the font-name table can hold: no separators, line ends or comment mark.
bool usable_font_name(const std::string& name)
{
    return !name.empty() && name.size() < 60 && name.front() != '#' && name.front() != '*' &&
           name.find_first_of(",\r\n") == std::string::npos;
}

Conversion convert(const std::string& antiword, const std::string& file, const fs::path& output,
                   const std::vector<std::string>& environment)
{
    ProcessOptions options;
    options.output = ProcessOutput::file(output.string());
    options.errors = ProcessOutput::null();
    options.environment = environment;
    const ProcessResult result = run_process(antiword_arguments(antiword, file), options);

    Conversion conversion;
    conversion.started = result.started;
    conversion.stopped = result.limit != ProcessResult::Limit::None;
    conversion.message = result.message;
    std::ifstream in(output);
    if (in) {
        const PsStream stream = read_ps_stream(in);
        conversion.line_count = stream.line_count;
        for (const std::string& line : stream.page_lines) {
            if (line.find("ChgFnt") != std::string::npos && line.find("/Courier") != std::string::npos) {
                conversion.courier_text = true;
                break;
            }
        }
    }
    return conversion;
}

bool converted(const Conversion& conversion)
{
    return conversion.line_count > PsFailedLineCount;
}

// Runs the converter with private font-name tables, each mapping one face of one of the
// document's fonts to Courier. A run whose text stays out of Courier is taken at once; else the
// first run that wrote the document. Returns whether doc.ps now holds the document.
bool convert_with_table_font(const std::string& antiword, const std::string& file, const fs::path& folder)
{
    std::vector<std::string> fonts = word_font_names(file);
    std::erase_if(fonts, [](const std::string& name) { return !usable_font_name(name); });
    if (fonts.size() > MaxFontsTried) {
        fonts.resize(MaxFontsTried);
    }
    if (fonts.empty()) {
        return false;
    }
    const fs::path home = folder / FontTableFolder;
    std::error_code error;
    fs::create_directories(home, error);
    if (error) {
        return false;
    }
    const std::string base = base_font_table();
    const fs::path output = folder / OutputName;
    const fs::path fallback = folder / "doc-courier.ps";
    fs::remove(fallback, error);
    bool have_fallback = false;
    const std::vector<std::string> environment = {"ANTIWORDHOME=" + home.string()};

    for (const auto& face : Faces) {
        for (const std::string& font : fonts) {
            std::ofstream table(home / "fontnames", std::ios::binary | std::ios::trunc);
            table << base << font << ",\t" << face.italic << ",\t" << face.bold << ",\t" << TableFont << ",\t0\n";
            table.close();
            if (!table) {
                return false;
            }
            const Conversion conversion = convert(antiword, file, output, environment);
            if (conversion.stopped) {
                return false;
            }
            if (!converted(conversion)) {
                continue;
            }
            if (!conversion.courier_text) {
                fs::remove(fallback, error);
                return true;
            }
            if (!have_fallback) {
                fs::rename(output, fallback, error);
                have_fallback = !error;
            }
        }
    }
    if (have_fallback) {
        fs::rename(fallback, output, error);
        return !error;
    }
    return false;
}

}  // namespace

void import_doc(const std::string& file, const std::string& antiword)
{
    AppServices& app = app_services();
    BusyPointer busy;

    std::string folder_error;
    const std::optional<fs::path> folder = work_folder(WorkFolder::Doc, &folder_error);
    if (!folder) {
        app.show_error("Error !\nThe work folder for Word documents cannot be made:\n" + folder_error);
        return;
    }
    const fs::path output = *folder / OutputName;

    // An output left by an earlier import must never pass for this document's.
    std::error_code error;
    fs::remove(output, error);

    const Conversion first = convert(antiword, file, output, {});
    if (!first.started) {
        app.show_error("Error !\nThe Word converter cannot be run:\n" + first.message);
        return;
    }
    if (first.stopped) {
        fs::remove(output, error);
        app.show_error("Error !\nThe Word document was not loaded:\n" + first.message);
        return;
    }
    if (!converted(first)) {
        convert_with_table_font(antiword, file, *folder);
    }

    std::ifstream in(output);
    if (!in) {
        std::fputs("Kann die Datei \"doc.ps\" nicht finden !", stdout);
        std::fflush(stdout);
        app.show_error(FailedText);
        return;
    }
    PsStream stream = read_ps_stream(in);
    if (stream.line_count <= PsFailedLineCount || !stream.has_pages) {
        app.show_error(FailedText);
        return;
    }

    const int dropped = parse_ps_stream(std::move(stream.page_lines));
    if (dropped > 0) {
        app.show_error("Error !\nThe document holds more text than the " + std::to_string(MaxObjects) +
                       " objects of a drawing;\nits last " + std::to_string(dropped) +
                       " pieces of text were left out.");
    }
}

}  // namespace tivaro
