/*
 * Imports an OpenOffice Draw document into object records. import_odg checks that the file looks
 * like a ZIP archive, runs the external unpacker into a staging folder and has read_odg_members
 * load meta.xml, styles.xml and content.xml from it, then commits the folder. import_odg_members
 * then fills one OdgImport in a fixed order: meta first, then the common styles, master pages and
 * gradients, then the content's automatic styles and elements, so that content is read with the
 * styles already known. Finally it moves the records out with their count, the first page's size
 * and a notice of whatever was left out.
 */
#include "io/odg_import.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "core/charset.h"
#include "core/document.h"
#include "core/type_words.h"
#include "core/value_ranges.h"
#include "io/odg_elements.h"
#include "io/odg_pages.h"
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
    // path_inside yields nothing for a name that does not resolve inside the folder, and the
    // member then counts as absent.
    const auto file = path_inside(folder, name);
    if (!file) {
        return false;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        return false;
    }
    // The whole member is read in binary. Only a stream error counts as failure, so an empty
    // member is read as empty text and returns true.
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Maps each tag word to the MetaTexts member it fills, so read_meta sets every field through one
// loop and a new field needs only a row here.
constexpr struct {
    std::string_view key;
    std::string MetaTexts::*field;
} MetaKeys[] = {
    {"meta:creation-date", &MetaTexts::creation_date},
    {"dc:title", &MetaTexts::title},
    {"dc:subject", &MetaTexts::subject},
    {"dc:description", &MetaTexts::description},
    {"meta:editing-cycles", &MetaTexts::editing_cycles},
};

// An element's text after its tag, when it has one. What follows a closing tag is the space
// between elements.
void set_meta_field(std::string& entry, std::string& field)
{
    // The entry is the text after a '<'. Cutting it at '>' gives the tag, then the element's text.
    // For "dc:title>Plan" the field gets "Plan", decoded; for "/dc:title>\n  " the leading '/'
    // keeps the whitespace out.
    std::vector<std::string> pieces = cut_text(entry, '>');
    if (pieces.empty()) {
        return;
    }
    // The entry is cut down to its tag, so any further key tested against it in read_meta matches
    // on the tag alone.
    entry = pieces.front();
    if (pieces.size() >= 2 && entry.front() != '/') {
        field = decode_xml_entities(pieces[1]);
    }
}

MetaTexts read_meta(const std::string& text)
{
    MetaTexts meta;
    // Keys are matched as substrings of each entry. When a key occurs more than once, the last
    // element wins.
    for (std::string& entry : cut_text(text, '<')) {
        for (const auto& key : MetaKeys) {
            if (contains(entry, key.key)) {
                set_meta_field(entry, meta.*key.field);
            }
        }
    }
    return meta;
}

bool starts_tag(std::string_view element, std::string_view tag)
{
    // The tag must be followed by white space, so an element with no attributes or a longer tag
    // name that shares the prefix does not match.
    return element.substr(0, tag.size()) == tag && element.size() > tag.size() &&
           (element[tag.size()] == ' ' || element[tag.size()] == '\t' || element[tag.size()] == '\n' ||
            element[tag.size()] == '\r');
}

GradientRecord read_gradient(std::string_view element)
{
    GradientRecord gradient;
    Rgb start = {};
    Rgb end = {};
    // Cutting at quotes makes the pieces alternate between attribute names and values. For
    // `draw:gradient draw:name="G" draw:angle="300"` they are `draw:gradient draw:name=`, `G`, `
    // draw:angle=`, `300` and the tag's end, and each name piece is paired with the value after
    // it.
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
            // Intensities are percentages held to 0..100, whatever the attribute says.
            gradient.start_intensity = clamped_int(parse_number(value), 0, 100);
        }
        if (contains(key, "draw:end-intensity=")) {
            gradient.end_intensity = clamped_int(parse_number(value), 0, 100);
        }
        if (contains(key, "draw:angle=")) {
            gradient.angle_tenths = odg_angle_tenths(value);
        }
    }
    // A radial gradient (and those drawn as one) runs from its end colour in the middle to its
    // start colour outside.
    const GradientKind* kind = gradient_kind(gradient.style);
    // An unknown style has no kind and keeps its start and end colours in order.
    const bool centred = kind != nullptr && kind->centred;
    gradient.rgb1 = centred ? end : start;
    gradient.rgb2 = centred ? start : end;
    return gradient;
}

