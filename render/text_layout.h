#pragma once
// Text laid out once: a record's lines prepared (UTF-8, bullets, quotes), measured and turned
// into the glyphs of the font they are drawn with, kept until the text, its font, its size or
// anything else the layout reads changes. Drawing a laid-out line places its glyphs exactly where
// cairo's simple text call would, so the pixels are those of laying the text out afresh. The
// page image keeps the layouts of its records; the file output lays each text out as it draws.

#include <cairo.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/object_record.h"
#include "core/text_lines.h"

namespace tivaro {

struct FontRelease {
    void operator()(cairo_font_face_t* face) const { cairo_font_face_destroy(face); }
    void operator()(cairo_scaled_font_t* font) const { cairo_scaled_font_destroy(font); }
};
using FontFaceHolder = std::unique_ptr<cairo_font_face_t, FontRelease>;
using ScaledFontHolder = std::unique_ptr<cairo_scaled_font_t, FontRelease>;

// One line as it is drawn: the prepared line, whether the font back end can take it at all (a
// line it cannot take is not drawn), its extents and its glyphs, each glyph with its advance in
// place of a position (x, y), and the clusters that tie them to the text for the files that keep
// it.
struct LaidOutLine {
    std::string utf8;
    bool drawable = false;
    LineExtents extents;
    std::vector<cairo_glyph_t> glyphs;
    std::vector<cairo_text_cluster_t> clusters;
    cairo_text_cluster_flags_t cluster_flags{};
};

// A record's text laid out for one font on one kind of target, and what it was laid out from.
struct TextLayout {
    std::string key;
    FontFaceHolder face;
    ScaledFontHolder font;
    std::vector<LaidOutLine> lines;
};

// The layouts of the records a page image draws, by record.
class TextLayouts {
public:
    TextLayout& of(const ObjectRecord& record) { return layouts_[&record]; }
    void clear() { layouts_.clear(); }
    bool empty() const { return layouts_.empty(); }

private:
    std::unordered_map<const ObjectRecord*, TextLayout> layouts_;
};

// Sets the record's font on cr (set_record_font) and returns the record's text laid out for the
// context as it stands: its font, transformation and target. Kept in layouts (null: in scratch)
// and taken from there again while nothing it was laid out from changed. plain: the document's
// PlainTextLines; work: where the lines are prepared.
const TextLayout& lay_out_text(cairo_t* cr, const ObjectRecord& record, int plain, TextWorkArea& work,
                               TextLayouts* layouts, TextLayout& scratch);

// Sets the font the layout was made with on cr again (each line is drawn in a fresh state).
void set_layout_font(cairo_t* cr, const TextLayout& layout, const ObjectRecord& record);

// Leaves the line and its extents in the work area, as preparing and measuring it would.
void take_line(TextWorkArea& work, const LaidOutLine& line);

// Moves to (x, y) and shows the line there, as cairo_show_text would: the same glyphs at the same
// places, the text kept for the targets that keep it, and the current point left after it.
void show_line(cairo_t* cr, const LaidOutLine& line, double x, double y);

// Moves to (x, y) and adds the outlines of the line's glyphs to the path, as cairo_text_path
// would.
void add_line_path(cairo_t* cr, const LaidOutLine& line, double x, double y);

}  // namespace tivaro
