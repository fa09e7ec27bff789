#include "io/odg_import.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "core/document.h"
#include "core/type_words.h"
#include "io/app_services.h"
#include "io/odg_elements.h"
#include "io/odg_state.h"
#include "io/odg_styles.h"
#include "io/odg_text.h"
#include "platform/sys/external_tool.h"
#include "platform/sys/process.h"
#include "platform/sys/work_folder.h"

namespace tivaro {
namespace {

namespace fs = std::filesystem;

// The whole member, or false when it cannot be opened inside the folder.
bool read_member(const fs::path& folder, const char* name, std::string& text)
{
    const auto file = path_inside(folder, name);
    if (!file) {
        return false;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The five texts of the "Meta" window, in the order of its gadgets.
struct MetaData {
    std::string fields[5];
};

constexpr struct {
    std::string_view key;
    int field;
} MetaKeys[] = {
    {"meta:creation-date", 0},
    {"dc:title", 1},
    {"dc:subject", 2},
    {"dc:description", 3},
    {"meta:editing-cycles", 4},
};

// An element's text after its tag, when it has one. What follows a closing tag is the space
// between elements.
void set_meta_field(std::string& entry, int field, MetaData& meta)
{
    std::vector<std::string> pieces = cut_text(entry, '>');
    if (pieces.empty()) {
        return;
    }
    entry = pieces.front();
    if (pieces.size() >= 2 && entry.front() != '/') {
        meta.fields[field] = decode_xml_entities(pieces[1]);
    }
}

void read_meta(const std::string& text)
{
    MetaData meta;
    for (std::string& entry : cut_text(text, '<')) {
        for (const auto& key : MetaKeys) {
            if (contains(entry, key.key)) {
                set_meta_field(entry, key.field, meta);
            }
        }
    }
    const auto& f = meta.fields;
    app_services().set_meta_data(f[0], f[1], f[2], f[3], f[4]);
}

bool starts_tag(std::string_view element, std::string_view tag)
{
    return element.substr(0, tag.size()) == tag && element.size() > tag.size() &&
        (element[tag.size()] == ' ' || element[tag.size()] == '\t' ||
         element[tag.size()] == '\n' || element[tag.size()] == '\r');
}

GradientRecord read_gradient(std::string_view element)
{
    GradientRecord gradient;
    Rgb start = {};
    Rgb end = {};
    const std::vector<std::string> pieces = cut_text(element, '"');
    for (std::size_t t = 0; t + 1 < pieces.size(); ++t) {
        const std::string_view key = pieces[t];
        const std::string& value = pieces[t + 1];
        if (contains(key, "draw:name=")) {
            gradient.name = value;
        }
        if (contains(key, "draw:style=")) {
            gradient.style = value;
        }
        if (contains(key, "draw:start-color=")) {
            parse_odg_colour(value, start);
        }
        if (contains(key, "draw:end-color=")) {
            parse_odg_colour(value, end);
        }
        if (contains(key, "draw:start-intensity=")) {
            gradient.start_intensity = clamped_int(parse_number(value), 0, 100);
        }
        if (contains(key, "draw:end-intensity=")) {
            gradient.end_intensity = clamped_int(parse_number(value), 0, 100);
        }
        if (contains(key, "draw:angle=")) {
            gradient.angle_tenths = odg_angle_tenths(value);
        }
    }
    // A radial gradient runs from its end colour in the middle to its start colour outside.
    const bool radial = contains(gradient.style, "radial");
    gradient.rgb1 = radial ? end : start;
    gradient.rgb2 = radial ? start : end;
    return gradient;
}

struct LayoutSize {
    std::string width;
    std::string height;
};

// The gradients into GradientTable; the page size of the last page layout that states one.
LayoutSize read_styles(const std::string& text)
{
    LayoutSize size;
    GradientTable.clear();
    const std::vector<std::string> entries = cut_text(text, '<');
    read_odg_styles(entries, StyleOrigin::Common);
    for (const std::string& entry : entries) {
        if (contains(entry, "style:page-layout-properties")) {
            const std::vector<std::string> pieces = cut_text(entry, '"');
            for (std::size_t t = 0; t + 1 < pieces.size(); ++t) {
                if (contains(pieces[t], "fo:page-width=")) {
                    size.width = pieces[t + 1];
                }
                if (contains(pieces[t], "fo:page-height=")) {
                    size.height = pieces[t + 1];
                }
            }
        }
        if (starts_tag(entry, "draw:gradient")) {
            GradientTable.push_back(read_gradient(entry));
        }
    }
    return size;
}

// The page size in whole points, as the paper buttons write it into the "Size" window.
void apply_page_size_text(const LayoutSize& size)
{
    if (size.width.empty() || size.height.empty()) {
        return;
    }
    const float width = std::round(odg_length(size.width));
    const float height = std::round(odg_length(size.height));
    if (!(width >= 1.0f && height >= 1.0f && width < 1e6f && height < 1e6f)) {
        return;
    }
    AppServices& app = app_services();
    app.set_page_size_text(std::to_string(static_cast<int>(width)),
                           std::to_string(static_cast<int>(height)));
    app.apply_page_size();
}

void read_content(const std::string& text)
{
    XmlElements = cut_text(text, '<');
    XmlElementCount = static_cast<int>(XmlElements.size());
    read_odg_styles(XmlElements, StyleOrigin::Automatic);
    const float step = XmlElementCount > 0 ? 100.0f / static_cast<float>(XmlElementCount) : 0.0f;
    for (int i = 0; i < XmlElementCount; ++i) {
        if (create_odg_object(i) == i) {
            parse_odg_shape_attributes(i);
        }
        // A custom shape is drawn in its box: the box is its size.
        if (ImportObjectIndex >= 1) {
            ObjectRecord& record = ObjectTable[ImportObjectIndex];
            if (has_type(record, type_words::CustomShape)) {
                record.width = record.extent_x;
                record.height = record.extent_y;
            }
        }
        app_services().set_progress(static_cast<int>(step * static_cast<float>(i)));
    }
    ObjectCount = ImportObjectIndex;
    SelectedObject = 0;
}

// What the import had to leave out, told once.
void report_notes()
{
    std::string lines;
    if (ImportNotes.too_many_objects) {
        lines += "\nThe document holds more than 999 objects;\nthe objects after them were left out.";
    }
    if (ImportNotes.text_cut) {
        lines += "\nSome texts were longer than an object holds\nand have been cut.";
    }
    if (ImportNotes.points_cut) {
        lines += "\nSome point lists were longer than an object holds\nand have been cut.";
    }
    if (ImportNotes.points_thinned) {
        lines += "\nSome outlines had more points than an object holds\nand have been simplified.";
    }
    if (ImportNotes.picture_refused) {
        lines += "\nPictures outside the document were not loaded.";
    }
    if (!lines.empty()) {
        app_services().show_error("Error !\n" + lines);
    }
}

}  // namespace

bool read_odg_members(const fs::path& folder, OdgMembers& members)
{
    members.folder = folder;
    members.has_meta = read_member(folder, "meta.xml", members.meta);
    if (!members.has_meta) {
        std::fputs("Kann die Datei \"meta.xml\" nicht finden !\n", stderr);
    }
    members.has_styles = read_member(folder, "styles.xml", members.styles);
    if (!members.has_styles) {
        std::fputs("Kann die Datei \"styles.xml\" nicht öffnen !\n", stderr);
    }
    return read_member(folder, "content.xml", members.content) &&
        contains(members.content, "office:document-content");
}

void apply_odg_members(const OdgMembers& members)
{
    ImportObjectIndex = 0;
    ImportPage = 1;
    PictureCount = 0;
    ImportNotes = {};
    OdgFolder = members.folder;
    clear_odg_styles();
    read_meta(members.has_meta ? members.meta : std::string());
    LayoutSize size;
    if (members.has_styles) {
        size = read_styles(members.styles);
    } else {
        GradientTable.clear();
    }
    read_content(members.content);
    apply_page_size_text(size);
    report_notes();
}

void import_odg(const std::string& document_path, const std::string& unpacker_path)
{
    AppServices& app = app_services();
    StagingFolder staging(WorkFolder::Office);
    if (!staging.valid()) {
        app.show_error("Error !\n\nI can't load ODG-Files !\n" + staging.error());
        return;
    }
    ProcessOptions quiet;
    quiet.output = ProcessOutput::null();
    quiet.errors = ProcessOutput::null();
    // A document that unpacks to gigabytes is refused, whatever the unpacker makes of it.
    quiet.watched_folder = staging.path().string();
    const ProcessResult unpacked =
        run_process(unpacker_arguments(unpacker_path, document_path, staging.path()), quiet);
    if (!unpacked.started) {
        app.show_error("Error !\n\nI can't load ODG-Files !\n\"" + unpacker_path +
                       "\" is'nt installed.");
        return;
    }
    if (unpacked.limit != ProcessResult::Limit::None) {
        app.show_error("Error !\n\nI can't load the ODG-File\n\"" + document_path + "\" !\n" + unpacked.message);
        return;
    }
    // The unpacker's own verdict is not needed: what it left in the folder tells.
    OdgMembers members;
    if (!read_odg_members(staging.path(), members)) {
        app.show_error("Error !\n\nI can't load the ODG-File\n\"" + document_path +
                       "\" !\nIt is no OpenOffice Draw document.");
        return;
    }
    const Status committed = staging.commit();
    if (!committed) {
        app.show_error("Error !\n\nI can't load ODG-Files !\n" + committed.message);
        return;
    }
    members.folder = work_folder_path(WorkFolder::Office);
    apply_odg_members(members);
}

}  // namespace tivaro
