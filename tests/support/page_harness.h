#pragma once
// Test support: a document built in code, rendered with render_page, read back pixel by pixel
// and saved as PNG under build/test-output/ for a person to look at.

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string_view>

#include "core/document.h"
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

// True when every channel differs by at most tolerance.
bool near(const Rgba& a, const Rgba& b, int tolerance = 2);

// A colour in the GUI's encoding (each byte repeated in all four bytes).
Rgb colour(int r, int g, int b);

// Empties the document, puts the page and editing state back to their start values (the unit
// "pt") and makes a fresh white page image of 595 x 842; rendered pages are shown nowhere until a
// test shows them in a view (tests/support/spy_page_view.h).
void reset_document();

// Appends an object with the defaults of a new GUI object (page CurrentPage, scale 1, line
// width 1 in opaque black, no fill, all opacities 255) and the given type word.
ObjectRecord& add_object(std::string_view type_word);
ObjectRecord& add_rectangle(float x, float y, float width, float height);
ObjectRecord& add_circle(float x, float y, float diameter);
ObjectRecord& add_ellipse(float x, float y, float width, float height);
ObjectRecord& add_line(float x, float y, float dx, float dy);

// Gives the record a single-colour fill (opaque, GUI encoding); returns it.
ObjectRecord& fill_with(ObjectRecord& record, int r, int g, int b);

// The index of a record of ObjectTable.
int index_of(const ObjectRecord& record);

// render_page of the page with the given selection.
void render(int page = 1, int selected = 0);

// The options the page image draws with for the given selection (its editing marks from the
// editing state), and a drawing context on cr for the document of the run with its text work
// area, for drawing records one at a time.
DrawOptions page_options(int selected = 0);
DrawContext drawing_on(cairo_t* cr, const DrawOptions& options);

// The pixel at (x, y) of the page image, or of any image surface.
Rgba page_pixel(int x, int y);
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
InkBox ink_box(int x0, int y0, int x1, int y1, int threshold = 128);

// Writes the page image (or a surface) to build/test-output/<name>.png; returns the path.
std::filesystem::path save_page_png(std::string_view name);
std::filesystem::path save_png(cairo_surface_t* surface, std::string_view name);

// Writes an opaque picture of one colour (components 0..1) as a PNG file, as a camera or a paint
// program would leave it; returns the file's path.
std::string write_plain_png(const std::filesystem::path& file, int width, int height, double r, double g, double b);

// A fixture that starts and ends every test with an empty document and a white page image.
class PageTest : public ::testing::Test {
protected:
    void SetUp() override { reset_document(); }
    void TearDown() override { reset_document(); }

    // What the page is drawn from and into: the run's document, editing state and page image,
    // which the functions above work on.
    Document& doc = TheDocument;
    EditorState& ed = TheEditorState;
    PageImage& page_image = ThePageImage;
};

}  // namespace tivaro::test
