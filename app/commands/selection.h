#pragma once
// What the edit commands act on: the selected record, and the cell group it carries along.

#include <functional>

#include "core/document.h"
#include "core/object_record.h"

namespace tivaro {

// The selected record while it is a live object of the document; null when nothing is
// selected, when the index lies beyond the document or the record has been deleted. Edits never
// reach the document record 0 or a record that is no longer drawn.
ObjectRecord* selected_record(Document& doc);

// The group the selected record carries along when it is deleted, moved to another page or
// duplicated: its own group when it is the anchor cell of a table or text block, else 0. Taken
// from the selected record itself, so an anchor grabbed earlier never acts for another object.
int selected_block_group(Document& doc);

// Calls visit for every record 1..ObjectCount of the group (groups are numbered from 1).
void for_each_group_member(Document& doc, int group, const std::function<void(ObjectRecord&)>& visit);

}  // namespace tivaro
