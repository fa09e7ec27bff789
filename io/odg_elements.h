#pragma once
// The drawing elements of an OpenOffice Draw document turned into records of the object table:
// rectangles, circles, ellipses, frames with pictures, text boxes or tables, lines, polylines, paths,
// polygons and custom shapes.

#include <string_view>

#include "io/odg_state.h"

namespace tivaro {

// Starts the record of element element_index of the import's XmlElements when it is a drawing
// element (record ImportObjectIndex + 1, cleared, with its type word and the defaults of its
// kind) and counts page ends. Returns the element index when it started a record, otherwise -1
// (also when the table is full).
int create_odg_object(OdgImport& odg, int element_index);

// Reads the element's attributes, styles, text and picture into the import's record
// ImportObjectIndex. Returns 0.
int parse_odg_shape_attributes(OdgImport& odg, int element_index);

// The attributes a record of the import starts with before its element's are read: unturned,
// unscaled, 10 by 10 points at the page's corner, with the program's text style.
void set_odg_attribute_defaults(ObjectRecord& record);

// Whether the element starts a drawing element (a shape, frame, line or connector).
bool is_odg_drawing_element(std::string_view element);

// Element element_index read as a drawing element: its record started and filled (a custom
// shape's box made its size). Nothing when it is no drawing element.
void read_odg_element(OdgImport& odg, int element_index);

}  // namespace tivaro
