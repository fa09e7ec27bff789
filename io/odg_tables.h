#pragma once
// Tables in frames of an OpenOffice Draw document ("table:table"): each cell a rectangle of its
// own at its column's and row's place, filled and bordered as its cell style says, with its text
// set in it as every shape's text is.

#include "io/odg_state.h"

namespace tivaro {

// Reads the table of the frame that starts at element element_index into records from
// ImportObjectIndex (the frame's record, whose box the table fills from its top-left corner)
// on; ImportObjectIndex ends at the last record made. False, changing nothing, when the frame
// holds no table. Cells beyond the object table's room are left out, and told.
bool read_odg_table(OdgImport& odg, int element_index);

}  // namespace tivaro
