#include "io/word_import.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/charset.h"
#include "core/document.h"
#include "core/text_field.h"
#include "io/compound_file.h"
#include "io/word_characters.h"
#include "io/word_faces.h"
#include "io/word_flow.h"
#include "io/word_font_map.h"
#include "io/word_font_names.h"
#include "io/word_lists.h"
#include "io/word_postscript.h"
#include "io/word_rewrap.h"
#include "io/word_story_looks.h"
#include "io/word_table_font.h"
#include "platform/sys/external_tool.h"
#include "platform/sys/file_ops.h"
#include "platform/sys/paths.h"
#include "platform/sys/process.h"
#include "platform/sys/work_folder.h"

namespace tivaro {

namespace {

namespace fs = std::filesystem;

constexpr const char* OutputName = "doc.ps";
constexpr const char* TextOutputName = "doc.txt";
// The copy of a short document that the converter reads (see text_in_mini_stream).
constexpr const char* PaddedCopyName = "short.doc";
constexpr const char* FailedText = "Error !\nThis file going failed!";

// The standard-error line with which Debian 12's antiword gives up on a document whose fonts do
// not map to Courier (see word_table_font.h).
constexpr std::string_view FontTableFault = "More font entries than expected";

// The private font-name table (its ANTIWORDHOME) of the runs that map a face to Courier.
constexpr const char* FontTableFolder = "antiword";
constexpr std::size_t MaxFontsTried = 32;
// A line of antiword's standard error longer than this is cut for the requester.
constexpr std::size_t MaxReasonLength = 300;

// One run of the converter, as the import sees it.
struct Conversion {
    bool started = false;     // false: the converter could not be run at all
    bool stopped = false;     // a limit stopped it (it never ended, or wrote without end)
    std::string message;      // why not, or which limit
    PsStream stream;          // its output
    std::string first_error;  // the first line of its standard error
    bool font_table_fault = false;
};

// A name the font-name table can hold: no separators, line ends or comment mark.
bool usable_font_name(const std::string& name)
{
    return !name.empty() && name.size() < 60 && name.front() != '#' && name.front() != '*' &&
           name.find_first_of(",\r\n") == std::string::npos;
}

// The first line of the converter's standard error with text, as the requester can show it.
std::string first_error_line(const std::string& errors)
{
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);) {
        std::erase_if(line, [](char c) { return static_cast<unsigned char>(c) < 0x20; });
        if (line.find_first_not_of(' ') != std::string::npos) {
            return line.size() > MaxReasonLength ? line.substr(0, MaxReasonLength) + "..." : line;
        }
    }
    return {};
}

// The converter's output as the import reads it; an output that cannot be opened is told on the
// console, and holds no document.
PsStream read_output(const fs::path& output)
{
    std::ifstream in(output);
    if (!in) {
        std::fputs("Kann die Datei \"doc.ps\" nicht finden !", stdout);
        std::fflush(stdout);
        return {};
    }
    return read_ps_stream(in);
}

Conversion convert(const std::string& antiword, const std::string& file, const fs::path& folder, const fs::path& home,
                   ToolSession* session)
{
    const fs::path output = folder / OutputName;
    ProcessOptions options = options_in(session);
    options.output = ProcessOutput::file(output.string());
    options.errors = ProcessOutput::capture();
    options.environment = {"ANTIWORDHOME=" + home.string()};
    const ProcessResult result =
        run_process(antiword_arguments(antiword, file, std::string(WordCharactersFileName)), options);

    Conversion conversion;
    conversion.started = result.started;
    conversion.stopped = result.limit != ProcessResult::Limit::None;
    conversion.message = result.message;
    if (result.started && !conversion.stopped) {
        conversion.stream = read_output(output);
    }
    conversion.first_error = first_error_line(result.error_text);
    conversion.font_table_fault = result.error_text.find(FontTableFault) != std::string::npos;
    return conversion;
}

