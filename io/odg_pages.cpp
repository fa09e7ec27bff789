/*
 * Builds the records that lie under each page's own objects in an ODF drawing or presentation: a
 * background rectangle, hatch lines, the master page's objects and its field-showing objects.
 * read_odg_master_pages must first run on the styles entries, and read_odg_page_uses on the
 * content entries. Both fill odg.pages, after which add_odg_page_underlay is called once per page.
 * Master elements are read through read_apart, which borrows the import's element list, object
 * table and field list and then restores them, so the page being read is left undisturbed. Objects
 * that show no field are read once per master and cached. Field objects and placeholders are read
 * again for each page, so their values follow it.
 */
#include "io/odg_pages.h"

#include <algorithm>
#include <string_view>

#include "core/document.h"
#include "core/text_field.h"
#include "core/type_words.h"
#include "io/odg_elements.h"
#include "io/odg_hatches.h"
#include "io/odg_state.h"
#include "io/odg_styles.h"
#include "io/odg_text.h"

namespace tivaro {
namespace {

// Takes the paper size and the four margins from one style:page-layout-properties element, each
// length through odg_length.
OdgPageLayout read_layout(std::string_view properties)
{
    OdgPageLayout layout;
    layout.width = odg_length(xml_attribute(properties, "fo:page-width"));
    layout.height = odg_length(xml_attribute(properties, "fo:page-height"));
    layout.margin_left = odg_length(xml_attribute(properties, "fo:margin-left"));
    layout.margin_top = odg_length(xml_attribute(properties, "fo:margin-top"));
    layout.margin_right = odg_length(xml_attribute(properties, "fo:margin-right"));
    layout.margin_bottom = odg_length(xml_attribute(properties, "fo:margin-bottom"));
    return layout;
}

// Objects of a presentation's master page that stand for the slides' titles, outlines, headers,
// footers, dates and numbers: LibreOffice shows them only where a slide fills them in.
bool is_presentation_placeholder(std::string_view element)
{
    // The class attribute is searched only up to the start tag's end, so text that follows the tag
    // in the same entry cannot match.
    return xml_tag_name(element).substr(0, 5) == "draw:" &&
           contains(element.substr(0, xml_tag_end(element)), "presentation:class=");
}

// Element names whose content is never drawn on the page: the notes of a page, form controls.
bool opens_hidden_content(std::string_view name)
{
    return name == "presentation:notes" || name == "office:forms";
}

// What a presentation master's placeholder of this class is shown by: the page style's property
// that shows it; empty for the placeholders LibreOffice shows only where a slide fills them in.
std::string_view placeholder_display_key(std::string_view element)
{
    static constexpr struct {
        std::string_view kind;
        std::string_view key;
    } Shown[] = {
        {"footer", "presentation:display-footer"},
        {"date-time", "presentation:display-date-time"},
        {"page-number", "presentation:display-page-number"},
    };
    // Only the start tag is searched. A title, outline, header or any other class gives an empty
    // key, and master_elements then drops that placeholder.
    const std::string kind = xml_attribute(element.substr(0, xml_tag_end(element)), "presentation:class");
    for (const auto& shown : Shown) {
        if (kind == shown.kind) {
            return shown.key;
        }
    }
    return {};
}

// The master's drawing elements without its notes page; its placeholders apart, those that
// pages show (footer, date, number) kept with what shows them.
std::vector<std::string> master_elements(const std::vector<std::string>& entries, std::size_t& k,
                                         std::vector<OdgPlaceholder>& placeholders)
{
    std::vector<std::string> elements;
    int hidden = 0;
    int placeholder = 0;
    OdgPlaceholder* kept = nullptr;
    // Stops with k on the "/style:master-page" entry, or at entries.size(), so the caller's own
    // ++k steps past it.
    for (; k < entries.size(); ++k) {
        const std::string& element = entries[k];
        const std::string_view name = xml_tag_name(element);
        if (name == "/style:master-page") {
            break;
        }
        // hidden and placeholder are depths. Each is set to 1 by a non-empty opening element,
        // rises with each nested non-empty start tag and falls with each end tag. The end tag that
        // brings it back to 0 still lands here. Example: frame, text-box, p, /p, /text-box, /frame
        // gives 1, 2, 3, 2, 1, 0.
        if (hidden > 0 || placeholder > 0) {
            // Inside a part that is left out or kept apart: only its end counts.
            int& depth = hidden > 0 ? hidden : placeholder;
            if (name.substr(0, 1) == "/") {
                --depth;
            } else if (!xml_empty_element(element)) {
                ++depth;
            }
            // A kept placeholder collects every entry, its closing tag included; hidden content
            // and dropped placeholders are only counted.
            if (kept != nullptr && &depth == &placeholder) {
                kept->elements.push_back(element);
            }
            continue;
        }
        if (opens_hidden_content(name) || is_presentation_placeholder(element)) {
            // kept points into placeholders. It stays valid because nothing is pushed onto
            // placeholders while a placeholder's depth is above 0.
            kept = nullptr;
            const std::string_view key =
                opens_hidden_content(name) ? std::string_view() : placeholder_display_key(element);
            if (!key.empty()) {
                placeholders.push_back({std::string(key), {element}});
                kept = &placeholders.back();
            }
            // An empty element is wholly handled by this one entry, so no depth is opened.
            if (!xml_empty_element(element)) {
                (opens_hidden_content(name) ? hidden : placeholder) = 1;
            }
            continue;
        }
        elements.push_back(element);
    }
    return elements;
}

// The records that elements make when read as objects of page page_number, and which of them show
// a field. The element readers work on the import's elements and records: these are swapped in
// for the time they are read.
struct ReadRecords {
    std::vector<ObjectRecord> records;
    std::vector<bool> shows_field;
};

ReadRecords read_apart(OdgImport& odg, std::vector<std::string> elements, int page_number)
{
    // The import is handed a fresh element list, object table and field list. The caller's ones
    // wait in locals and are swapped back at the end, so the outer reading resumes where it was.
    std::swap(odg.XmlElements, elements);
    ImportRecords table;
    std::swap(odg.ObjectTable, table);
    std::vector<int> fields;
    std::swap(odg.FieldRecords, fields);
    const int count = odg.XmlElementCount;
    const int index = odg.ImportObjectIndex;
    const int page = odg.ImportPage;
    const int elsewhere = odg.RecordsElsewhere;
    const int ahead = odg.ElementsAhead;
    // RecordsElsewhere grows by the outer table's record count, while the fresh table restarts
    // from index 0.
    odg.RecordsElsewhere = elsewhere + index;
    odg.XmlElementCount = static_cast<int>(odg.XmlElements.size());
    odg.ImportObjectIndex = 0;
    odg.ImportPage = page_number;
    for (int i = 0; i < odg.XmlElementCount; ++i) {
        read_odg_element(odg, i);
    }
    ReadRecords read;
    // The table is filled from index 1, so shows_field[r - 1] tells whether record r was listed in
    // FieldRecords.
    for (int r = 1; r <= odg.ImportObjectIndex; ++r) {
        read.records.push_back(std::move(odg.ObjectTable[r]));
        read.shows_field.push_back(std::find(odg.FieldRecords.begin(), odg.FieldRecords.end(), r) !=
                                   odg.FieldRecords.end());
    }
    std::swap(odg.XmlElements, elements);
    std::swap(odg.ObjectTable, table);
    std::swap(odg.FieldRecords, fields);
    // Every saved counter, ElementsAhead included, goes back to its value before the read.
    odg.XmlElementCount = count;
    odg.ImportObjectIndex = index;
    odg.ImportPage = page;
    odg.RecordsElsewhere = elsewhere;
    odg.ElementsAhead = ahead;
    return read;
}

// The objects of a master page that show no field, read once as objects of no page.
const std::vector<ObjectRecord>& master_records(OdgImport& odg, std::string_view name)
{
    const auto known = odg.pages.master_records.find(name);
    if (known != odg.pages.master_records.end()) {
        return known->second;
    }
    // The cache entry is made before reading. A missing master, or one without elements, is
    // therefore cached as empty and gets no master_fields entry, and operator[] later reads that
    // as false.
    std::vector<ObjectRecord>& records = odg.pages.master_records[std::string(name)];
    const auto master = odg.pages.masters.find(name);
    if (master == odg.pages.masters.end() || master->second.elements.empty()) {
        return records;
    }
    // Field records are dropped here and only noted in master_fields. master_field_records reads
    // them again for each page.
    ReadRecords read = read_apart(odg, master->second.elements, 1);
    bool fields = false;
    for (std::size_t r = 0; r < read.records.size(); ++r) {
        if (read.shows_field[r]) {
            fields = true;
        } else {
            records.push_back(std::move(read.records[r]));
        }
    }
    odg.pages.master_fields[std::string(name)] = fields;
    return records;
}

// The objects of a master page that show fields, with their values on page page_number: those
// of its own objects, and the placeholders that the page's style shows.
std::vector<ObjectRecord> master_field_records(OdgImport& odg, const OdgMasterPage& master, std::string_view name,
                                               const OdgPageUse& use, int page_number)
{
    std::vector<ObjectRecord> records;
    // Called first, so that master_fields holds this master's entry before it is tested.
    master_records(odg, name);
    if (odg.pages.master_fields[std::string(name)]) {
        ReadRecords read = read_apart(odg, master.elements, page_number);
        for (std::size_t r = 0; r < read.records.size(); ++r) {
            if (read.shows_field[r]) {
                records.push_back(std::move(read.records[r]));
            }
        }
    }
    // A placeholder is read only when the page style's display property is exactly "true"; a
    // missing or any other value leaves it out.
    for (const OdgPlaceholder& placeholder : master.placeholders) {
        if (odg_style_property(odg, "drawing-page", use.page_style, placeholder.display_key) != "true") {
            continue;
        }
        ReadRecords read = read_apart(odg, placeholder.elements, page_number);
        for (ObjectRecord& record : read.records) {
            // A placeholder without a value to show (no footer text) draws nothing.
            if (record.text_content[0] != '\0') {
                records.push_back(std::move(record));
            }
        }
    }
    return records;
}

const OdgPageLayout* layout_of(const OdgImport& odg, const OdgMasterPage* master)
{
    // A null master, or a master whose layout is unknown, falls back to last_layout; the result is
    // null only when that is unknown too.
    const std::string& name = master != nullptr ? master->layout : odg.pages.last_layout;
    const auto found = odg.pages.layouts.find(name);
    if (found != odg.pages.layouts.end()) {
        return &found->second;
    }
    const auto last = odg.pages.layouts.find(odg.pages.last_layout);
    return last != odg.pages.layouts.end() ? &last->second : nullptr;
}

// The page-sized rectangle of a page style's fill; false when the style draws none.
bool background_record(OdgImport& odg, std::string_view page_style, const OdgPageLayout& layout, ObjectRecord& record)
{
    // The record starts as a plain rectangle with default fields. apply_odg_page_fill then sets
    // the fill and reports whether there is one.
    clear_record(record);
    set_text(record.type_word, type_words::Rectangle);
    set_text(record.unit, "cm");
    set_text(record.line_picture, "-");
    set_text(record.fill_picture, "-");
    set_text(record.path, "-");
    set_text(record.font_name, "Arial");
    record.scale = 1.0f;
    record.text_alpha = 255;
    record.bullet_style = 4;
    record.fill_repeat = 1;
    if (!apply_odg_page_fill(odg, record, page_style)) {
        return false;
    }
    // "border": the page inside its margins; "full" (and LibreOffice's default): all of it.
    const bool inside_margins = odg_style_property(odg, "drawing-page", page_style, "draw:background-size") == "border";
    // Example: a 595 by 842 page with margins of 20 and "border" gives x 20, y 20 and extents 555
    // by 802. Any other value gives 0, 0 and 595 by 842.
    record.x = inside_margins ? layout.margin_left : 0.0f;
    record.y = inside_margins ? layout.margin_top : 0.0f;
    record.extent_x = layout.width - (inside_margins ? layout.margin_left + layout.margin_right : 0.0f);
    record.extent_y = layout.height - (inside_margins ? layout.margin_top + layout.margin_bottom : 0.0f);
    record.width = record.extent_x;
    record.height = record.extent_y;
    record.line_width = 0;
    record.stroke_kind = 0;
    place_odg_fill_tiles(odg, record, "drawing-page", page_style, record.extent_x, record.extent_y);
    // Margins that meet or cross leave an extent of zero or less, which counts as no background.
    return record.extent_x > 0.0f && record.extent_y > 0.0f;
}

bool visible(const OdgImport& odg, std::string_view page_style, std::string_view key)
{
    // Any value other than "false" counts as shown.
    return odg_style_property(odg, "drawing-page", page_style, key) != "false";
}

// Whether the page draws a background of its own, over its master's.
bool own_background(OdgImport& odg, std::string_view page_style)
{
    ObjectRecord probe;
    OdgHatch hatch;
    bool over_colour = false;
    // Either a fill or a hatch counts as a background of its own. The probe record and hatch are
    // thrown away.
    return !page_style.empty() &&
           (apply_odg_page_fill(odg, probe, page_style) || odg_page_hatch(odg, page_style, hatch, over_colour));
}

}  // namespace

void read_odg_master_pages(OdgImport& odg, const std::vector<std::string>& entries)
{
    OdgPageSheet& pages = odg.pages;
    std::string layout_name;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const std::string& element = entries[k];
        const std::string_view name = xml_tag_name(element);
        if (name == "style:page-layout") {
            // A layout name waits here until its properties element follows. A later layout or
            // master of the same name replaces the earlier one.
            layout_name = xml_attribute(element, "style:name");
        } else if (name == "style:page-layout-properties") {
            pages.layouts[layout_name] = read_layout(element);
            pages.last_layout = layout_name;
        } else if (name == "style:master-page") {
            OdgMasterPage master;
            master.layout = xml_attribute(element, "style:page-layout-name");
            master.page_style = xml_attribute(element, "draw:style-name");
            const std::string master_name = xml_attribute(element, "style:name");
            if (!xml_empty_element(element)) {
                // ++k moves to the first child. master_elements leaves k on the master's end tag,
                // which this loop's ++k then passes.
                ++k;
                master.elements = master_elements(entries, k, master.placeholders);
            }
            pages.masters[master_name] = std::move(master);
        }
    }
}