// The gradients into GradientTable; the styles, page layouts and master pages.
void read_styles(OdgImport& odg, const std::string& text)
{
    // Cleared so that reading the styles again does not add the same gradients twice.
    odg.GradientTable.clear();
    const std::vector<std::string> entries = cut_text(text, '<');
    read_odg_styles(odg, entries, StyleOrigin::Common);
    read_odg_master_pages(odg, entries);
    for (const std::string& entry : entries) {
        if (starts_tag(entry, "draw:gradient")) {
            odg.GradientTable.push_back(read_gradient(entry));
        }
    }
}

// The page size in whole points, as the paper buttons write it into the "Size" window; none
// when the layout states none, or none a page can have.
std::optional<PageSizeText> page_size_text(const OdgPageLayout* layout)
{
    if (layout == nullptr) {
        return std::nullopt;
    }
    // Rounded before the range check. For 841.89 x 595.28 the text is "842" and "595". A NaN fails
    // the negated test and gives none.
    const float width = std::round(layout->width);
    const float height = std::round(layout->height);
    if (!(width >= 1.0f && height >= 1.0f && width < 1e6f && height < 1e6f)) {
        return std::nullopt;
    }
    return PageSizeText{std::to_string(static_cast<int>(width)), std::to_string(static_cast<int>(height))};
}

void read_content(OdgImport& odg, const std::string& text)
{
    // The elements are kept in odg so that read_odg_element can work from their index.
    odg.XmlElements = cut_text(text, '<');
    odg.XmlElementCount = static_cast<int>(odg.XmlElements.size());
    read_odg_styles(odg, odg.XmlElements, StyleOrigin::Automatic);
    read_odg_page_uses(odg, odg.XmlElements);
    // Progress per element. For 400 elements each step is 0.25, so the last call reports just
    // under 100.
    const float step = odg.XmlElementCount > 0 ? 100.0f / static_cast<float>(odg.XmlElementCount) : 0.0f;
    // The notes of a presentation's pages and their form controls are not drawn on the page.
    int hidden = 0;
    // Counts the drawing elements not yet read. It is decreased before each one is read, so while
    // element i is read it holds how many follow it.
    odg.ElementsAhead =
        static_cast<int>(std::count_if(odg.XmlElements.begin(), odg.XmlElements.end(),
                                       [](const std::string& element) { return is_odg_drawing_element(element); }));
    for (int i = 0; i < odg.XmlElementCount; ++i) {
        if (is_odg_drawing_element(odg.XmlElements[i])) {
            --odg.ElementsAhead;
        }
        const std::string_view name = xml_tag_name(odg.XmlElements[i]);
        // hidden counts the open elements inside notes or forms: opening tags that are not empty
        // add one and closing tags take one. For
        // <presentation:notes><draw:frame></draw:frame></presentation:notes> it runs 1, 2, 1, 0,
        // so the closing notes tag is skipped too. An empty <office:forms/> never raises it.
        if (hidden > 0 || name == "presentation:notes" || name == "office:forms") {
            if (name.substr(0, 1) == "/") {
                --hidden;
            } else if (!xml_empty_element(odg.XmlElements[i])) {
                ++hidden;
            }
        } else {
            if (name == "draw:page") {
                // The page's underlay is added before the page element itself is read.
                add_odg_page_underlay(odg, odg.ImportPage);
            }
            read_odg_element(odg, i);
        }
        odg.progress(static_cast<int>(step * static_cast<float>(i)));
    }
    // The index reached after the last element is the number of records made.
    odg.ObjectCount = odg.ImportObjectIndex;
}

