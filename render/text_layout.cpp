#include "render/text_layout.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/charset.h"
#include "core/text_field.h"
#include "render/text_style.h"

namespace tivaro {

namespace {

template <typename T>
void append_value(std::string& key, const T& value)
{
    key.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

// What a layout is made from: the text and how its lines are prepared, the font it is set in
// (the scaled font stands for face, size, transformation and target options) and whether the
// target keeps the text.
std::string layout_key(const ObjectRecord& r, int plain, const cairo_scaled_font_t* font, bool keeps_text)
{
    const std::string_view text = text_of(r.text_content);
    std::string key;
    key.reserve(text.size() + 48);
    append_value(key, reinterpret_cast<std::uintptr_t>(font));
    append_value(key, r.quote_style);
    append_value(key, r.bullet_style);
    append_value(key, plain);
    append_value(key, keeps_text);
    key.append(text);
    return key;
}

// The line in font: its extents, and its glyphs with their advances. Not drawable when the line is
// no UTF-8 or the font back end fails on it.
void lay_out_line(LaidOutLine& line, cairo_scaled_font_t* font, bool keeps_text)
{
    line.drawable = false;
    line.extents = LineExtents{};
    line.glyphs.clear();
    line.clusters.clear();
    if (font == nullptr || !is_valid_utf8(line.utf8)) {
        return;
    }
    cairo_glyph_t* glyphs = nullptr;
    int glyph_count = 0;
    cairo_text_cluster_t* clusters = nullptr;
    int cluster_count = 0;
    cairo_text_cluster_flags_t flags{};
    const cairo_status_t status = cairo_scaled_font_text_to_glyphs(
        font, 0.0, 0.0, line.utf8.data(), static_cast<int>(line.utf8.size()), &glyphs, &glyph_count,
        keeps_text ? &clusters : nullptr, keeps_text ? &cluster_count : nullptr, keeps_text ? &flags : nullptr);
    if (status == CAIRO_STATUS_SUCCESS) {
        // The extents of the glyphs set from the origin, which is what cairo's text extents are:
        // the text is turned into glyphs once, not once for the extents and once for the glyphs.
        cairo_text_extents_t extents;
        cairo_scaled_font_glyph_extents(font, glyphs, glyph_count, &extents);
        line.extents = LineExtents{extents.x_bearing, extents.y_bearing, extents.width,
                                   extents.height,    extents.x_advance, extents.y_advance};
        line.glyphs.assign(glyphs, glyphs + glyph_count);
        line.clusters.assign(clusters, clusters + cluster_count);
        line.cluster_flags = flags;
        // Each glyph's advance as cairo adds it: the extents of the glyph alone at the origin.
        for (cairo_glyph_t& glyph : line.glyphs) {
            glyph.x = 0.0;
            glyph.y = 0.0;
            cairo_text_extents_t advance;
            cairo_scaled_font_glyph_extents(font, &glyph, 1, &advance);
            glyph.x = advance.x_advance;
            glyph.y = advance.y_advance;
        }
        line.drawable = cairo_scaled_font_status(font) == CAIRO_STATUS_SUCCESS;
    }
    cairo_glyph_free(glyphs);
    cairo_text_cluster_free(clusters);
}

void lay_out(TextLayout& layout, cairo_t* cr, const ObjectRecord& r, int plain, TextWorkArea& work,
             cairo_scaled_font_t* font, bool keeps_text)
{
    const std::string_view text = text_of(r.text_content);
    const int count = text_line_count(text);
    layout.lines.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        LaidOutLine& line = layout.lines[static_cast<std::size_t>(i)];
        prepare_text_line(work, text_line_at(text, i), r.quote_style, r.bullet_style, plain);
        line.utf8.assign(text_line(work));
        lay_out_line(line, cairo_status(cr) == CAIRO_STATUS_SUCCESS ? font : nullptr, keeps_text);
    }
}

// The glyphs of the line placed from the point where the line starts, each where the one before
// it ended: the additions cairo makes, in the same order, so the places are the same to the bit.
const std::vector<cairo_glyph_t>& placed_glyphs(const LaidOutLine& line, double x, double y)
{
    static thread_local std::vector<cairo_glyph_t> placed;
    placed.resize(line.glyphs.size());
    for (std::size_t k = 0; k < line.glyphs.size(); ++k) {
        placed[k].index = line.glyphs[k].index;
        placed[k].x = x;
        placed[k].y = y;
        x += line.glyphs[k].x;
        y += line.glyphs[k].y;
    }
    return placed;
}

// The current point after the line: where cairo's simple text calls leave it.
void move_past(cairo_t* cr, const LaidOutLine& line, const std::vector<cairo_glyph_t>& placed)
{
    const cairo_glyph_t& last = placed.back();
    const cairo_glyph_t& advance = line.glyphs.back();
    const double x_advance = (last.x + advance.x) - last.x;
    const double y_advance = (last.y + advance.y) - last.y;
    cairo_move_to(cr, last.x + x_advance, last.y + y_advance);
}

// The point the line starts at, as cairo reads the current point back.
void line_origin(cairo_t* cr, double x, double y, double& origin_x, double& origin_y)
{
    cairo_move_to(cr, x, y);
    cairo_get_current_point(cr, &origin_x, &origin_y);
}

// Showing a line and adding its outline place the glyphs the same way and leave the current
// point after them; only what is done with the placed glyphs differs.
template <typename UseGlyphs>
void with_placed_glyphs(cairo_t* cr, const LaidOutLine& line, double x, double y, UseGlyphs use)
{
    double origin_x = 0.0;
    double origin_y = 0.0;
    line_origin(cr, x, y, origin_x, origin_y);
    if (line.glyphs.empty() || cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        return;
    }
    const std::vector<cairo_glyph_t>& placed = placed_glyphs(line, origin_x, origin_y);
    use(placed);
    move_past(cr, line, placed);
}

}  // namespace

const TextLayout& lay_out_text(cairo_t* cr, const ObjectRecord& record, int plain, TextWorkArea& work,
                               TextLayouts* layouts, TextLayout& scratch)
{
    set_record_font(cr, record);
    ScaledFontHolder font(context_scaled_font(cr));
    const bool keeps_text = cairo_surface_has_show_text_glyphs(cairo_get_target(cr)) != 0;
    // A font that cannot be had, or a context in error, is not kept: it is rare, and says
    // nothing of the next drawing.
    const bool keepable = layouts != nullptr && font != nullptr && cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    TextLayout& layout = keepable ? layouts->of(record) : scratch;
    std::string key = layout_key(record, plain, font.get(), keeps_text);
    if (keepable && layout.key == key && layout.font) {
        return layout;
    }
    layout.key = std::move(key);
    layout.face.reset(cairo_font_face_reference(cairo_get_font_face(cr)));
    lay_out(layout, cr, record, plain, work, font.get(), keeps_text);
    layout.font = std::move(font);
    return layout;
}

void set_layout_font(cairo_t* cr, const TextLayout& layout, const ObjectRecord& record)
{
    cairo_set_font_face(cr, layout.face.get());
    cairo_set_font_size(cr, static_cast<double>(record.font_size));
}

void take_line(TextWorkArea& work, const LaidOutLine& line)
{
    const std::size_t n = std::min(line.utf8.size(), TextLineSize - 1);
    std::memcpy(work.TextLine, line.utf8.data(), n);
    work.TextLine[n] = '\0';
    work.TextExtents = line.extents;
}

void show_line(cairo_t* cr, const LaidOutLine& line, double x, double y)
{
    with_placed_glyphs(cr, line, x, y, [&](const std::vector<cairo_glyph_t>& placed) {
        if (!line.clusters.empty() && cairo_surface_has_show_text_glyphs(cairo_get_target(cr))) {
            cairo_show_text_glyphs(cr, line.utf8.data(), static_cast<int>(line.utf8.size()), placed.data(),
                                   static_cast<int>(placed.size()), line.clusters.data(),
                                   static_cast<int>(line.clusters.size()), line.cluster_flags);
        } else {
            cairo_show_glyphs(cr, placed.data(), static_cast<int>(placed.size()));
        }
    });
}

void add_line_path(cairo_t* cr, const LaidOutLine& line, double x, double y)
{
    with_placed_glyphs(cr, line, x, y, [&](const std::vector<cairo_glyph_t>& placed) {
        cairo_glyph_path(cr, placed.data(), static_cast<int>(placed.size()));
    });
}

}  // namespace tivaro
