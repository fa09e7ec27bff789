#pragma once
// Test support: a document built in code, rendered with render_page, read back pixel by pixel
// and saved as PNG under build/test-output/ for a person to look at.

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string_view>

#include "core/document.h"
#include "core/editor_state.h"
#include "core/text_lines.h"
#include "render/draw_context.h"
#include "render/page_image.h"

namespace tivaro::test {

// A pixel as a person sees it: 0..255 per channel, not premultiplied.
struct Rgba {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};
void PrintTo(const Rgba& p, std::ostream* os);

inline constexpr Rgba OpaqueWhite{255, 255, 255, 255};
inline constexpr Rgba OpaqueBlack{0, 0, 0, 255};
inline constexpr Rgba Red{255, 0, 0, 255};
inline constexpr Rgba Green{0, 255, 0, 255};
inline constexpr Rgba Blue{0, 0, 255, 255};
inline constexpr Rgba Yellow{255, 255, 0, 255};

// True when every channel differs by at most tolerance.
bool near(const Rgba& a, const Rgba& b, int tolerance = 2);

// A colour in the GUI's encoding (each byte repeated in all four bytes).
Rgb colour(int r, int g, int b);

// Empties the document, puts the page and editing state back to their start values (the unit
// "pt") and makes a fresh white page image of 595 x 842; rendered pages are shown nowhere until a
// test shows them in a view (tests/support/spy_page_view.h).
void reset_document(Document& doc, EditorState& ed, PageImage& image);

// Appends an object to doc with the defaults of a new GUI object (page doc.CurrentPage, scale 1,
// line width 1 in opaque black, no fill, all opacities 255) and the given type word.
ObjectRecord& add_object(Document& doc, std::string_view type_word);
ObjectRecord& add_rectangle(Document& doc, float x, float y, float width, float height);
ObjectRecord& add_circle(Document& doc, float x, float y, float diameter);
ObjectRecord& add_ellipse(Document& doc, float x, float y, float width, float height);
ObjectRecord& add_line(Document& doc, float x, float y, float dx, float dy);

// Gives the record a single-colour fill (opaque, GUI encoding); returns it.
ObjectRecord& fill_with(ObjectRecord& record, int r, int g, int b);

// The index of a record of doc.ObjectTable.
int index_of(const Document& doc, const ObjectRecord& record);

// render_page of the page of doc with the given selection, into image.
void render(Document& doc, EditorState& ed, PageImage& image, TextWorkArea& work, int page = 1, int selected = 0);

// The options a page image draws with for the given selection (its editing marks from the
// editing state), and a drawing context on cr for the document with its text work area, for
// drawing records one at a time.
DrawOptions page_options(const Document& doc, const EditorState& ed, int selected = 0);
DrawContext drawing_on(cairo_t* cr, const Document& doc, TextWorkArea& work, const DrawOptions& options);

// The pixel at (x, y) of a page image, or of any image surface.
Rgba page_pixel(const PageImage& image, int x, int y);
Rgba pixel_at(cairo_surface_t* surface, int x, int y);

// The smallest box [left, right) x [top, bottom) holding every pixel of the page region
// [x0, x1) x [y0, y1) that is ink: some colour channel below threshold (dark enough to be
// covered more than half by a dark paint). Empty when the region holds no ink.
struct InkBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    friend bool operator==(const InkBox&, const InkBox&) = default;
};
std::ostream& operator<<(std::ostream& os, const InkBox& box);
InkBox ink_box(const PageImage& image, int x0, int y0, int x1, int y1, int threshold = 128);

// Some ink (a line's anti-aliased edge is enough) within two pixels of a page point.
inline bool ink_near(const PageImage& image, int x, int y)
{
    return !ink_box(image, x - 2, y - 2, x + 3, y + 3, 200).empty();
}

// Writes a page image (or a surface) to build/test-output/<name>.png; returns the path.
std::filesystem::path save_page_png(const PageImage& image, std::string_view name);
std::filesystem::path save_png(cairo_surface_t* surface, std::string_view name);

// Writes an opaque picture of one colour (components 0..1) as a PNG file, as a camera or a paint
// program would leave it; returns the file's path.
std::string write_plain_png(const std::filesystem::path& file, int width, int height, double r, double g, double b);

// The document, editing state, page image and text work area of a page that a test owns.
struct OwnedPage {
    Document doc;
    EditorState ed;
    PageImage image;
    TextWorkArea work;
};

// The functions above on one page: its document, editing state, page image and text work area,
// either of its own (fresh, as a new process has them) or given. Fixtures derive from it so that
// their tests build, render and read the page by the functions' short names.
class PageHarness {
public:
    PageHarness();
    PageHarness(Document& document, EditorState& editing, PageImage& image, TextWorkArea& text_work);
    PageHarness(const PageHarness&) = delete;
    PageHarness& operator=(const PageHarness&) = delete;

    void reset_document() { test::reset_document(doc, ed, page_image); }
    ObjectRecord& add_object(std::string_view type_word) { return test::add_object(doc, type_word); }
    ObjectRecord& add_rectangle(float x, float y, float width, float height)
    {
        return test::add_rectangle(doc, x, y, width, height);
    }
    ObjectRecord& add_circle(float x, float y, float diameter) { return test::add_circle(doc, x, y, diameter); }
    ObjectRecord& add_ellipse(float x, float y, float width, float height)
    {
        return test::add_ellipse(doc, x, y, width, height);
    }
    ObjectRecord& add_line(float x, float y, float dx, float dy) { return test::add_line(doc, x, y, dx, dy); }
    int index_of(const ObjectRecord& record) const { return test::index_of(doc, record); }
    void render(int page = 1, int selected = 0) { test::render(doc, ed, page_image, work, page, selected); }
    DrawOptions page_options(int selected = 0) const { return test::page_options(doc, ed, selected); }
    DrawContext drawing_on(cairo_t* cr, const DrawOptions& options) const
    {
        return test::drawing_on(cr, doc, work, options);
    }
    Rgba page_pixel(int x, int y) const { return test::page_pixel(page_image, x, y); }
    InkBox ink_box(int x0, int y0, int x1, int y1, int threshold = 128) const
    {
        return test::ink_box(page_image, x0, y0, x1, y1, threshold);
    }
    std::filesystem::path save_page_png(std::string_view name) const { return test::save_page_png(page_image, name); }

private:
    std::unique_ptr<OwnedPage> owned_;  // null when the page was given

public:
    Document& doc;
    EditorState& ed;
    PageImage& page_image;
    TextWorkArea& work;
};

// A fixture that starts and ends every test with an empty document and a white page image, all
// of its own.
class PageTest : public ::testing::Test, public PageHarness {
protected:
    void SetUp() override { reset_document(); }
    void TearDown() override { reset_document(); }
};

}  // namespace tivaro::test
