/*
 * Fills a document with a repeatable flyer. A seeded sequence places every record, so the same
 * order of calls gives the same page. One Flyer object carries across calls the sequence, a count
 * of added records that drives the colours, and the table being filled. build_flyer_page empties
 * the document and deals out twenty records a round by index; each kind is written by one Flyer
 * method through the shared add helper. build_flyer_with_frame_on_top builds one record fewer,
 * then appends a hand-filled text frame as the last record.
 */
#include "tests/support/flyer_page.h"

#include <cstdio>

#include "core/cell_group.h"
#include "core/colour.h"
#include "core/document.h"
#include "core/text_field.h"
#include "tests/support/new_object.h"

namespace tivaro::test {

namespace {

// A fixed pseudo-random sequence, so that every build lays out the same page.
struct Sequence {
    // Seed of the sequence; changing it moves every record of the flyer.
    unsigned state = 2024;
    int next(int n)
    {
        // Unsigned arithmetic wraps modulo 2^32, so the step cannot overflow; the shift below
        // drops the low 16 bits before the modulus.
        state = state * 1103515245u + 12345u;
        // n must be at least 1; the result lies in 0..n-1.
        return static_cast<int>((state >> 16) % static_cast<unsigned>(n));
    }
};

// text_frame indexes these by (k / 4) % 4, so frames at k = 0, 4, 8, 12, 16 take paragraphs 0, 1,
// 2, 3, 0.
const char* const Paragraphs[] = {
    "Summer festival\nin the old town\nSaturday from 10 a.m.\nFree entry",
    "1. Music on two stages\n2. Food from the region\n3. \"Kids' corner\"\n4. Fireworks at 10 p.m.",
    "Tickets and information\nat the town hall,\nMonday to Friday\n9 to 17 o'clock\nand on our web site",
    "Bring your friends!\nParking beside the station",
};

// Fifteen texts read row by row, three columns by five rows; table_cell takes them by its cell
// number n.
const char* const CellTexts[] = {"Time",       "Stage",           "Act",    "10:00",  "Main",
                                 "Brass band", "12:30",           "Garden", "Choir",  "15:00",
                                 "Main",       "\"The Tivaros\"", "18:00",  "Garden", "Jazz trio"};

// Packs opaque pixels with red in bits 16-23, green in 8-15 and blue in 0-7. Red ramps across x,
// green down y, blue follows x XOR y, and seed shifts all three so each round's picture differs; w
// = 120, x = 60, seed 0 gives red 60*255/120 = 127.
PixelBuffer photo_pixels(int w, int h, int seed)
{
    PixelBuffer pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const auto r = static_cast<std::uint32_t>((x * 255 / w + seed * 40) % 256);
            const auto g = static_cast<std::uint32_t>((y * 255 / h + seed * 70) % 256);
            const auto b = static_cast<std::uint32_t>(((x ^ y) * 3 + seed * 20) % 256);
            pixels[static_cast<std::size_t>(y * w + x)] = 0xFF000000u | r << 16 | g << 8 | b;
        }
    }
    return pixels;
}

// Holds what successive calls share: the sequence, the open table's progress and anchor, and the
// count of added records that some_colour reads.
struct Flyer {
    explicit Flyer(Document& document) : doc(document) {}

    Document& doc;
    Sequence seq;
    int table_cells = 0;  // cells of the table being filled
    float table_left = 0.0f;
    float table_top = 0.0f;
    int colour = 0;

    ObjectRecord& add(const char* word, float w, float h)
    {
        ObjectRecord& r = *append_new_object(doc, word);
        r.page = 1;
        // Each add draws two numbers from the sequence, so the order of calls fixes the layout. w
        // = 150 draws from 0..434, giving x in 10..444 and a right edge of at most 594; the guard
        // keeps n at least 1 for wide boxes.
        r.x = static_cast<float>(10 + seq.next(static_cast<int>(585 - w > 1 ? 585 - w : 1)));
        // Likewise y starts at 20; h = 70 gives y in 20..779.
        r.y = static_cast<float>(20 + seq.next(static_cast<int>(830 - h > 1 ? 830 - h : 1)));
        // Both extent and width/height get the size; picture and table_cell overwrite the pair
        // they use differently.
        r.extent_x = r.width = w;
        r.extent_y = r.height = h;
        r.line_rgb = rgb(30, 30, 60);
        r.bullet_style = 4;
        // Counts every added record; some_colour derives its channels from this count.
        ++colour;
        return r;
    }

    // colour = 1 gives rgb(97, 133, 161); each channel stays between its base and 249.
    Rgb some_colour() { return rgb(60 + (colour * 37) % 190, 80 + (colour * 53) % 170, 90 + (colour * 71) % 160); }

