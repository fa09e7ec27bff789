#pragma once
// The working sizes of a record: the width, height and extents that its drawing, its handles,
// the hit test and the object list go by. Each kind of object derives some of them from its own
// fields (a rectangle its width from its extent, a custom shape its extents from its width,
// a magnet line its size from the page), by the rules below. The page image keeps the sizes it
// drew with in the record, and saved files store them as they stand; anything else computes them
// from the record.

#include <array>

#include "core/object_record.h"
#include "core/type_words.h"

namespace tivaro {

struct WorkingSize {
    float width = 0.0f;
    float height = 0.0f;
    float extent_x = 0.0f;
    float extent_y = 0.0f;
    friend bool operator==(const WorkingSize&, const WorkingSize&) = default;
};

// The kinds that a type word can name, each drawn by a routine of its own.
enum class DrawnKind { CustomShape, Polyline, Circle, Ellipse, Rectangle, Svg, Line, Cell, Picture, Text };

struct KindWord {
    DrawnKind kind;
    const char* word;
};

// The order in which the kinds of one record are drawn and their rules applied. Every kind whose
// word occurs in the type word counts ("SVGbild" is an SVG picture and a picture).
inline constexpr std::array<KindWord, 10> KindsInDrawingOrder = {{
    {DrawnKind::CustomShape, type_words::CustomShape},
    {DrawnKind::Polyline, type_words::Polyline},
    {DrawnKind::Circle, type_words::Circle},
    {DrawnKind::Ellipse, type_words::Ellipse},
    {DrawnKind::Rectangle, type_words::Rectangle},
    {DrawnKind::Svg, type_words::Svg},
    {DrawnKind::Line, type_words::Line},
    {DrawnKind::Cell, type_words::Cell},
    {DrawnKind::Picture, type_words::Picture},
    {DrawnKind::Text, type_words::Text},
}};

// The minimum rule of the working sizes: a value below 1.0 becomes minimum / scale (minimum
// itself when the scale is 0 or not finite, so that no infinity is stored).
float working_size(float value, float minimum, float scale);

// The four fields as they stand in the record.
WorkingSize stored_working_size(const ObjectRecord& record);

// What drawing one kind does to the sizes it is given (a polyline and a table cell keep them).
void apply_kind_rule(DrawnKind kind, const ObjectRecord& record, WorkingSize& size);

// Calls visit(kind, size) for each kind of the record in drawing order, where size is what the
// record's stored sizes become under the rules of that kind and of the kinds before it: the
// sizes that kind is drawn with.
template <typename Visit>
void for_each_kind(const ObjectRecord& record, Visit&& visit)
{
    WorkingSize size = stored_working_size(record);
    for (const KindWord& entry : KindsInDrawingOrder) {
        if (has_type(record, entry.word)) {
            apply_kind_rule(entry.kind, record, size);
            visit(entry.kind, static_cast<const WorkingSize&>(size));
        }
    }
}

// The sizes after the rules of all the record's kinds: what its handles show.
WorkingSize kinds_working_size(const ObjectRecord& record);

// The sizes after the rules of all its kinds and, for a placed magnet line, its page-long size:
// what the page image leaves in the record once it has drawn it with its editing marks.
WorkingSize working_size_of(const ObjectRecord& record, double page_width, double page_height);

// Writes working_size_of into the record's four fields, as the page image does for each record
// it draws.
void store_working_size(ObjectRecord& record, double page_width, double page_height);

}  // namespace tivaro