// What a run of the converter with these arguments writes besides its PostScript: the document's
// text in UTF-8 without line breaking (see word_rewrap.h), or its DocBook (see word_lists.h).
// Empty when the run fails: the import then goes without it. A run the user cancelled leaves its
// message in cancelled.
std::string converter_text(const std::vector<std::string>& arguments, const fs::path& folder, ToolSession* session,
                           std::string& cancelled)
{
    const fs::path output = folder / TextOutputName;
    std::error_code error;
    fs::remove(output, error);
    ProcessOptions options = options_in(session);
    options.output = ProcessOutput::file(output.string());
    options.errors = ProcessOutput::null();
    const ProcessResult result = run_process(arguments, options);
    if (result.limit == ProcessResult::Limit::Cancelled) {
        cancelled = result.message;
    }
    if (!result.succeeded()) {
        return {};
    }
    std::ifstream in(output, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The font-name table's line that sets a face in a PostScript font.
std::string font_table_line(const FontFace& face, std::string_view postscript)
{
    return face.font + ",\t" + std::to_string(face.italic) + ",\t" + std::to_string(face.bold) + ",\t" +
           std::string(postscript) + ",\t0\n";
}

bool write_font_table(const fs::path& home, const std::string& table)
{
    std::ofstream fonts(home / "fontnames", std::ios::binary | std::ios::trunc);
    fonts << table;
    fonts.close();
    return static_cast<bool>(fonts);
}

std::string read_output_text(const fs::path& output)
{
    std::ifstream in(output, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The converter's private folder (its ANTIWORDHOME): its font-name table, antiword's own, and the
// mapping file for the document's characters. Nothing when it cannot be written.
std::optional<fs::path> converter_home(const fs::path& folder, const std::string& table,
                                       const WordCharacters& characters)
{
    const fs::path home = folder / FontTableFolder;
    std::error_code error;
    fs::create_directories(home, error);
    const bool fonts = !error && write_font_table(home, table);
    std::ofstream mapping(home / std::string(WordCharactersFileName), std::ios::binary | std::ios::trunc);
    mapping << characters.mapping_file();
    mapping.close();
    if (!fonts || !mapping) {
        return std::nullopt;
    }
    return home;
}

// The runs with a private font-name table: antiword's own table, then the mapping's lines.
// Returns the face mapped to Courier when doc.ps now holds the document; a run that a limit
// stopped ends them, with its message in stopped.
std::optional<FontFace> convert_with_table_font(const std::string& antiword, const std::string& file,
                                                const fs::path& folder, const fs::path& home, const WordFileInfo& info,
                                                const std::string& base, ToolSession* session, std::string& stopped)
{
    std::vector<std::string> fonts = info.fonts;
    std::erase_if(fonts, [](const std::string& name) { return !usable_font_name(name); });
    if (fonts.size() > MaxFontsTried) {
        fonts.resize(MaxFontsTried);
    }
    if (fonts.empty()) {
        return std::nullopt;
    }
    std::error_code error;
    const ConverterRun run = [&](const FaceMapping& mapping) {
        std::string table = base;
        for (const auto& [face, postscript] : mapping) {
            table += font_table_line(face, postscript);
        }
        if (!write_font_table(home, table)) {
            return FontCensus{};
        }
        const Conversion conversion = convert(antiword, file, folder, home, session);
        if (conversion.stopped) {
            stopped = conversion.message;
        }
        FontCensus census = font_census(conversion.stream);
        census.stopped = conversion.stopped;
        return census;
    };
    const TableFontChoice choice = choose_table_font(fonts, info.standard_font, run);
    if (!choice.face) {
        // A run that marked faces in other fonts may have been the last: it is no import.
        fs::remove(folder / OutputName, error);
    }
    return choice.face;
}

// How the output's Courier is read back for this document (see CourierReading): the face mapped
// to Courier as antiword's own table would have set it; the body face, the standard style's
// font; and whether antiword set the whole document in Courier for want of its fonts: its output
// names no other font, and none of the document's fonts is one antiword sets in Courier.
CourierReading courier_reading(const WordFileInfo& info, const std::optional<FontFace>& mapped, const PsStream& stream,
                               const std::string& table)
{
    const auto face_of = [&](const std::string& font, int italic, int bold) {
        return postscript_font_for(table, font, italic, bold, info.pitch_family_of(font));
    };
    CourierReading reading;
    if (mapped) {
        reading.mapped_face = face_of(mapped->font, mapped->italic, mapped->bold);
    }
    if (!info.standard_font.empty()) {
        reading.body_face = face_of(info.standard_font, 0, 0);
    }
    const bool all_courier =
        !stream.document_fonts.empty() && std::all_of(stream.document_fonts.begin(), stream.document_fonts.end(),
                                                      [](const std::string& font) { return is_courier_face(font); });
    const bool fonts_in_courier = std::any_of(info.fonts.begin(), info.fonts.end(), [&](const std::string& font) {
        return is_courier_face(face_of(font, 0, 0)) || is_courier_face(face_of(font, 0, 1)) ||
               is_courier_face(face_of(font, 1, 0)) || is_courier_face(face_of(font, 1, 1));
    });
    reading.courier_is_body = !mapped && all_courier && !fonts_in_courier;
    return reading;
}

// The document as the converter can read it: antiword reads no text stream that the compound
// file keeps in its mini stream, so a short document is handed over as a copy in the work folder
// with that stream padded into sectors of its own (the user's file stays as it is). The file
// itself when it needs no copy, or when none can be made.
std::string converter_input(const std::string& file, const WordFileInfo& info, const fs::path& folder)
{
    const fs::path copy = folder / PaddedCopyName;
    std::error_code error;
    fs::remove(copy, error);
    if (info.kind != WordFileKind::Readable || !info.text_in_mini_stream) {
        return file;
    }
    std::string bytes;
    if (!read_file_bytes(file, bytes)) {
        return file;
    }
    const std::optional<Bytes> padded =
        with_stream_out_of_mini_stream(Bytes(bytes.begin(), bytes.end()), "WordDocument");
    if (!padded) {
        return file;
    }
    std::ofstream out(copy, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(padded->data()), static_cast<std::streamsize>(padded->size()));
    out.close();
    return out ? copy.string() : file;
}

// The requester's text for a document that gives no output: its title and first line, then why,
// from the file's own header or, when that shows nothing wrong, from the converter.
std::string refusal_text(WordFileKind kind, const std::string& converter_reason)
{
    std::string text = FailedText;
    switch (kind) {
    case WordFileKind::Unreadable: return text + "\nThe file cannot be read.";
    case WordFileKind::Encrypted: return text + "\nThe document is encrypted.";
    case WordFileKind::TooOld: return text + "\nIt was written by a Word version before Word 6.";
    case WordFileKind::Damaged: return text + "\nThe document is damaged.";
    case WordFileKind::NotWord: text += "\nIt is not a Word document."; break;
    case WordFileKind::Readable: break;
    }
    if (!converter_reason.empty()) {
        text += "\nantiword: " + converter_reason;
    } else if (kind == WordFileKind::Readable) {
        text += "\nThe converter wrote no document.";
    }
    return text;
}

// Where the document begins its pages, when its text was found well enough to tell: at least
// half of the blocks placed in it. Otherwise antiword's pages stand.
DocumentPageBreak document_page_breaks(const WordStory& story, const std::vector<std::int64_t>& positions)
{
    const auto found = std::count_if(positions.begin(), positions.end(), [](std::int64_t at) { return at >= 0; });
    if (story.empty() || static_cast<std::size_t>(found) * 2 < positions.size()) {
        return {};
    }
    return [&story](std::int64_t after, std::int64_t upto) {
        return story.page_starts_between(static_cast<std::uint32_t>(after), static_cast<std::uint32_t>(upto));
    };
}

}  // namespace

ImportResult import_doc(const std::string& file, const ReadRequest& request)
{
    const std::string& antiword = request.tools[ExternalTool::Antiword];
    std::string folder_error;
    const std::optional<fs::path> folder = work_folder(WorkFolder::Doc, &folder_error);
    if (!folder) {
        return refused_import("Error !\nThe work folder for Word documents cannot be made:\n" + folder_error);
    }
    const fs::path output = *folder / OutputName;

    // An output left by an earlier import must never pass for this document's.
    std::error_code error;
    fs::remove(output, error);

    const WordFileInfo info = read_word_file(file);
    const std::string input = converter_input(file, info, *folder);

    // The document's text first: it tells which characters the PostScript must carry, and where
    // the document itself ends its lines.
    // The DocBook tells which paragraphs begin items of bulleted lists.
    std::string cancelled;
    const bool readable = info.kind == WordFileKind::Readable;
    const std::string unbroken =
        readable ? converter_text(antiword_text_arguments(antiword, input), *folder, request.session, cancelled)
                 : std::string();
    const std::string docbook =
        readable && info.has_lists && cancelled.empty()
            ? converter_text(antiword_docbook_arguments(antiword, input), *folder, request.session, cancelled)
            : std::string();
    if (!cancelled.empty()) {
        return refused_import("Error !\nThe Word document was not loaded:\n" + cancelled);
    }
    const WordCharacters characters = word_characters(unbroken);
    // antiword's own font-name table, and the import's, which tells the document's fonts apart.
    const std::string table = antiword_font_table();
    const WordFaces faces(info, system_has_family);
    const std::string identification = table + faces.table_lines();
    std::string own_table = identification;
    bool fonts_told_apart = true;
    const std::optional<fs::path> home = converter_home(*folder, own_table, characters);
    if (!home) {
        return refused_import("Error !\nThe work folder for Word documents cannot be written:\n" + folder->string());
    }

    Conversion first = convert(antiword, input, *folder, *home, request.session);
    if (!first.started) {
        return refused_import("Error !\nThe Word converter cannot be run:\n" + first.message);
    }
    std::string stopped = first.stopped ? first.message : std::string();
    PsStream stream = std::move(first.stream);
    std::optional<FontFace> mapped;
    if (stopped.empty() && !stream.holds_document()) {
        if (first.font_table_fault && info.kind == WordFileKind::Readable) {
            mapped = convert_with_table_font(antiword, input, *folder, *home, info, table, request.session, stopped);
            if (mapped && stopped.empty()) {
                // Once more with the import's own table and that face in Courier; should that
                // write nothing, the last run's table stays, and the fonts are read as it names them.
                const std::string survey_output = read_output_text(output);
                own_table += font_table_line(*mapped, TableFont);
                Conversion last = write_font_table(*home, own_table)
                                      ? convert(antiword, input, *folder, *home, request.session)
                                      : Conversion{};
                stopped = last.stopped ? last.message : std::string();
                stream = std::move(last.stream);
                if (!stream.holds_document() && stopped.empty()) {
                    std::istringstream again(survey_output);
                    stream = read_ps_stream(again);
                    own_table = table + font_table_line(*mapped, TableFont);
                    fonts_told_apart = false;
                }
            }
        }
        if (stopped.empty() && !stream.holds_document()) {
            return refused_import(refusal_text(info.kind, first.first_error));
        }
    }
    if (!stopped.empty()) {
        // Nothing a stopped run wrote stays behind.
        for (const fs::directory_entry& entry : fs::directory_iterator(*folder, error)) {
            fs::remove_all(entry.path(), error);
        }
        return refused_import("Error !\nThe Word document was not loaded:\n" + stopped);
    }

    PsReader reader(request);
    reader.courier = courier_reading(info, mapped, stream, fonts_told_apart ? identification : table);
    if (fonts_told_apart) {
        reader.faces = faces.faces();
    }
    if (stream.paper_width > 0.0) {
        reader.PsPaperWidth = stream.paper_width;
    }
    int dropped = parse_ps_stream(reader, std::move(stream.page_lines));
    std::size_t question_marks = 0;
    for (int i = 1; i <= reader.ObjectCount; ++i) {
        std::string text(text_of(reader.ObjectTable[i].text_content));
        characters.restore(text);
        question_marks += static_cast<std::size_t>(std::count(text.begin(), text.end(), '?'));
        set_text(reader.ObjectTable[i].text_content, text, TextFit::Cut);
    }
    // The document's own look of its text, where the file tells it.
    const WordStory& story = info.story;
    if (!story.empty()) {
        apply_story_looks(reader, story, story_positions(reader, story),
                          [&](std::string_view font) { return faces.family_for(font); });
    }
    mark_overlong_lines(reader);
    if (has_foreign_width_lines(reader)) {
        rewrap_foreign_lines(reader, unbroken);
    }
    fit_table_cells(reader);
    fit_lines_to_paper(reader);
    std::vector<std::int64_t> positions;
    if (!story.empty()) {
        positions = story_positions(reader, story);
        dropped += set_story_labels(reader, story, positions);
    } else {
        dropped += set_list_bullets(reader, bulleted_items(docbook));
    }
    positions.resize(static_cast<std::size_t>(reader.ObjectCount) + 1, -1);
    flow_pages(reader, positions, document_page_breaks(story, positions));
    dropped += set_story_headers(reader, story);
    ImportResult result;
    result.records = std::move(reader.ObjectTable);
    result.count = reader.ObjectCount;
    result.doc_page_count = reader.DocPageCount;
    // The new document starts with nothing selected.
    result.selected = 0;
    std::string losses;
    if (dropped > 0) {
        losses = "The document holds more text than the " + std::to_string(MaxObjects) +
                 " objects of a drawing;\nits last " + std::to_string(dropped) + " pieces of text were left out.";
    }
    // antiword writes "?" for each character it has none for.
    if (!unbroken.empty() && question_marks > characters.question_marks) {
        losses += losses.empty() ? "" : "\n\n";
        losses += ReplacedCharactersNotice;
    }
    if (!losses.empty()) {
        result.notice = "Error !\n" + losses;
    }
    return result;
}

}  // namespace tivaro
