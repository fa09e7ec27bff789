#include "app/commands/open_file.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>

#include "app/commands/file_door_windows.h"
#include "canvas/show_page.h"
#include "core/charset.h"
#include "core/document.h"
#include "core/file_name.h"
#include "core/text_field.h"
#include "core/text_file.h"
#include "io/error_text.h"
#include "io/import_result.h"
#include "io/odg_import.h"
#include "io/project_files.h"
#include "io/reading_failure.h"
#include "io/svg_import.h"
#include "io/word_import.h"
#include "platform/sys/external_tool.h"
#include "platform/sys/regular_file.h"

namespace tivaro {

const char* const MissingSvgConverterText =
    "\033cError !\n\n\033cI can't find svg2png!\n\033cPlease try to download this: "
    "https://gitlab.gnome.org/GNOME/librsvg";

namespace {

constexpr const char* MissingArchiverText =
    "\033cError !\n\n\033cI can't load TVO-Files !\n\033c\"LHA\" is'nt installed.";
constexpr const char* MissingAntiwordText =
    "\033cError !\n\n\033cI can't load DOC-Files !\n\033c\"antiword\" is'nt installed\n\033cYou can download it at:  "
    "http://www.winfield.demon.nl/";
constexpr const char* MissingUnpackerText =
    "\033cError !\n\n\033cI can't load ODG-Files !\n\033c\"XADUnFile\" is'nt installed.";

// The refusal of a document file whose reader failed by throwing.
ImportResult refused_for(const std::string& name, const std::string& why)
{
    return refused_import(error_requester_text({"I can't load this file !", name, why}));
}

// A read the user stopped (Escape or Cancel while its tool ran) is told nothing more.
bool stopped_by_user(const ReadRequest& request)
{
    return request.session != nullptr && request.session->cancelled();
}

// The records a reader made become the document's; the records beyond them, left from an earlier
// document, let go of their pictures.
// The records of a document that replaces the open one. Its first page is shown: the page that
// was shown may well be empty in it, or not be one of its pages at all.
void take_records(Document& doc, FileDoorWindows& windows, ImportResult& result)
{
    move_records(result, doc);
    release_pictures_from(doc, result.count + 1);
    doc.CurrentPage = 1;
    windows.show_page_number();
}

void apply_page_size_text(FileDoorWindows& windows, const PageSizeText& size)
{
    windows.set_page_size_text(size.width, size.height);
    windows.apply_page_size();
}

}  // namespace

ReadRequest read_request(const Document& doc, FileDoorWindows& windows, ToolSession* session)
{
    ReadRequest request;
    request.session = session;
    for (const ExternalTool tool :
         {ExternalTool::Lha, ExternalTool::Unpacker, ExternalTool::Antiword, ExternalTool::Svg2png}) {
        request.tools[tool] = windows.tool_path(tool);
    }
    request.document_record = doc.ObjectTable[0];
    request.page_width = doc.PageWidth;
    request.page_height = doc.PageHeight;
    request.read_picture = [&windows](const std::string& path, ObjectRecord& record) {
        return windows.read_picture(path, record);
    };
    request.read_line_picture = [&windows](const std::string& path, ObjectRecord& record) {
        return windows.read_line_picture(path, record);
    };
    request.read_drawing_picture = [&windows](const std::string& path, ObjectRecord& record,
                                              const SvgDrawing& drawing) {
        return windows.read_drawing_picture(path, record, drawing);
    };
    request.progress = [&windows](int percent) { windows.set_progress(percent); };
    return request;
}

namespace {

// Takes the next record for a new object, cleared; 0 (with a message) when the table is full.
int take_record(Document& doc, FileDoorWindows& windows)
{
    const int index = append_object(doc);
    if (index == 0) {
        windows.show_error(error_requester_text(
            {"The document holds " + std::to_string(MaxObjects) + " objects:", "no more can be added."}));
    }
    return index;
}

// Gives the newest record back when its object could not be made.
void give_back(Document& doc, int index)
{
    clear_record(doc.ObjectTable[static_cast<std::size_t>(index)]);
    doc.ObjectCount = index - 1;
}

// Takes the next record for the object of a picture or drawing file, with the file's name as its
// picture; 0 when the table is full or the name too long for the record (the user is told,
// after `refusal`).
int take_record_named(Document& doc, FileDoorWindows& windows, const std::string& name, const char* refusal)
{
    const int r = take_record(doc, windows);
    if (r != 0 && !set_text(doc.ObjectTable[static_cast<std::size_t>(r)].fill_picture, name)) {
        give_back(doc, r);
        windows.show_error(error_requester_text(
            {refusal, "Its name is longer than " + std::to_string(PicturePathSize - 1) + " characters:", name}));
        return 0;
    }
    return r;
}

// The values every object loaded from a file starts with, after the panel's attributes.
void set_loaded_defaults(const Document& doc, ObjectRecord& object)
{
    set_text(object.line_picture, "-");
    set_text(object.path, "-");
    object.scale = 1.0f;
    object.angle = 0.0f;
    object.page = doc.CurrentPage;
    object.text_alpha = object.fill_alpha = object.line_alpha = 255;
    object.stop1_alpha = object.stop2_alpha = 255;
    object.stroke_kind = 1;
    object.fill_repeat = 1;
    set_text(object.unit, text_of(doc.ObjectTable[0].unit));
}

// Shows the new object selected on the page.
void select_new_object(Document& doc, FileDoorWindows& windows, int index)
{
    doc.SelectedObject = index;
    windows.show_object_properties(index);
    show_page(windows.page_view(), doc.SelectedObject);
}

void load_picture_file(Document& doc, EditorState& ed, FileDoorWindows& windows, const std::string& name, int index)
{
    const int r = take_record_named(doc, windows, name, "I can't load the picture !");
    if (r == 0) {
        return;
    }
    ObjectRecord& object = doc.ObjectTable[static_cast<std::size_t>(r)];
    set_text(object.type_word, "bild");
    windows.take_panel_attributes();
    set_loaded_defaults(doc, object);
    object.fill_kind = 4;
    Status read = windows.read_picture(name, object);
    if (read && (object.fill_pixels_w <= 0.0f || object.fill_pixels_h <= 0.0f)) {
        read = Status::failure("The picture " + name + " holds no pixels.");
    }
    if (!read) {
        give_back(doc, r);
        windows.show_error(error_requester_text({"I can't load the picture !", read.message}));
        return;
    }
    ++doc.PictureCount;
    object.extent_x = static_cast<float>(doc.PageWidth) / 4.0f;
    object.extent_y = object.extent_x * (object.fill_pixels_h / object.fill_pixels_w);
    // Pictures dropped together cascade by half their size.
    object.x = object.extent_x / 2.0f * static_cast<float>(index) + 10.0f;
    object.y = object.extent_y / 2.0f * static_cast<float>(index) + 10.0f;
    select_new_object(doc, windows, r);
    ed.PendingPlacement = false;
}

void load_text_file(Document& doc, EditorState& ed, FileDoorWindows& windows, const std::string& name, int)
{
    doc.SelectedObject = 0;
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(name, ec)) {
        in.open(name, std::ios::binary);
    }
    if (!in.is_open() || !in) {
        windows.show_error(error_requester_text({"I can't read the text file !", name}));
        return;
    }
    // Only the beginning that the text keeps is read, however large the file.
    bool cut = false;
    std::string failure;
    const DocumentText text = read_or_refuse([&] { return read_text_file(in, TextContentSize - 1, &cut); },
                                             [&](const std::string& why) {
                                                 failure = why;
                                                 return DocumentText{};
                                             });
    in.close();
    if (!failure.empty()) {
        windows.show_error(error_requester_text({"I can't read the text file !", name, failure}));
        return;
    }