// What the import had to leave out, as one requester text; empty when nothing was.
std::string notes_text(const OdgImportNotes& notes)
{
    std::string lines;
    // The underlay note already covers the objects cut off after it, so the general note about too
    // many objects is given only without it.
    if (notes.underlay_left_out > 0) {
        lines += "\nThe document holds more than 999 objects with the\nbackgrounds and master page objects "
                 "of its pages;\nthose of page " +
                 std::to_string(notes.underlay_left_out) + " and the objects after them were left out.";
    } else if (notes.too_many_objects) {
        lines += "\nThe document holds more than 999 objects;\nthe objects after them were left out.";
    }
    if (notes.text_cut) {
        lines += "\nSome texts were longer than an object holds\nand have been cut.";
    }
    if (notes.points_cut) {
        lines += "\nSome point lists were longer than an object holds\nand have been cut.";
    }
    if (notes.points_thinned) {
        lines += "\nSome outlines had more points than an object holds\nand have been simplified.";
    }
    if (notes.shapes_as_boxes) {
        lines += "\nSome shapes of unknown outline are drawn as their boxes.";
    }
    if (notes.shape_holes_filled) {
        lines += "\nSome shapes' holes are drawn filled, with their outlines.";
    }
    if (notes.picture_refused) {
        lines += "\nPictures outside the document were not loaded.";
    }
    if (notes.pictures_unread == 1) {
        lines += "\nA picture of the document cannot be read:\n" + notes.picture_unread_why;
    } else if (notes.pictures_unread > 1) {
        lines += "\n" + std::to_string(notes.pictures_unread) +
                 " pictures of the document cannot be read; the first:\n" + notes.picture_unread_why;
    }
    if (notes.hatch_left_out) {
        lines += "\nHatches whose lines lie less than half a point apart\nwere left out.";
    }
    if (notes.text_size_cut) {
        lines += "\nSome texts were " + std::to_string(MaxFontSize) + " points or larger\nand have been set at " +
                 std::to_string(MaxFontSize) + " points, larger than any page.";
    }
    if (notes.gradients_nearest) {
        lines += "\nAxial, ellipsoid, square and rectangular gradients\nwere drawn as linear or radial ones.";
    }
    if (notes.characters_replaced) {
        lines += "\n";
        lines += ReplacedCharactersNotice;
    }
    // The document was read: this is information, not an error.
    return lines.empty() ? std::string() : "The drawing has been imported.\n" + lines;
}

}  // namespace

// Meta data and styles are optional, but a missing content.xml gives NoContent. The office check
// is only a search of the content for the root element's name.
OdgMembersRead read_odg_members(const fs::path& folder, OdgMembers& members)
{
    members.folder = folder;
    // A document without meta data or styles is read all the same: they are not needed.
    members.has_meta = read_member(folder, "meta.xml", members.meta);
    members.has_styles = read_member(folder, "styles.xml", members.styles);
    if (!read_member(folder, "content.xml", members.content)) {
        return OdgMembersRead::NoContent;
    }
    return contains(members.content, "office:document-content") ? OdgMembersRead::Read : OdgMembersRead::NotOffice;
}

ImportResult import_odg_members(OdgImport& odg, const OdgMembers& members)
{
    odg.OdgFolder = members.folder;
    ImportResult result;
    // A missing meta member is read as empty text, which leaves every meta field at its default.
    result.meta = read_meta(members.has_meta ? members.meta : std::string());
    if (members.has_styles) {
        read_styles(odg, members.styles);
    }
    read_content(odg, members.content);
    // A size read larger than a text takes was cut to the largest.
    for (int i = 1; i <= odg.ObjectCount; ++i) {
        const ObjectRecord& record = odg.ObjectTable[i];
        // Only records with text count, since only a text's size could have been cut.
        if (record.font_size >= MaxFontSize && record.text_content[0] != '\0') {
            odg.ImportNotes.text_size_cut = true;
        }
    }
    // The table is reset after the move so that odg is not left holding a moved-from table.
    result.records = std::move(odg.ObjectTable);
    odg.ObjectTable = ImportRecords();
    result.count = odg.ObjectCount;
    result.selected = 0;
    result.picture_count = odg.PictureCount;
    result.page_size = page_size_text(odg_first_page_layout(odg));
    result.notice = notes_text(odg.ImportNotes);
    return result;
}

