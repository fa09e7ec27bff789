#include "render/region_render.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/document.h"
#include "core/drawing_key.h"
#include "core/object_kind.h"
#include "core/text_field.h"
#include "render/cairo_holders.h"
#include "render/kinds.h"
#include "render/overlays.h"
#include "render/page_image.h"
#include "render/page_pass.h"
#include "render/paint.h"
#include "render/program_fonts.h"
#include "render/render_page.h"
#include "render/text_metrics.h"

namespace tivaro {

namespace {

// Antialiasing reaches into the pixel beside a shape's edge; a little more keeps the boxes on
// the safe side of cairo's rounding.
constexpr int InkMargin = 2;

// The page a region render works on: its document, the editing state, the page image and the
// text work area of its drawing.
struct PageParts {
    Document& doc;
    const EditorState& editor;
    PageImage& image;
    TextWorkArea& text;
};

// A region render needs a scratch image of the page's size beside the page image. Beyond this
// size (a very large page, or a large one at a high zoom) a second page image costs more memory
// than the speed is worth: every edit then renders the whole page.
constexpr std::size_t LargestScratchBytes = std::size_t{256} << 20;

PixelBox whole_page(const PageImage& image)
{
    cairo_surface_t* surface = image.surface.get();
    return {0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
}

bool is_empty(const PixelBox& box)
{
    return box.width <= 0 || box.height <= 0;
}

// The pixels of the page that ink of these extents touches, with margin pixels around them.
PixelBox pixels_of(const PageImage& image, const InkExtents& ink, int margin)
{
    if (!(ink.width > 0.0) || !(ink.height > 0.0)) {
        return {};
    }
    const PixelBox page = whole_page(image);
    const double left = std::max(std::floor(ink.x) - margin, static_cast<double>(page.x));
    const double top = std::max(std::floor(ink.y) - margin, static_cast<double>(page.y));
    const double right = std::min(std::ceil(ink.x + ink.width) + margin, static_cast<double>(page.x + page.width));
    const double bottom = std::min(std::ceil(ink.y + ink.height) + margin, static_cast<double>(page.y + page.height));
    if (!(right > left) || !(bottom > top)) {
        return {};
    }
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

// What a drawing's measuring found: the pixels it touches, and cairo's extents of its ink
// unless the drawing failed (it may then touch anything: the box is the whole page).
struct MeasuredInk {
    PixelBox box{};
    std::optional<InkExtents> extents;
};

// A drawing is drawn into a recording surface and measured there. patterned, when given, is set
// when anything of the drawing is painted with a pattern.
MeasuredInk ink_of(const PageImage& image, const std::function<void(cairo_t*)>& draw, bool* patterned = nullptr)
{
    SurfaceHolder recording(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr));
    ContextHolder cr(cairo_create(recording.get()));
    // Measured as the page sets it.
    use_file_metrics(cr.get());
    if (patterned != nullptr) {
        watch_patterns(cr.get(), patterned);
    }
    draw(cr.get());
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        return {whole_page(image), std::nullopt};
    }
    InkExtents extents;
    cairo_recording_surface_ink_extents(recording.get(), &extents.x, &extents.y, &extents.width, &extents.height);
    return {pixels_of(image, extents, InkMargin), extents};
}

// The kinds whose drawing, editing marks included, is placed by the record's x and y alone: it
// moves with them and keeps its shape. Magnet lines span the page whatever their place, and a
// record of no drawn kind is drawn by no rule of its own.
bool drawing_moves_with_place(const ObjectRecord& r)
{
    constexpr ObjectKinds NotMovedAlong{ObjectKind::MagnetV, ObjectKind::MagnetH, ObjectKind::Path,
                                        ObjectKind::CellAnchor};
    const ObjectKinds kinds = kinds_of(r);
    return !kinds.empty() && !kinds.has_any(NotMovedAlong);
}

// A record's drawing on the page with its editing marks, from the record as it stands: before the
// render that draws it leaves it the sizes it drew with.
RecordInk record_ink(const PageParts& at, int index, int page, int selected)
{
    const ObjectRecord& r = at.doc.ObjectTable[index];
    if (!on_page(r, page)) {
        return {};
    }
    const DrawOptions options = page_drawing(at.doc, at.editor, selected);
    const auto drawing_on = [&](cairo_t* cr) { return DrawContext{cr, at.doc, options, at.text}; };
    // The drawing and its marks measured together: where either lies is the box.
    RecordInk ink;
    MeasuredInk measured = ink_of(
        at.image,
        [&](cairo_t* cr) {
            draw_record(drawing_on(cr), index);
            draw_record_marks([&] { return drawing_on(cr); }, index);
        },
        &ink.patterned);
    ink.box = measured.box;
    if (drawing_moves_with_place(r)) {
        ink.extents = measured.extents;
    }
    return ink;
}

// The ink of a record that moved to place since it was measured, nothing else changed. cairo
// puts glyphs and pictures on whole pixels: moved by a whole number of pixels they move as far,
// but moved by a fraction of one they may lie up to a pixel off the exact shift, and the box is
// rounded out one pixel further.
void move_ink(const PageImage& image, RecordInk& ink, const RecordPlace& place)
{
    const double dx = static_cast<double>(place.x) - static_cast<double>(ink.measured_at.x);
    const double dy = static_cast<double>(place.y) - static_cast<double>(ink.measured_at.y);
    InkExtents moved = *ink.extents;
    moved.x += dx;
    moved.y += dy;
    const bool whole_pixels = dx == std::round(dx) && dy == std::round(dy);
    ink.box = pixels_of(image, moved, whole_pixels ? InkMargin : InkMargin + 1);
    ink.place = place;
}

// The place of record index as the page shows it: none for a record not drawn on it.
RecordPlace place_of(const ObjectRecord& r, int page)
{
    return on_page(r, page) ? RecordPlace{r.x, r.y} : RecordPlace{};
}

// The key of record index as the page shows it, but for its place: nothing but a mark for a
// record that is not drawn on the page; else its fields and the editing marks it carries
// (selected, being typed, being entered up to the pointer). Never empty: an empty key is a
// record the table no longer holds, or one not yet measured.
void record_key(const PageParts& at, const DrawOptions& options, int index, int page, std::string& key)
{
    key.clear();
    const ObjectRecord& r = at.doc.ObjectTable[index];
    if (!on_page(r, page)) {
        key.push_back('-');
        return;
    }
    key.push_back('+');
    append_drawing_key(key, r);
    const bool selected = index == options.selected;
    const bool typed = index == options.typed_text;
    const bool entered = index == options.polyline_entry;
    key.push_back(static_cast<char>((selected ? 1 : 0) | (typed ? 2 : 0) | (entered ? 4 : 0)));
    if (entered) {
        key.append(reinterpret_cast<const char*>(&options.pointer_x), sizeof options.pointer_x);
        key.append(reinterpret_cast<const char*>(&options.pointer_y), sizeof options.pointer_y);
    }
}

PixelBox intersection(PixelBox a, const PixelBox& b)
{
    RegionHolder both(cairo_region_create_rectangle(&a));
    cairo_region_intersect_rectangle(both.get(), &b);
    cairo_region_get_extents(both.get(), &a);
    return a;
}

RulerMarks ruler_marks_ink(const PageParts& at, int page, int selected)
{
    if (at.doc.ObjectCount <= 0) {
        return {};
    }
    const DrawOptions options = page_drawing(at.doc, at.editor, selected);
    const PixelBox page_box = whole_page(at.image);
    const int reach = static_cast<int>(std::ceil(ruler_reach()));
    // Each ruler's marks measured alone: the box of all of them together would span the corner
    // and the rows between.
    const auto marks_in = [&](const PixelBox& ruler) {
        const MeasuredInk marks = ink_of(at.image, [&](cairo_t* cr) {
            cairo_rectangle(cr, ruler.x, ruler.y, ruler.width, ruler.height);
            cairo_clip(cr);
            draw_ruler_marks(DrawContext{cr, at.doc, options, at.text}, page);
        });
        return intersection(marks.box, ruler);
    };
    return {marks_in({0, 0, page_box.width, reach}), marks_in({0, 0, reach, page_box.height})};
}

PageInkBasis basis_of(const PageParts& at, int page)
{
    cairo_surface_t* surface = at.image.surface.get();
    return {page,
            at.editor.MouseActionMode,
            at.editor.HideRuler,
            at.doc.PlainTextLines,
            cairo_image_surface_get_width(surface),
            cairo_image_surface_get_height(surface),
            at.doc.PageWidth,
            at.doc.PageHeight,
            std::string(text_of(at.doc.ObjectTable[0].unit))};
}

bool knows(const PageParts& at, int page)
{
    const PageInk& ink = at.image.ink;
    return ink.known && at.image.surface != nullptr && ink.basis == basis_of(at, page);
}

// Brings each record's ink up to date with the records as they are now: a record whose key
// changed is measured anew. Calls changed(old box, new box) for each such record, and for the
// records that the table no longer holds (their new box empty).
template <typename Changed>
void update_record_ink(const PageParts& at, int page, int selected, Changed&& changed)
{
    std::vector<RecordInk>& records = at.image.ink.records;
    const std::size_t held = static_cast<std::size_t>(std::max(at.doc.ObjectCount, 0)) + 1;
    records.resize(std::max(records.size(), held));
    const DrawOptions options = page_drawing(at.doc, at.editor, selected);
    std::string key;
    for (std::size_t i = 1; i < records.size(); ++i) {
        const int index = static_cast<int>(i);
        RecordInk& ink = records[i];
        if (i < held) {
            record_key(at, options, index, page, key);
        } else {
            key.clear();
        }
        const RecordPlace place = i < held ? place_of(at.doc.ObjectTable[index], page) : RecordPlace{};
        if (key == ink.key && place == ink.place) {
            continue;
        }
        const PixelBox was = ink.box;
        if (key == ink.key && ink.extents) {
            move_ink(at.image, ink, place);
        } else {
            ink = i < held ? record_ink(at, index, page, selected) : RecordInk{};
            ink.key = key;
            ink.place = place;
            ink.measured_at = place;
        }
        changed(was, ink.box);
    }
    records.resize(held);
}

// The scratch image of the page's size that region renders draw into; false when there is
// none (too large for the memory it would take, or not to be had).
bool have_scratch(PageImage& image)
{
    PageInk& ink = image.ink;
    if (image.pixels.size() > LargestScratchBytes) {
        ink.scratch.reset();
        return false;
    }
    const int width = cairo_image_surface_get_width(image.surface.get());
    const int height = cairo_image_surface_get_height(image.surface.get());
    if (!ink.scratch || cairo_image_surface_get_width(ink.scratch.get()) != width ||
        cairo_image_surface_get_height(ink.scratch.get()) != height) {
        ink.scratch.reset();  // before the new one: the two never need memory at once
        ink.scratch.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    }
    return cairo_surface_status(ink.scratch.get()) == CAIRO_STATUS_SUCCESS;
}

// The region of the scratch image copied into the page image, pixel for pixel.
void copy_into_page(PageImage& image, const cairo_region_t* region)
{
    cairo_surface_t* scratch = image.ink.scratch.get();
    ContextHolder cr(cairo_create(image.surface.get()));
    const int count = cairo_region_num_rectangles(region);
    for (int i = 0; i < count; ++i) {
        PixelBox box;
        cairo_region_get_rectangle(region, i, &box);
        cairo_rectangle(cr.get(), box.x, box.y, box.width, box.height);
    }
    cairo_clip(cr.get());
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr.get(), scratch, 0, 0);
    cairo_paint(cr.get());
}

// True when the region reaches into the rulers along the top and left edges.
bool reaches_rulers(const PageImage& image, const cairo_region_t* region)
{
    const PixelBox page = whole_page(image);
    const int reach = static_cast<int>(std::ceil(ruler_reach()));
    const PixelBox top{0, 0, page.width, reach};
    const PixelBox left{0, 0, reach, page.height};
    return cairo_region_contains_rectangle(region, &top) != CAIRO_REGION_OVERLAP_OUT ||
           cairo_region_contains_rectangle(region, &left) != CAIRO_REGION_OVERLAP_OUT;
}

// The region cut into bands of whole rows, top to bottom, no two sharing a row: each band is
// drawn in a pass of its own, clipped to its rows, so that a ruler mark far above the dragged
// object does not make one pass draw every row in between.
std::vector<RegionHolder> bands_of(const cairo_region_t* region, const PixelBox& page)
{
    // A region's rectangles come in rows of bands, sorted from the top.
    std::vector<PixelBox> rows;
    const int count = cairo_region_num_rectangles(region);
    for (int i = 0; i < count; ++i) {
        PixelBox box;
        cairo_region_get_rectangle(region, i, &box);
        if (!rows.empty() && box.y <= rows.back().y + rows.back().height) {
            PixelBox& last = rows.back();
            last.height = std::max(last.y + last.height, box.y + box.height) - last.y;
        } else {
            rows.push_back({page.x, box.y, page.width, box.height});
        }
    }
    std::vector<RegionHolder> bands;
    for (const PixelBox& row : rows) {
        bands.emplace_back(cairo_region_copy(region));
        cairo_region_intersect_rectangle(bands.back().get(), &row);
    }
    return bands;
}

// Draws the records that reach into band (with the rulers when it reaches into them) into the
// scratch image and copies the band into the page image. False when nothing could be drawn.
bool draw_band(const PageParts& at, int page, int selected, const cairo_region_t* band)
{
    PageInk& ink = at.image.ink;
    PassLimits limits;
    limits.region = band;
    limits.wanted = [&ink, band](int i) {
        const PixelBox& box = ink.records[static_cast<std::size_t>(i)].box;
        return !is_empty(box) && cairo_region_contains_rectangle(band, &box) != CAIRO_REGION_OVERLAP_OUT;
    };
    limits.unclipped = [&ink](int i) { return ink.records[static_cast<std::size_t>(i)].patterned; };
    limits.rulers = !at.editor.HideRuler && reaches_rulers(at.image, band);
    if (!draw_page_pass(at.doc, at.editor, at.text, at.image.text_layouts, at.image.ruler_labels, ink.scratch.get(),
                        page, selected, limits)) {
        return false;
    }
    cairo_surface_flush(ink.scratch.get());
    copy_into_page(at.image, band);
    return true;
}

}  // namespace

