/*
 * Finds the record that edits act on and walks the records of a cell group, both within indices
 * 1..ObjectCount of ObjectTable.
 */
#include "app/commands/selection.h"

#include "core/cell_group.h"

namespace tivaro {

ObjectRecord* selected_record(Document& doc)
{
    // The lower bound excludes record 0.
    if (doc.SelectedObject < 1 || doc.SelectedObject > doc.ObjectCount)
        return nullptr;
    ObjectRecord& record = doc.ObjectTable[static_cast<std::size_t>(doc.SelectedObject)];
    return record.deleted != 0 ? nullptr : &record;
}

int selected_block_group(Document& doc)
{
    const ObjectRecord* record = selected_record(doc);
    return record && is_anchor_cell(*record) ? cell_group(*record) : 0;
}

void for_each_group_member(Document& doc, int group, const std::function<void(ObjectRecord&)>& visit)
{
    // Group 0 means no group, so nothing is visited.
    if (group < 1)
        return;
    for (int i = 1; i <= doc.ObjectCount; ++i) {
        ObjectRecord& record = doc.ObjectTable[static_cast<std::size_t>(i)];
        // Deleted records are visited too, unlike in selected_record.
        if (cell_group(record) == group)
            visit(record);
    }
}

}  // namespace tivaro
