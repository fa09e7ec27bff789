#pragma once
// The object frame: the steps in which every kind draws its record, written once. A kind says
// where its drawing space lies and builds its path there; the frame places the space, fills,
// dashes, strokes and draws the text.

#include <cairo.h>

#include <functional>

#include "core/object_record.h"
#include "core/working_size.h"
#include "render/draw_context.h"

namespace tivaro {

// Where an object's drawing space lies: translated to origin (the box centre for most kinds),
// turned by the record's angle, scaled (pictures: one unit per picture pixel), then sheared and
// mirrored by the record.
struct FramePlacement {
    double origin_x = 0.0;
    double origin_y = 0.0;
    double space_scale_x = 1.0;
    double space_scale_y = 1.0;
};

// The object's drawing space for as long as it lives: saves the context state, places the space
// and restores the state again when it goes. A space that cannot be placed (values that are
// not finite, a singular shear or scale) is left unplaced and tests false; nothing may then be
// drawn in it, and the context stays usable for the rest of the page.
class ObjectSpace {
public:
    ObjectSpace(cairo_t* cr, const ObjectRecord& record, const FramePlacement& placement);
    ~ObjectSpace();
    ObjectSpace(const ObjectSpace&) = delete;
    ObjectSpace& operator=(const ObjectSpace&) = delete;

    explicit operator bool() const { return placed_; }

private:
    cairo_t* cr_;
    bool placed_ = false;
};

// What a kind puts into the frame.
struct ObjectFrame {
    FramePlacement placement;
    // Builds the kind's path in the drawing space.
    std::function<void(cairo_t*)> build_path;
    // Adds to the path between fill and stroke (the circle's second lap); may be empty.
    std::function<void(cairo_t*)> before_stroke;
    bool filled = true;      // a line is never filled
    bool round_join = true;  // pictures and open polylines keep the default join
    // The box the text is drawn into (cut to whole points), when the record has text.
    bool draws_text = true;
    float text_box_w = 0.0f;
    float text_box_h = 0.0f;
};

// Draws the record in its frame: place the space, build the path, fill by the record's fill,
// dash by dash_style, line width, join, stroke by the record's line paint (gradients and
// stretched pictures across the box of the working sizes given), restore; then the text frame.
// False when the space could not be placed (nothing was drawn).
bool draw_object_frame(const DrawContext& dc, const ObjectRecord& record, const WorkingSize& size,
                       const ObjectFrame& frame);

// The text frame of a record with text, into the box box_w x box_h cut to whole points; nothing
// when the record has no text. Called after the object's own drawing.
void draw_record_text(const DrawContext& dc, const ObjectRecord& record, float box_w, float box_h);

// A size value cut toward zero to whole points, 0 for values that are not finite and clamped
// to the int range (the text box of the frame).
int cut_to_whole_points(float value);

}  // namespace tivaro