    const int r = take_record(doc, windows);
    if (r == 0) {
        return;
    }
    ObjectRecord& object = doc.ObjectTable[static_cast<std::size_t>(r)];
    set_text(object.type_word, "rechteck");
    windows.take_panel_attributes();
    set_loaded_defaults(doc, object);
    set_text(object.fill_picture, "-");
    set_text(object.text_content, text.text, TextFit::Cut);
    object.marked = -1;
    object.x = object.y = 10.0f;
    object.extent_x = static_cast<float>(doc.PageWidth);
    object.extent_y = static_cast<float>(doc.PageHeight);
    object.fill_kind = 0;
    set_text(object.font_name, "Arial");
    object.font_size = 12;
    object.line_width = 0;
    doc.PlainTextLines = false;
    select_new_object(doc, windows, r);
    ed.PendingPlacement = false;
    // One requester tells all that the text lost.
    std::string losses;
    if (cut) {
        losses = "The text of " + name + " is longer than " + std::to_string(TextContentSize - 1) +
                 " characters:\nonly its beginning was taken.";
    }
    if (text.replaced > 0) {
        losses += losses.empty() ? "" : "\n\n";
        losses += ReplacedCharactersNotice;
    }
    if (!losses.empty()) {
        windows.show_error(error_requester_text({losses}));
    }
}

// How a project is read: from its archive, or from the files it was unpacked into.
using ProjectReader = std::function<ImportResult(const ReadRequest&)>;

// Replaces the document by the project the reader reads, or shows why it cannot (see
// load_project).
bool open_project(Document& doc, FileDoorWindows& windows, const std::string& name, const ProjectReader& read)
{
    std::string notice;
    {
        const BusyPointer busy(windows);
        ToolSession session(windows.tool_waiter(), windows.tool_limits());
        ImportResult result = read_or_refuse([&] { return read(read_request(doc, windows, &session)); },
                                             [&](const std::string& why) { return refused_for(name, why); });
        if (!result.status) {
            if (!session.cancelled()) {
                windows.show_error(result.status.message);
            }
            return false;
        }
        take_records(doc, windows, result);
        if (result.page_size) {
            apply_page_size_text(windows, *result.page_size);
            // The document takes its orientation and unit from the first object; a project
            // without objects leaves both as they were.
            doc.ObjectTable[0].landscape = doc.ObjectTable[1].landscape;
            set_text(doc.ObjectTable[0].unit, text_of(doc.ObjectTable[1].unit));
        }
        doc.ObjectCount = result.count;
        doc.DocPageCount = result.doc_page_count.value_or(doc.DocPageCount);
        doc.SelectedObject = result.selected;
        notice = std::move(result.notice);
    }
    windows.show_object_properties(doc.SelectedObject);
    // What the project could not give its objects is told once, as the other imports tell it.
    if (!notice.empty()) {
        windows.show_notice(notice);
    }
    return true;
}

// Opens the project as the user does, with the gauge at rest before and after, and redraws the
// page.
void open_project_file(Document& doc, EditorState& ed, FileDoorWindows& windows, const std::string& name,
                       const ProjectReader& read)
{
    windows.set_progress(0);
    open_project(doc, windows, name, read);
    windows.set_progress(0);
    doc.PlainTextLines = false;
    ed.PendingPlacement = false;
    show_page(windows.page_view(), doc.SelectedObject);
}

void load_project_file(Document& doc, EditorState& ed, FileDoorWindows& windows, const std::string& name, int)
{
    if (!windows.tool_available(ExternalTool::Lha)) {
        windows.show_error(MissingArchiverText);
        show_page(windows.page_view(), doc.SelectedObject);
        return;
    }
    open_project_file(doc, ed, windows, name,
                      [&name](const ReadRequest& request) { return read_project(name, request); });
}

void load_svg_file(Document& doc, EditorState&, FileDoorWindows& windows, const std::string& name, int)
{
    if (!windows.tool_available(ExternalTool::Svg2png)) {
        windows.show_error(MissingSvgConverterText);
        return;
    }
    const int r = take_record_named(doc, windows, name, "I can't load the SVG file !");
    if (r == 0) {
        return;
    }
    ObjectRecord& object = doc.ObjectTable[static_cast<std::size_t>(r)];
    ToolSession session(windows.tool_waiter(), windows.tool_limits());
    const SvgImport imported =
        read_or_refuse([&] { return import_svg(name, object, read_request(doc, windows, &session)); },
                       [](const std::string& why) { return SvgImport{Status::failure(why)}; });
    if (!imported.status) {
        give_back(doc, r);
        // The user who stopped the converter knows why there is no picture.
        if (session.cancelled()) {
            return;
        }
        const std::string& why = imported.status.message;
        windows.show_error(why.empty() ? error_requester_text({"I can't load the SVG file !", name})
                                       : error_requester_text({"I can't load the SVG file !", name, why}));
        return;
    }
    set_text(object.type_word, "SVG");
    windows.take_panel_attributes();
    set_loaded_defaults(doc, object);
    object.x = object.y = 10.0f;
    // The drawing at its own size, whatever the size of its picture.
    object.extent_x = static_cast<float>(imported.width);
    object.extent_y = static_cast<float>(imported.height);
    object.fill_kind = 4;
    object.line_width = 0;
    select_new_object(doc, windows, r);
}

void load_word_file(Document& doc, EditorState& ed, FileDoorWindows& windows, const std::string& name, int)
{
    if (windows.tool_available(ExternalTool::Antiword)) {
        windows.set_progress(0);
        ToolSession session(windows.tool_waiter(), windows.tool_limits());
        open_word_document(doc, ed, windows, name, read_request(doc, windows, &session));
        windows.set_progress(0);
    } else {
        windows.show_error(MissingAntiwordText);
    }
    show_page(windows.page_view(), 0);
    doc.PlainTextLines = false;
    ed.PendingPlacement = false;
}

}  // namespace

