#pragma once
// The geometry of a custom shape ("draw:enhanced-geometry"): its preset type, its view box, the
// outline of its enhanced path with the path's formulas worked out, and its mirroring.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "io/odg_outline.h"

namespace tivaro {

struct EnhancedGeometry {
    std::string type;  // "rectangle", "star5", "non-primitive" ...
    ViewBox view{0.0f, 0.0f, 21600.0f, 21600.0f};
    // "svg:viewBox" given without a size ("0 0 0 0", as shapes from Office files have it): the
    // path counts in hundredths of a millimetre of the shape's own size.
    bool view_of_shape = false;
    std::vector<double> modifiers;  // $0, $1 ...
    std::string path;               // draw:enhanced-path
    std::string text_areas;         // draw:text-areas: left, top, right and bottom of each, as formulas
    std::vector<std::pair<std::string, std::string>> equations;  // name, formula
    // Fontwork ("draw:text-path"): the text itself is the shape, set along its path, which is
    // not drawn.
    bool text_path = false;
    bool mirror_horizontal = false;
    bool mirror_vertical = false;
};

// One connected piece of an enhanced path, and how its set of sub-paths is painted.
struct EnhancedPiece {
    OutlinePiece outline;
    bool filled = true;   // its set has no "F"
    bool stroked = true;  // its set has no "S"
    bool hole = false;    // inside an earlier filled piece of its set: the even-odd fill leaves it open
};

struct EnhancedOutline {
    std::vector<EnhancedPiece> pieces;
    bool curved = false;  // it had curves or arcs
};

// The view box of a geometry whose path counts in the shape's own size made that size, for a
// shape of width x height points.
void size_view_to_shape(EnhancedGeometry& geometry, float width, float height);

// The pieces of the enhanced path in the view box, for a shape of width x height points: every
// command worked out, curves and arcs as straight steps that stray at most tolerance (in the
// view box's units) from them. Reading stops at a command without all its parameters.
EnhancedOutline enhanced_outline(const EnhancedGeometry& geometry, float width, float height, float tolerance);

// A formula of an enhanced geometry worked out ("$0 *sin(?f0 *(pi/180))", "left+?f2 ",
// "if(?f1,3,4)"...); 0 for what cannot be worked out. Numbers only, never infinite.
double evaluate_formula(const EnhancedGeometry& geometry, std::string_view formula, float width, float height);

}  // namespace tivaro
