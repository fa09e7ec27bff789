#pragma once
// Scaling an object by a handle so that the handle stays under the pointer: the object grows or
// shrinks about the corner opposite the grabbed one, which stays where it is on the page, and
// its position follows. The one handle beyond the lower right corner that also turns the object
// turns it about its centre as well, so that the handle follows the pointer round.

#include <optional>

#include "core/editor_state.h"
#include "core/object_record.h"

namespace tivaro {

// Where a scale by a handle leaves the object.
struct HandlePlace {
    float x = 0.0f;
    float y = 0.0f;
    float scale = 0.0f;
    float angle = 0.0f;
};

// The grab of a press at page point pointer on the record: corner 0..3 (lower right, upper
// right, upper left, lower left before turning) of its handle box, the handle margin pt beyond
// each side of the box (the four corner handles sit on the box's corners, the turning handle
// beyond its lower right corner).
HandleGrab grab_handle(const ObjectRecord& record, int corner, float margin, PagePoint pointer);

// The object scaled about the grab's anchor corner, its angle kept, with the handle brought as
// close to the pointer as a scale can bring it (never below scale 0). Nothing when the grab
// leaves no direction to scale along (an object without size or scale).
std::optional<HandlePlace> scale_by_handle(const HandleGrab& grab, PagePoint pointer);

// The object scaled about the grab's anchor corner and then turned about its centre, so that the
// handle ends under the pointer. Nothing when the pointer is on the anchor.
std::optional<HandlePlace> scale_and_turn_by_handle(const HandleGrab& grab, PagePoint pointer);

}  // namespace tivaro