void open_word_document(Document& doc, EditorState& ed, FileDoorWindows& windows, const std::string& path,
                        const ReadRequest& request)
{
    // The Word import shows a busy pointer of its own, requesters included.
    const BusyPointer busy(windows);
    ImportResult result = read_or_refuse([&] { return import_doc(path, request); },
                                         [&](const std::string& why) { return refused_for(path, why); });
    if (!result.status) {
        if (!stopped_by_user(request)) {
            windows.show_error(result.status.message);
        }
        return;
    }
    take_records(doc, windows, result);
    doc.ObjectCount = result.count;
    doc.DocPageCount = result.doc_page_count.value_or(doc.DocPageCount);
    doc.SelectedObject = result.selected;
    ed.GrabbedBlockGroup = 0;
    if (!result.notice.empty()) {
        windows.show_error(result.notice);
    }
}

void open_draw_document(Document& doc, FileDoorWindows& windows, const std::string& path, const ReadRequest& request)
{
    ImportResult result = read_or_refuse([&] { return import_odg(path, request); },
                                         [&](const std::string& why) { return refused_for(path, why); });
    if (!result.status && stopped_by_user(request)) {
        return;
    }
    commit_draw_document(doc, windows, result);
}

void commit_draw_document(Document& doc, FileDoorWindows& windows, ImportResult& result)
{
    if (!result.status) {
        windows.show_error(result.status.message);
        return;
    }
    if (result.meta) {
        const MetaTexts& meta = *result.meta;
        windows.set_meta_data(meta.creation_date, meta.title, meta.subject, meta.description, meta.editing_cycles);
    }
    take_records(doc, windows, result);
    doc.ObjectCount = result.count;
    doc.SelectedObject = result.selected;
    doc.PictureCount = result.picture_count.value_or(doc.PictureCount);
    if (result.page_size) {
        apply_page_size_text(windows, *result.page_size);
    }
    if (!result.notice.empty()) {
        // The notice speaks of the new drawing: it is on the page before the notice comes.
        show_page(windows.page_view(), 0);
        windows.show_notice(result.notice);
    }
}

