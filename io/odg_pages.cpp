#include "io/odg_pages.h"

#include <algorithm>

#include "core/document.h"
#include "core/text_field.h"
#include "core/type_words.h"
#include "io/odg_elements.h"
#include "io/odg_state.h"
#include "io/odg_styles.h"

namespace tivaro {
namespace {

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
    return xml_tag_name(element).substr(0, 5) == "draw:" &&
           contains(element.substr(0, xml_tag_end(element)), "presentation:class=");
}

// Element names whose content is never drawn on the page: the notes of a page, form controls.
bool opens_hidden_content(std::string_view name)
{
    return name == "presentation:notes" || name == "office:forms";
}

// The master's drawing elements without its placeholders and its notes page.
std::vector<std::string> master_elements(const std::vector<std::string>& entries, std::size_t& k)
{
    std::vector<std::string> elements;
    int hidden = 0;
    int placeholder = 0;
    for (; k < entries.size(); ++k) {
        const std::string& element = entries[k];
        const std::string_view name = xml_tag_name(element);
        if (name == "/style:master-page") {
            break;
        }
        if (hidden > 0 || placeholder > 0) {
            // Inside a part that is left out: only its end counts.
            int& depth = hidden > 0 ? hidden : placeholder;
            if (name.substr(0, 1) == "/") {
                --depth;
            } else if (!xml_empty_element(element)) {
                ++depth;
            }
            continue;
        }
        if (opens_hidden_content(name) || is_presentation_placeholder(element)) {
            if (!xml_empty_element(element)) {
                (opens_hidden_content(name) ? hidden : placeholder) = 1;
            }
            continue;
        }
        elements.push_back(element);
    }
    return elements;
}

// The objects of a master page, read once with the element readers as objects of no page.
const std::vector<ObjectRecord>& master_records(OdgImport& odg, std::string_view name)
{
    const auto known = odg.pages.master_records.find(name);
    if (known != odg.pages.master_records.end()) {
        return known->second;
    }
    std::vector<ObjectRecord>& records = odg.pages.master_records[std::string(name)];
    const auto master = odg.pages.masters.find(name);
    if (master == odg.pages.masters.end() || master->second.elements.empty()) {
        return records;
    }
    // The element readers work on the import's elements and records: the master's are swapped
    // in for the time it is read.
    std::vector<std::string> elements = master->second.elements;
    std::swap(odg.XmlElements, elements);
    ImportRecords table;
    std::swap(odg.ObjectTable, table);
    const int count = odg.XmlElementCount;
    const int index = odg.ImportObjectIndex;
    const int page = odg.ImportPage;
    odg.XmlElementCount = static_cast<int>(odg.XmlElements.size());
    odg.ImportObjectIndex = 0;
    for (int i = 0; i < odg.XmlElementCount; ++i) {
        read_odg_element(odg, i);
    }
    for (int r = 1; r <= odg.ImportObjectIndex; ++r) {
        records.push_back(std::move(odg.ObjectTable[r]));
    }
    std::swap(odg.XmlElements, elements);
    std::swap(odg.ObjectTable, table);
    odg.XmlElementCount = count;
    odg.ImportObjectIndex = index;
    odg.ImportPage = page;
    return records;
}

const OdgPageLayout* layout_of(const OdgImport& odg, const OdgMasterPage* master)
{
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
    record.x = inside_margins ? layout.margin_left : 0.0f;
    record.y = inside_margins ? layout.margin_top : 0.0f;
    record.extent_x = layout.width - (inside_margins ? layout.margin_left + layout.margin_right : 0.0f);
    record.extent_y = layout.height - (inside_margins ? layout.margin_top + layout.margin_bottom : 0.0f);
    record.width = record.extent_x;
    record.height = record.extent_y;
    record.line_width = 0;
    record.stroke_kind = 0;
    return record.extent_x > 0.0f && record.extent_y > 0.0f;
}

bool visible(const OdgImport& odg, std::string_view page_style, std::string_view key)
{
    return odg_style_property(odg, "drawing-page", page_style, key) != "false";
}

// Whether the page draws a background of its own, over its master's.
bool own_background(OdgImport& odg, std::string_view page_style)
{
    ObjectRecord probe;
    return !page_style.empty() && apply_odg_page_fill(odg, probe, page_style);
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
                ++k;
                master.elements = master_elements(entries, k);
            }
            pages.masters[master_name] = std::move(master);
        }
    }
}

void read_odg_page_uses(OdgImport& odg, const std::vector<std::string>& entries)
{
    OdgPageSheet& pages = odg.pages;
    for (const std::string& element : entries) {
        if (xml_tag_name(element) == "draw:page") {
            pages.pages.push_back(
                {xml_attribute(element, "draw:master-page-name"), xml_attribute(element, "draw:style-name")});
        }
    }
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
    if (odg.pages.pages.empty()) {
        return layout_of(odg, nullptr);
    }
    const auto master = odg.pages.masters.find(odg.pages.pages.front().master);
    return layout_of(odg, master != odg.pages.masters.end() ? &master->second : nullptr);
}

void add_odg_page_underlay(OdgImport& odg, int page_number)
{
    const OdgPageSheet& pages = odg.pages;
    if (page_number < 1 || page_number > static_cast<int>(pages.pages.size()) || (pages.shared && page_number > 1)) {
        return;
    }
    const OdgPageUse use = pages.pages[static_cast<std::size_t>(page_number - 1)];
    const auto found = pages.masters.find(use.master);
    const OdgMasterPage* master = found != pages.masters.end() ? &found->second : nullptr;
    std::vector<ObjectRecord> underlay;
    const OdgPageLayout* layout = layout_of(odg, master);
    ObjectRecord background;
    if (layout != nullptr && visible(odg, use.page_style, "presentation:background-visible")) {
        // The page's own background, else its master's.
        if (background_record(odg, use.page_style, *layout, background) ||
            (master != nullptr && background_record(odg, master->page_style, *layout, background))) {
            underlay.push_back(std::move(background));
        }
    }
    if (master != nullptr && visible(odg, use.page_style, "presentation:background-objects-visible")) {
        const std::vector<ObjectRecord>& records = master_records(odg, use.master);
        underlay.insert(underlay.end(), records.begin(), records.end());
    }
    for (ObjectRecord& record : underlay) {
        if (odg.ImportObjectIndex >= MaxObjects) {
            odg.ImportNotes.too_many_objects = true;
            if (odg.ImportNotes.underlay_left_out == 0) {
                odg.ImportNotes.underlay_left_out = page_number;
            }
            return;
        }
        record.page = page_number;
        record.all_pages = pages.shared ? 1 : 0;
        odg.ObjectTable[++odg.ImportObjectIndex] = std::move(record);
    }
}

}  // namespace tivaro