void read_odg_page_uses(OdgImport& odg, const std::vector<std::string>& entries)
{
    OdgPageSheet& pages = odg.pages;
    for (const std::string& element : entries) {
        const std::string_view name = xml_tag_name(element);
        // Pages are kept in document order, so page number n is pages[n - 1].
        if (name == "draw:page") {
            pages.pages.push_back({xml_attribute(element, "draw:master-page-name"),
                                   xml_attribute(element, "draw:style-name"),
                                   xml_attribute(element, "presentation:use-footer-name"),
                                   xml_attribute(element, "presentation:use-date-time-name")});
        } else if (name == "presentation:footer-decl" || name == "presentation:date-time-decl") {
            // A date of the moment the page is shown has no text of its own here.
            const bool fixed =
                name == "presentation:footer-decl" || xml_attribute(element, "presentation:source") == "fixed";
            // Entries are cut at "<", so the text after the tag within this entry is the
            // declaration's content. An empty element or a non-fixed date stores an empty text,
            // and a repeated name overwrites the earlier one.
            const std::size_t end = xml_tag_end(element);
            const std::string text = fixed && end != std::string::npos && !xml_empty_element(element)
                                         ? decode_xml_entities(std::string_view(element).substr(end + 1))
                                         : std::string();
            (name == "presentation:footer-decl" ? pages.footers
                                                : pages.dates)[xml_attribute(element, "presentation:name")] = text;
        }
    }
    // Sharing holds only while every page has the first page's master, has no background of its
    // own, and keeps both the master's background and its objects visible.
    pages.shared = !pages.pages.empty();
    for (const OdgPageUse& use : pages.pages) {
        if (use.master != pages.pages.front().master || own_background(odg, use.page_style) ||
            !visible(odg, use.page_style, "presentation:background-visible") ||
            !visible(odg, use.page_style, "presentation:background-objects-visible")) {
            pages.shared = false;
        }
    }
}

