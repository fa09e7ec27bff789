#pragma once
// The working sizes of a record: the width, height and extents that its drawing, its handles,
// the hit test and the object list go by. Each kind of object derives some of them from its own
// fields (a rectangle its width from its extent, a custom shape its extents from its width,
// a magnet line its size from the page), by the rules below. The page image keeps the sizes it
// drew with in the record, and saved files store them as they stand; anything else computes them
// from the record.

#include <array>

#include "core/object_kind.h"
#include "core/object_record.h"

namespace tivaro {

struct WorkingSize {
    float width = 0.0f;
    float height = 0.0f;
    float extent_x = 0.0f;
    float extent_y = 0.0f;
    friend bool operator==(const WorkingSize&, const WorkingSize&) = default;
};

// The minimum rule of the working sizes: a value below 1.0 becomes minimum / scale (minimum
// itself when the scale is 0 or not finite, so that no infinity is stored).
float working_size(float value, float minimum, float scale);

// The four fields as they stand in the record.
WorkingSize stored_working_size(const ObjectRecord& record);

// What drawing one kind does to the sizes it is given (a polyline and a table cell keep them).
void apply_kind_rule(ObjectKind kind, const ObjectRecord& record, WorkingSize& size);

// Calls visit(kind, size) for each kind of the record in drawing order, where size is what the
// record's stored sizes become under the rules of that kind and of the kinds before it: the
// sizes that kind is drawn with.
template <typename Visit>
void for_each_kind(const ObjectRecord& record, Visit&& visit)
{
    WorkingSize size = stored_working_size(record);
    const ObjectKinds kinds = kinds_of(record);
    for (ObjectKind kind : KindsInDrawingOrder) {
        if (kinds.has(kind)) {
            apply_kind_rule(kind, record, size);
            visit(kind, static_cast<const WorkingSize&>(size));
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