    // k is the overall record index. i = 0 gives paragraph 0, Georgia, size 9, bold, text_align 0,
    // text_valign 0 and a fill.
    void text_frame(int k)
    {
        ObjectRecord& r = add("rechteck", 150, 70);
        set_text(r.text_content, Paragraphs[(k / 4) % 4]);
        set_text(r.font_name, k % 3 == 0 ? "Georgia" : "Arial");
        r.font_size = 9 + k % 4;
        r.font_weight = k % 5 == 0 ? 1 : 0;
        r.text_align = k % 3;
        r.text_valign = k % 2;
        r.bullet_style = k % 4 == 1 ? 0 : 4;
        r.quote_style = 1;
        r.text_rgb = rgb(20, 20, 40);
        r.fill_kind = k % 2 == 0 ? 1 : 0;
        r.fill_rgb = rgb(250, 245, 230);
        r.line_width = 1;
        r.dash_style = k % 4 == 3 ? 1 : 0;
        r.underline = (k / 4) % 5 == 2 ? 1 + k % 2 : 0;
    }

    void table_cell()
    {
        // Tables of three columns and five rows, the first cell their anchor.
        const int group = doc.DocPageCount + (table_cells == 0 ? 1 : 0);
        // A new table starts when table_cells is 0. Its group number is one past the previous
        // table's, kept in doc.DocPageCount, which build_flyer_page zeroes. Tables therefore get
        // groups 1, 2, … and later cells reuse their table's group.
        const int n = table_cells;
        // Later cells still draw two sequence numbers here, though their place is overwritten
        // below.
        ObjectRecord& r = add("", 0, 0);
        // Only the first cell stores the new group and anchors the table at its random place. The
        // clamp to x ≤ 420 and y ≤ 760 keeps the last column starting by 530 and the last row by
        // 812.
        if (n == 0) {
            doc.DocPageCount = group;
            table_left = r.x > 420 ? 420 : r.x;
            table_top = r.y > 760 ? 760 : r.y;
        }
        set_cell_type_word(r, group, n == 0);
        // Offsets from the anchor: cell n = 7 sits in column 1, row 2, which is 55 points right of
        // and 26 below the first cell.
        r.extent_x = static_cast<float>((n % 3) * 55);
        const int row = n / 3;
        r.extent_y = static_cast<float>(row * 13);
        r.x = table_left + r.extent_x;
        r.y = table_top + r.extent_y;
        r.font_size = 10;
        r.scale = 10;
        r.width = 5.5f;
        r.height = 1.3f;
        // The third column gets text_align 1, the others 0; the first row is bold with a blue
        // fill.
        r.text_align = n % 3 == 2 ? 1 : 0;
        r.font_weight = n < 3 ? 1 : 0;
        r.fill_kind = 1;
        r.fill_rgb = n < 3 ? rgb(200, 220, 250) : rgb(255, 255, 255);
        r.line_width = 1;
        set_text(r.text_content, CellTexts[n]);
        // Wraps after fifteen cells, so the next call opens a new table. At three cells per round
        // of twenty, one table takes five rounds, and a run that stops early leaves it short.
        table_cells = (n + 1) % 15;
    }

    void polyline(int k)
    {
        // Writes one of two fixed paths. The closed one gets a fill and a 2-point line; the open
        // one gets a 4-point line and markers at both ends.
        ObjectRecord& r = add("poly", 120, 70);
        const bool closed = k % 2 == 1;
        char path[160];
        std::snprintf(path, sizeof path,
                      closed ? "0L 30-,40C 0-,90L 20-,120C 60-,60L 70-,10L 55-,"
                             : "0L 50_,30L 10_,60L 60_,90C 0_,120L 40_,");
        set_text(r.path, path);
        r.extent_x = 0;
        r.extent_y = 0;
        r.line_width = closed ? 2 : 4;
        r.fill_kind = closed ? 1 : 0;
        r.fill_rgb = some_colour();
        r.start_marker = closed ? 0 : 2;
        r.end_marker = closed ? 0 : 3;
        r.line_rgb = rgb(20, 90, 160);
    }

    void picture(int k)
    {
        // k is the round number; 120 x 80 pixels at scale 0.75 show as 90 x 60, the size add was
        // given. Rounds 0, 3, 6, … turn the picture by 8 degrees.
        ObjectRecord& r = add("bild", 90, 60);
        r.fill_pixels = make_picture(120, 80, photo_pixels(120, 80, k));
        r.fill_pixels_w = 120;
        r.fill_pixels_h = 80;
        r.width = 120;
        r.height = 80;
        r.scale = 0.75f;
        r.angle = k % 3 == 0 ? 8.0f : 0.0f;
        r.fill_kind = 4;
        r.line_width = 1;
    }

