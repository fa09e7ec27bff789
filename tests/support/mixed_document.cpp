/*
 * Builds a test document that repeats one small scene on each page: nine drawn records, plus two
 * text records when asked. Options choose the page count, translucent fills with enlarged
 * overlapping shapes, and the text records. mixed_document_records gives the record count ahead of
 * building. build_mixed_document checks that count against MaxObjects before touching the
 * document, then clears it and adds page after page through add_page and the shared add helper.
 */
#include "tests/support/mixed_document.h"

#include <cstdio>
#include <string>

#include "core/colour.h"
#include "core/document.h"
#include "core/text_field.h"
#include "tests/support/new_object.h"

namespace tivaro::test {

namespace {

// A new object with the program's defaults, a two-point dark outline and no bullets.
ObjectRecord& add(Document& doc, const char* type_word, int page, float x, float y)
{
    ObjectRecord& r = *append_new_object(doc, type_word);
    r.page = page;
    r.x = x;
    r.y = y;
    r.line_width = 2;
    r.line_rgb = rgb(30, 30, 60);
    r.bullet_style = 4;
    return r;
}

// Packs opaque pixels in which red and green ramp from 0 at the first column or row to 255 at the
// last. Blue alternates in 16-pixel squares whose phase flips with the page's parity. w and h must
// exceed 1, since the ramps divide by w - 1 and h - 1; with w = 160, x = 159 gives red 255.
PixelBuffer picture_pixels(int w, int h, int page)
{
    PixelBuffer pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const auto r = static_cast<std::uint32_t>(255 * x / (w - 1));
            const auto g = static_cast<std::uint32_t>(255 * y / (h - 1));
            const std::uint32_t b = ((x / 16 + y / 16 + page) % 2 == 0) ? 220u : 40u;
            pixels[static_cast<std::size_t>(y * w + x)] = 0xFF000000u | r << 16 | g << 8 | b;
        }
    }
    return pixels;
}