namespace {

ImportResult refused_document(const std::string& document_path, std::string_view reason)
{
    return refused_import("Error !\n\nI can't load the ODG-File\n\"" + document_path + "\" !\n" + std::string(reason));
}

// Why the file cannot be a document before it is unpacked: it is missing, cannot be read, or is
// no ZIP archive (every OpenOffice document is one). Empty when it may be one.
std::string unreadable_document(const std::string& document_path)
{
    std::error_code error;
    // The error_code form does not throw. A path that cannot be examined reads as not existing.
    const fs::file_status status = fs::status(document_path, error);
    if (!fs::exists(status)) {
        return "It does not exist.";
    }
    if (fs::is_directory(status)) {
        return "It is a folder, not a file.";
    }
    std::ifstream in(document_path, std::ios::binary);
    if (!in) {
        // errno is read right after the failed open, before any other call can change it.
        return errno == EACCES ? "It cannot be read: permission denied."
                               : "It cannot be read: " + std::string(std::strerror(errno)) + ".";
    }
    char magic[4] = {};
    // An archive begins with "PK" and then either 3,4 or 5,6. A file shorter than four bytes fails
    // on the read count.
    in.read(magic, sizeof magic);
    // A local file header, or the end record of an archive without members.
    if (in.gcount() != 4 || magic[0] != 'P' || magic[1] != 'K' ||
        !((magic[2] == 3 && magic[3] == 4) || (magic[2] == 5 && magic[3] == 6))) {
        return "It is no ZIP archive, so no OpenOffice Draw document.";
    }
    return {};
}

}  // namespace

ImportResult import_odg(const std::string& document_path, const ReadRequest& request)
{
    const std::string& unpacker_path = request.tools[ExternalTool::Unpacker];
    const std::string unreadable = unreadable_document(document_path);
    if (!unreadable.empty()) {
        return refused_document(document_path, unreadable);
    }
    StagingFolder staging(WorkFolder::Office);
    // The members are read from the staging folder and the folder is committed only once they have
    // passed, so a refused document stops before the commit.
    if (!staging.valid()) {
        return refused_import("Error !\n\nI can't load ODG-Files !\n" + staging.error());
    }
    ProcessOptions quiet = options_in(request.session);
    quiet.output = ProcessOutput::null();
    quiet.errors = ProcessOutput::null();
    // A document that unpacks to gigabytes is refused, whatever the unpacker makes of it.
    quiet.watched_folder = staging.path().string();
    const ProcessResult unpacked = run_process(unpacker_arguments(unpacker_path, document_path, staging.path()), quiet);
    if (!unpacked.started) {
        return refused_import("Error !\n\nI can't load ODG-Files !\n\"" + unpacker_path + "\" is'nt installed.");
    }
    if (unpacked.limit != ProcessResult::Limit::None) {
        return refused_import("Error !\n\nI can't load the ODG-File\n\"" + document_path + "\" !\n" + unpacked.message);
    }
    // The unpacker's own verdict is not needed: what it left in the folder tells.
    OdgMembers members;
    // Each of the three results is handled, and only Read goes on.
    switch (read_odg_members(staging.path(), members)) {
    case OdgMembersRead::Read: break;
    case OdgMembersRead::NoContent:
        // Without content.xml, a failed unpacker points to a damaged archive; a successful one
        // means the archive is not a Draw document.
        return refused_document(document_path, unpacked.succeeded()
                                                   ? "It holds no \"content.xml\", so no OpenOffice Draw document."
                                                   : "It cannot be unpacked: the archive is damaged.");
    case OdgMembersRead::NotOffice:
        return refused_document(document_path, "Its \"content.xml\" is no OpenOffice document's.");
    }
    const Status committed = staging.commit();
    if (!committed) {
        return refused_import("Error !\n\nI can't load ODG-Files !\n" + committed.message);
    }
    // After the commit the members are taken from the work folder, and import_odg_members stores
    // that path in OdgFolder rather than the staging path.
    members.folder = work_folder_path(WorkFolder::Office);
    OdgImport odg(request);
    return import_odg_members(odg, members);
}

}  // namespace tivaro