    void heading(int k)
    {
        // Even rounds get a solid fill, odd rounds a two-colour gradient; both keep a dark
        // outline.
        ObjectRecord& r = add("text", 260, 50);
        set_text(r.text_content, k % 2 == 0 ? "Summer festival" : "Open air 2026");
        set_text(r.font_name, "Impact");
        r.font_size = 30;
        r.fill_kind = k % 2 == 0 ? 1 : 2;
        r.fill_rgb = rgb(200, 40, 40);
        r.gradient_rgb1 = rgb(255, 200, 0);
        r.gradient_rgb2 = rgb(200, 0, 80);
        r.line_width = 1;
        r.stroke_kind = 1;
        r.line_rgb = rgb(60, 0, 0);
    }

    void shape(int k)
    {
        const char* const words[] = {"rechteck", "rechteck", "kreis", "elipse", "line", "customshape", "customshape"};
        const char* word = words[k % 7];
        // k is the record index and picks the kind from the seven words. The size draws two
        // sequence numbers, 40..119 by 30..89, and a turn draws a third only when k % 4 is 2,
        // which shifts every later position.
        ObjectRecord& r = add(word, static_cast<float>(40 + seq.next(80)), static_cast<float>(30 + seq.next(60)));
        r.line_width = k % 3 == 0 ? 5 : (k % 3 == 1 ? 2 : 1);
        r.dash_style = k % 4 == 0 ? 1 + k % 6 : 0;
        r.corner_radius = k % 2 == 0 ? 8 : 0;
        r.fill_kind = k % 5 == 0 ? 2 : (k % 5 == 1 ? 3 : 1);
        r.fill_rgb = some_colour();
        r.gradient_rgb1 = rgb(255, 240, 180);
        r.gradient_rgb2 = some_colour();
        // For example, k = 7 gives 210 degrees.
        r.gradient_angle = (k * 30) % 360;
        r.angle = k % 4 == 2 ? static_cast<float>(seq.next(360)) : 0.0f;
        // Kinds 1 and 14 are the values the mixed document gives its star and heart.
        r.shape_kind = k % 2 == 0 ? 1 : 14;
        r.start_marker = 1;
        r.end_marker = 3;
        r.line_rgb = rgb(30 + k % 60, 30, 70);
    }
};

}  // namespace

void build_flyer_page(Document& doc, int objects)
{
    // Records start at index 1; index 0 carries document data such as the unit set below.
    for (int i = 1; i <= doc.ObjectCount; ++i) {
        clear_record(doc.ObjectTable[i]);
    }
    renew_document(doc);
    // Zeroed as the counter from which table_cell numbers its tables.
    doc.DocPageCount = 0;
    set_text(doc.ObjectTable[0].unit, "pt");
    Flyer flyer{doc};
    // Twenty records a round: five text frames, three table cells, two polylines, a picture, an
    // outlined heading and eight shapes (rectangles, circles, ellipses, lines, stars, hearts).
    for (int i = 0; i < objects && doc.ObjectCount < MaxObjects; ++i) {
        // k counts rounds of twenty: pictures and headings vary by round, the other kinds by i.
        // The loop also stops once ObjectCount reaches MaxObjects.
        const int k = i / 20;
        // For example, i = 25 is slot 5 of round 1, a polyline; i = 30 is slot 10, round 1's
        // picture.
        switch (i % 20) {
        case 0:
        case 4:
        case 8:
        case 12:
        case 16: flyer.text_frame(i); break;
        case 1:
        case 9:
        case 17: flyer.table_cell(); break;
        case 5:
        case 13: flyer.polyline(i); break;
        case 10: flyer.picture(k); break;
        case 19: flyer.heading(k); break;
        default: flyer.shape(i); break;
        }
    }
}

void build_flyer_with_frame_on_top(Document& doc, int objects)
{
    // One record fewer, so the total is still objects.
    build_flyer_page(doc, objects - 1);
    // Appended after the flyer, so the frame holds the highest index on the page.
    ObjectRecord& s = doc.ObjectTable[append_object(doc)];
    set_text(s.type_word, "rechteck");
    s.page = 1;
    s.scale = 1.0f;
    s.x = 100;
    s.y = 100;
    s.extent_x = 150;
    s.extent_y = 70;
    s.line_width = 2;
    s.fill_kind = 1;
    s.fill_rgb = {0xFFFFFFFFu, 0xF0F0F0F0u, 0xC0C0C0C0u};
    s.fill_alpha = s.line_alpha = s.text_alpha = 255;
    s.stroke_kind = 1;
    s.font_size = 11;
    set_text(s.font_name, "Arial");
    set_text(s.text_content, "Dragged text frame\nwith four lines\nof text, like\nthe others");
    s.bullet_style = 4;
}

}  // namespace tivaro::test