namespace {

void load_draw_file(Document& doc, EditorState& ed, FileDoorWindows& windows, const std::string& name, int)
{
    if (windows.tool_available(ExternalTool::Unpacker)) {
        windows.set_progress(0);
        ToolSession session(windows.tool_waiter(), windows.tool_limits());
        open_draw_document(doc, windows, name, read_request(doc, windows, &session));
        windows.set_progress(0);
        doc.PlainTextLines = false;
        ed.PendingPlacement = false;
    } else {
        windows.show_error(MissingUnpackerText);
    }
    show_page(windows.page_view(), 0);
}

struct FileKind {
    const char* extension;
    void (*load)(Document& doc, EditorState& ed, FileDoorWindows& windows, const std::string& name, int index);
};

// Tested at the end of the name, regardless of case. The pictures are the kinds the picture
// requester offers, by each of their usual extensions.
constexpr std::array<FileKind, 16> FileKinds = {{
    {".jpg", load_picture_file},
    {".jpeg", load_picture_file},
    {".png", load_picture_file},
    {".iff", load_picture_file},
    {".bmp", load_picture_file},
    {".tif", load_picture_file},
    {".tiff", load_picture_file},
    {".gif", load_picture_file},
    {".txt", load_text_file},
    {".readme", load_text_file},
    {".tvo", load_project_file},
    {".svg", load_svg_file},
    {".doc", load_word_file},
    {".odg", load_draw_file},
    // Drawing and presentation templates: their pages are drawings of the same form.
    {".otg", load_draw_file},
    {".otp", load_draw_file},
}};

void refuse_unknown_kind(FileDoorWindows& windows, const std::string& name)
{
    std::string extensions;
    for (const FileKind& kind : FileKinds) {
        extensions += (extensions.empty() ? "" : " ") + std::string(kind.extension);
    }
    windows.show_error(error_requester_text(
        {"I can't load this file !", name, "Files are loaded by the end of their name:", extensions}));
}

}  // namespace

