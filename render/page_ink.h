#pragma once
// Where the drawing of each record of the page image lies, as of the last time it was drawn,
// with the key of what that drawing read (core/drawing_key.h and the editing marks it showed) and
// the record's place: a record whose key and place are unchanged still lies where it did, so a
// region render measures only the records that changed. It belongs to the page image it describes, with the scratch image that
// region renders draw into.

#include <cairo.h>

#include <optional>
#include <string>
#include <vector>

#include "core/editor_state.h"
#include "render/cairo_holders.h"

namespace tivaro {

using PixelBox = cairo_rectangle_int_t;

// The ruler marks lie in the two rulers: along the top ruler and down the left one.
struct RulerMarks {
    PixelBox top{};
    PixelBox left{};
};

// cairo's measure of a drawing's ink, before it is rounded out to whole pixels.
struct InkExtents {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};

// Where a record lies on the page: its x and y.
struct RecordPlace {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const RecordPlace&, const RecordPlace&) = default;
};

// One record's drawing with its editing marks: where it lies (empty when nothing is drawn),
// what it was drawn from (the key of all but its place, and the place), and whether anything of
// it is painted with a pattern (a gradient or a picture). cairo places a pattern a shade
// differently when a clip cuts what it paints, so a region render draws such a record unclipped.
// A record that moved and changed nothing else is not measured again when its drawing moves
// with it: extents, when known, are the drawing's as measured with the record at measured_at,
// and are moved from there.
struct RecordInk {
    std::string key;
    RecordPlace place;
    PixelBox box{};
    std::optional<InkExtents> extents;
    RecordPlace measured_at;
    bool patterned = false;
};

// What every record of the page depends on alike; when any of it changes, the whole page is
// drawn and every record measured anew.
struct PageInkBasis {
    int page = 0;
    MouseAction mouse_action_mode = MouseAction::MoveScale;
    bool hide_ruler = false;
    bool plain_text_lines = false;
    int width = 0;  // of the page image
    int height = 0;
    double page_width = 0.0;
    double page_height = 0.0;
    std::string unit;  // the document unit the rulers are labelled in
    friend bool operator==(const PageInkBasis&, const PageInkBasis&) = default;
};

struct PageInk {
    // True while the page image shows what records and basis say.
    bool known = false;
    PageInkBasis basis;
    std::vector<RecordInk> records;  // by record index
    RulerMarks ruler_marks;
    // An image of the page's size: a region render draws the records that reach into its
    // region here, band by band, and copies the region alone into the page image.
    SurfaceHolder scratch;
};

}  // namespace tivaro
