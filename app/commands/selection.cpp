#include "app/commands/selection.h"

#include "canvas/show_page.h"
#include "core/cell_group.h"
#include "core/document.h"

namespace tivaro {

ObjectRecord* selected_record()
{
    if (SelectedObject < 1 || SelectedObject > ObjectCount)
        return nullptr;
    ObjectRecord& record = ObjectTable[static_cast<std::size_t>(SelectedObject)];
    return record.deleted != 0 ? nullptr : &record;
}

int selected_block_group()
{
    const ObjectRecord* record = selected_record();
    return record && is_anchor_cell(*record) ? cell_group(*record) : 0;
}

void for_each_group_member(int group, const std::function<void(ObjectRecord&)>& visit)
{
    if (group < 1)
        return;
    for (int i = 1; i <= ObjectCount; ++i) {
        ObjectRecord& record = ObjectTable[static_cast<std::size_t>(i)];
        if (cell_group(record) == group)
            visit(record);
    }
}

void render_current_page()
{
    show_page(SelectedObject);
}

}  // namespace tivaro
