#pragma once
// What lies beneath a page's own objects in an OpenOffice Draw document: the background of its
// page style or of its master page, and the objects of its master page (logos, bands, footers).
// Both are drawn on every page that uses the master, below the page's own objects.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/object_record.h"

namespace tivaro {

struct OdgImport;

// A page layout of "styles.xml": the paper and its margins, in points.
struct OdgPageLayout {
    float width = 0.0f;
    float height = 0.0f;
    float margin_left = 0.0f;
    float margin_top = 0.0f;
    float margin_right = 0.0f;
    float margin_bottom = 0.0f;
};

// A presentation master's footer, date or page-number object: shown on the pages that ask for it.
struct OdgPlaceholder {
    std::string display_key;  // the page style's property that shows it
    std::vector<std::string> elements;
};

// A master page: its page layout, the drawing-page style of its background and its drawing
// elements (without the notes page it carries in presentations), and its placeholders.
struct OdgMasterPage {
    std::string layout;
    std::string page_style;
    std::vector<std::string> elements;
    std::vector<OdgPlaceholder> placeholders;
};

// One page of "content.xml" as far as its underlay is concerned.
struct OdgPageUse {
    std::string master;
    std::string page_style;
    std::string footer;     // the footer declaration it uses
    std::string date_time;  // the date declaration it uses
};

struct OdgPageSheet {
    std::map<std::string, OdgPageLayout, std::less<>> layouts;
    std::map<std::string, OdgMasterPage, std::less<>> masters;
    std::string last_layout;  // the layout read last, for a page that names no master
    // The pages of the document in order, and whether all share one master's underlay, which is
    // then imported once for every page.
    std::vector<OdgPageUse> pages;
    bool shared = false;
    // The objects of each master page, once read, without those that show fields.
    std::map<std::string, std::vector<ObjectRecord>, std::less<>> master_records;
    // The masters whose objects show fields, which are read again for every page.
    std::map<std::string, bool, std::less<>> master_fields;
    // A presentation's footer texts and its fixed dates, by declaration name.
    std::map<std::string, std::string, std::less<>> footers;
    std::map<std::string, std::string, std::less<>> dates;
};

// Reads the page layouts and the master pages among the elements of "styles.xml".
void read_odg_master_pages(OdgImport& odg, const std::vector<std::string>& entries);

// Reads which master and page style each page of "content.xml" (cut at "<") names, and decides
// whether the underlay of the first is every page's.
void read_odg_page_uses(OdgImport& odg, const std::vector<std::string>& entries);

// The layout of the page the document opens with: that of its master page, else the last one.
const OdgPageLayout* odg_first_page_layout(const OdgImport& odg);

// The footer text and the fixed date of a presentation page (from 1); empty when it has none.
std::string odg_page_footer(const OdgImport& odg, int page_number);
std::string odg_page_date_time(const OdgImport& odg, int page_number);

// Adds the underlay of page number page_number (from 1) to the import's records: its background
// and its master's objects, on that page, or on every page when all pages share them (then only
// for the first page); the master's objects that show fields (a page number, a presentation's
// footer or date) on that page alone, with their values there. When the table cannot hold them all, the rest is left out and noted.
void add_odg_page_underlay(OdgImport& odg, int page_number);

}  // namespace tivaro