void add_page(Document& doc, int page, const MixedDocumentOptions& options)
{
    // A per-page tint in 0..199 that shifts several colours; page 2 gives 106, page 4 gives 12.
    const int shade = (page * 53) % 200;
    // Alpha for the translucent option: 128 against the opaque 255.
    const int half = options.translucent ? 128 : 255;

    ObjectRecord& rect = add(doc, "rechteck", page, 40, 60);
    rect.extent_x = 200;
    rect.extent_y = 100;
    rect.corner_radius = 15;
    rect.fill_kind = 2;
    rect.gradient_rgb1 = rgb(20, 60, 200 - shade / 2);
    rect.gradient_rgb2 = rgb(200, 230, 255);
    rect.gradient_angle = 20;
    rect.line_width = 3;
    // The fill and both gradient stops share the alpha, so the whole gradient fades alike.
    rect.fill_alpha = rect.stop1_alpha = rect.stop2_alpha = half;

    // Half transparent, the circle and the star reach over their neighbours.
    const float reach = options.translucent ? 40.0f : 0.0f;
    // With reach 40 the circle spans x 300..450 and y 55..205, overlapping the ellipse at x 440
    // and the star at y 190.
    ObjectRecord& circle = add(doc, "kreis", page, 300, 55);
    circle.extent_x = circle.extent_y = 110 + reach;
    circle.fill_kind = 1;
    circle.fill_rgb = rgb(250, 150, shade);
    circle.fill_alpha = half;
    circle.dash_style = 3;

    ObjectRecord& ellipse = add(doc, "elipse", page, 440, 70);
    ellipse.extent_x = 120;
    ellipse.extent_y = 80;
    ellipse.fill_kind = 3;
    ellipse.gradient_rgb1 = rgb(255, 255, 200);
    ellipse.gradient_rgb2 = rgb(40, 140, shade);

    ObjectRecord& line = add(doc, "line", page, 40, 210);
    line.extent_x = 200;
    line.extent_y = 60;
    line.line_width = 4;
    line.start_marker = 1;
    line.end_marker = 3;
    line.line_rgb = rgb(160, 20, 40);

    ObjectRecord& star = add(doc, "customshape", page, 300, 190);
    star.shape_kind = 1;
    // Likewise the star grows to 150, reaching from x 300 to 450, over the heart at x 440.
    star.width = star.height = 110 + reach;
    star.fill_kind = 2;
    star.gradient_rgb1 = rgb(255, 220, 0);
    star.gradient_rgb2 = rgb(230, 90, shade);
    star.gradient_angle = 90;
    star.fill_alpha = star.stop1_alpha = star.stop2_alpha = half;

    ObjectRecord& heart = add(doc, "customshape", page, 440, 200);
    heart.shape_kind = 14;
    heart.width = 110;
    heart.height = 100;
    heart.fill_kind = 1;
    heart.fill_rgb = rgb(220, 30, 60 + shade / 2);

    ObjectRecord& polygon = add(doc, "poly", page, 40, 330);
    set_text(polygon.path, "40L 330-,140C 300-,240L 360-,200C 450-,80L 440-,");
    polygon.extent_x = 40;
    polygon.extent_y = 300;
    polygon.width = 200;
    polygon.height = 150;
    polygon.fill_kind = 1;
    polygon.fill_rgb = rgb(120, 200, 120);
    polygon.line_width = 3;

    ObjectRecord& open = add(doc, "poly", page, 300, 330);
    set_text(open.path, "300L 340_,360L 420_,420L 340_,480C 420_,540L 350_,");
    open.extent_x = 300;
    open.extent_y = 340;
    open.width = 240;
    open.height = 80;
    open.line_width = 5;
    open.start_marker = 2;
    open.end_marker = 3;
    open.line_rgb = rgb(20, 90, 160);

    ObjectRecord& picture = add(doc, "bild", page, 60, 480);
    // 160 x 100 pixels shown in a 200 x 125 box, a scale of 1.25 both ways, turned by 10 degrees.
    picture.fill_pixels = make_picture(160, 100, picture_pixels(160, 100, page));
    picture.fill_pixels_w = 160;
    picture.fill_pixels_h = 100;
    picture.extent_x = 200;
    picture.extent_y = 125;
    picture.angle = 10;
    picture.fill_kind = 4;
    picture.line_width = 1;

    // Two more records per page, counted as Texts in mixed_document_records.
    if (options.with_text) {
        ObjectRecord& text = add(doc, "text", page, 40, 650);
        // The fixed words plus any int page number fit well within 64 bytes.
        char words[64];
        std::snprintf(words, sizeof words, "Tivaro page %d", page);
        set_text(text.text_content, words);
        text.extent_x = 300;
        text.extent_y = 60;
        text.font_size = 40;
        text.fill_kind = 1;
        text.fill_rgb = rgb(40, 40, 160);
        text.line_width = 1;

        ObjectRecord& framed = add(doc, "rechteck", page, 360, 650);
        framed.extent_x = 190;
        framed.extent_y = 80;
        framed.fill_kind = 1;
        framed.fill_rgb = rgb(235, 235, 245);
        set_text(framed.text_content, "A text frame\nin a rectangle");
        framed.text_valign = 1;
        framed.text_align = 2;
    }
}

}  // namespace

int mixed_document_records(const MixedDocumentOptions& options)
{
    // Must match the records add_page appends: nine always, two more with text; for example, 3
    // pages with text give 33.
    constexpr int Drawn = 9;
    constexpr int Texts = 2;
    return options.pages * (options.with_text ? Drawn + Texts : Drawn);
}

bool build_mixed_document(Document& doc, const MixedDocumentOptions& options)
{
    // Refuses before clearing, so a rejected call leaves doc untouched; zero pages builds an empty
    // document and succeeds.
    if (options.pages < 0 || mixed_document_records(options) > MaxObjects) {
        return false;
    }
    // Clears the records in use from index 1 before renewing; index 0 then takes the document's
    // unit.
    for (int i = 1; i <= doc.ObjectCount; ++i) {
        clear_record(doc.ObjectTable[i]);
    }
    renew_document(doc);
    set_text(doc.ObjectTable[0].unit, "pt");
    // Pages are numbered from 1, and the number also picks the tint and the picture pattern.
    for (int page = 1; page <= options.pages; ++page) {
        add_page(doc, page, options);
    }
    return true;
}

}  // namespace tivaro::test