const OdgPageLayout* odg_first_page_layout(const OdgImport& odg)
{
    // With no pages, the layout read last is used.
    if (odg.pages.pages.empty()) {
        return layout_of(odg, nullptr);
    }
    const auto master = odg.pages.masters.find(odg.pages.pages.front().master);
    return layout_of(odg, master != odg.pages.masters.end() ? &master->second : nullptr);
}

std::string odg_page_footer(const OdgImport& odg, int page_number)
{
    // A number outside 1 to pages.size(), or a declaration name not found, gives an empty text.
    if (page_number < 1 || page_number > static_cast<int>(odg.pages.pages.size())) {
        return {};
    }
    const auto found = odg.pages.footers.find(odg.pages.pages[static_cast<std::size_t>(page_number - 1)].footer);
    return found != odg.pages.footers.end() ? found->second : std::string();
}

std::string odg_page_date_time(const OdgImport& odg, int page_number)
{
    if (page_number < 1 || page_number > static_cast<int>(odg.pages.pages.size())) {
        return {};
    }
    const auto found = odg.pages.dates.find(odg.pages.pages[static_cast<std::size_t>(page_number - 1)].date_time);
    return found != odg.pages.dates.end() ? found->second : std::string();
}

void add_odg_page_underlay(OdgImport& odg, int page_number)
{
    const OdgPageSheet& pages = odg.pages;
    if (page_number < 1 || page_number > static_cast<int>(pages.pages.size())) {
        return;
    }
    const OdgPageUse use = pages.pages[static_cast<std::size_t>(page_number - 1)];
    const auto found = pages.masters.find(use.master);
    const OdgMasterPage* master = found != pages.masters.end() ? &found->second : nullptr;
    std::vector<ObjectRecord> underlay;
    // Shared objects are on every page from the first page on.
    const bool own_copies = !pages.shared || page_number == 1;
    const OdgPageLayout* layout = layout_of(odg, master);
    ObjectRecord background;
    // Background and hatch are added only where the page keeps its own copies, so in a shared
    // document later pages get only their field records.
    if (own_copies && layout != nullptr && visible(odg, use.page_style, "presentation:background-visible")) {
        // The page's own background, else its master's.
        std::string_view style = use.page_style;
        bool drawn = background_record(odg, style, *layout, background);
        // The master's fill is tried only when the page style has neither fill nor hatch. A page
        // with a hatch alone therefore shows no master fill under it.
        if (!drawn && master != nullptr && !own_background(odg, use.page_style)) {
            style = master->page_style;
            drawn = background_record(odg, style, *layout, background);
        }
        if (drawn) {
            underlay.push_back(background);
        }
        OdgHatch hatch;
        bool over_colour = false;
        // style holds the master's style when the master's fill was taken. Otherwise the master's
        // hatch is tried only when no fill was drawn.
        if (odg_page_hatch(odg, style, hatch, over_colour) ||
            (master != nullptr && !drawn && odg_page_hatch(odg, master->page_style, hatch, over_colour))) {
            // A record of the page's defaults, whatever its fill, for the lines to take after.
            ObjectRecord like;
            // like comes from an empty style, so the lines take the record defaults and not the
            // page's fill; its result is ignored.
            background_record(odg, {}, *layout, like);
            for (ObjectRecord& lines : odg_hatch_records(hatch, layout->width, layout->height, like)) {
                underlay.push_back(std::move(lines));
            }
            // The negated comparison also notes a distance that compares false, such as NaN.
            if (!(hatch.distance >= LeastHatchDistance)) {
                odg.ImportNotes.hatch_left_out = true;
            }
        }
    }
    if (master != nullptr && visible(odg, use.page_style, "presentation:background-objects-visible")) {
        if (own_copies) {
            const std::vector<ObjectRecord>& records = master_records(odg, use.master);
            underlay.insert(underlay.end(), records.begin(), records.end());
        }
    }
    // What shows a field is this page's alone, shared or not.
    const std::vector<ObjectRecord> fields =
        master != nullptr && visible(odg, use.page_style, "presentation:background-objects-visible")
            ? master_field_records(odg, *master, use.master, use, page_number)
            : std::vector<ObjectRecord>();
    // shared_count marks where the field records begin; only the entries before it can be marked
    // all_pages.
    const std::size_t shared_count = underlay.size();
    underlay.insert(underlay.end(), fields.begin(), fields.end());
    for (std::size_t k = 0; k < underlay.size(); ++k) {
        // The table fills from index 1 up to MaxObjects. The first page that runs out is noted,
        // and the rest of this page's underlay is dropped.
        if (odg.ImportObjectIndex >= MaxObjects) {
            odg.ImportNotes.too_many_objects = true;
            if (odg.ImportNotes.underlay_left_out == 0) {
                odg.ImportNotes.underlay_left_out = page_number;
            }
            return;
        }
        ObjectRecord& record = underlay[k];
        record.page = page_number;
        // In a shared document only page 1's background and master records get 1. Field records,
        // and every record of an unshared document, get 0.
        record.all_pages = pages.shared && k < shared_count ? 1 : 0;
        // Records enter the table as background, hatch lines, master objects, then fields.
        odg.ObjectTable[++odg.ImportObjectIndex] = std::move(record);
    }
}

}  // namespace tivaro
