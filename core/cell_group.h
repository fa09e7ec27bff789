#pragma once
// Table cells and the text blocks of an imported Word page come in groups: the type word
// "%dkasten" names a cell of group %d, "%d+kasten" the group's anchor cell, which carries the
// whole group along when it is moved, deleted, sent to another page or duplicated.

#include <climits>

#include "core/object_record.h"
#include "core/working_size.h"

namespace tivaro {

// The highest group number a document starts from. Groups are numbered on from the highest one
// of a project opened; one read beyond this (no table-making comes near it) is taken as this,
// so that the groups made after it are still numbered within int.
inline constexpr int MaxCellGroup = INT_MAX / 2;

// The group number of a cell record: the decimal number its type word begins with, when the
// word contains "kasten"; 0 for every other record (groups are numbered from 1).
int cell_group(const ObjectRecord& record);

// True for the anchor cell of a group ("%d+kasten").
bool is_anchor_cell(const ObjectRecord& record);

// The type word of a cell of group (anchor or not), e.g. "3kasten", "3+kasten".
void set_cell_type_word(ObjectRecord& record, int group, bool anchor);

// The box a cell is drawn as, in page points from its top-left corner: its width and height are
// counted in font sizes, and neither its scale nor its angle changes the box. Its drawing, its
// handles and the canvas's hit test all take the box from here.
struct CellBox {
    double width = 0.0;
    double height = 0.0;
};
CellBox cell_box(const ObjectRecord& record);
// The same with the given working sizes in place of the record's own.
CellBox cell_box(const ObjectRecord& record, const WorkingSize& size);

}  // namespace tivaro