void keep_page_ink(Document& doc, const EditorState& editor, PageImage& image, TextWorkArea& text, int page,
                   int selected)
{
    PageInk& ink = image.ink;
    if (image.surface == nullptr || image.pixels.size() > LargestScratchBytes) {
        ink.known = false;
        ink.records.clear();
        return;
    }
    // The records are measured with the fonts they are drawn with.
    ensure_program_fonts();
    const PageParts at{doc, editor, image, text};
    PageInkBasis basis = basis_of(at, page);
    if (!(basis == ink.basis)) {
        ink.records.clear();
        ink.basis = std::move(basis);
    }
    update_record_ink(at, page, selected, [](const PixelBox&, const PixelBox&) {});
    ink.ruler_marks = ruler_marks_ink(at, page, selected);
    ink.known = true;
}

PageDrawn render_page_changes(Document& doc, const EditorState& editor, PageImage& image, TextWorkArea& text, int page,
                              int selected)
{
    const PageParts at{doc, editor, image, text};
    PageInk& ink = image.ink;
    if (!knows(at, page) || !have_scratch(image)) {
        PageDrawn drawn;
        if (render_page(doc, editor, image, text, page, selected)) {
            drawn.extent = PageDrawn::Extent::WholePage;
        }
        return drawn;
    }
    // Where the changed records were, and where they are now.
    RegionHolder region(cairo_region_create());
    const auto add = [&region](const PixelBox& box) {
        if (!is_empty(box)) {
            cairo_region_union_rectangle(region.get(), &box);
        }
    };
    add(ink.ruler_marks.top);
    add(ink.ruler_marks.left);
    ink.ruler_marks = ruler_marks_ink(at, page, selected);
    add(ink.ruler_marks.top);
    add(ink.ruler_marks.left);
    update_record_ink(at, page, selected, [&add](const PixelBox& was, const PixelBox& is) {
        add(was);
        add(is);
    });
    const PixelBox page_box = whole_page(image);
    cairo_region_intersect_rectangle(region.get(), &page_box);

    for (const RegionHolder& band : bands_of(region.get(), page_box)) {
        if (!draw_band(at, page, selected, band.get())) {
            ink.known = false;
            return {};
        }
    }
    return {PageDrawn::Extent::Part, std::move(region)};
}

}  // namespace tivaro