bool save_project(Document& doc, FileDoorWindows& windows, const std::string& name)
{
    const BusyPointer busy(windows);
    SaveRequest request;
    request.name = name;
    request.page = {windows.page_width_text(), windows.page_height_text()};
    request.archiver = windows.tool_path(ExternalTool::Lha);
    request.progress = [&windows](int percent) { windows.set_progress(percent); };
    ToolSession session(windows.tool_waiter(), windows.tool_limits());
    request.session = &session;
    const Status saved = save_project(doc, request);
    if (!saved && !session.cancelled()) {
        windows.show_error(saved.message);
    }
    return saved.ok;
}

bool load_project(Document& doc, FileDoorWindows& windows, const std::string& name)
{
    return open_project(doc, windows, name,
                        [&name](const ReadRequest& request) { return read_project(name, request); });
}

void load_unpacked_project_file(Document& doc, EditorState& ed, FileDoorWindows& windows, StagingFolder& staging,
                                const std::string& name)
{
    open_project_file(doc, ed, windows, name,
                      [&](const ReadRequest& request) { return read_unpacked_project(staging, name, request); });
}

void load_file(Document& doc, EditorState& ed, FileDoorWindows& windows, const std::string& name, int index)
{
    const BusyPointer busy(windows);
    const auto* const kind = std::find_if(FileKinds.begin(), FileKinds.end(),
                                          [&](const FileKind& k) { return has_extension(name, k.extension); });
    if (kind == FileKinds.end()) {
        refuse_unknown_kind(windows, name);
    } else if (const Status file = check_regular_file(name); !file) {
        // A pipe or a device under a file's name would have a reader wait, or read, for good.
        windows.show_error(error_requester_text({"I can't load this file !", file.message}));
    } else {
        kind->load(doc, ed, windows, name, index);
    }
}

int app_message_hook(Document& doc, EditorState& ed, FileDoorWindows& windows, const std::vector<std::string>& paths)
{
    for (std::size_t i = 0; i < paths.size(); ++i) {
        load_file(doc, ed, windows, paths[i], static_cast<int>(i));
    }
    return 0;
}

}  // namespace tivaro
