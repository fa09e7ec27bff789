#include "core/document.h"

namespace tivaro {

int append_object()
{
    if (ObjectCount >= MaxObjects) {
        return 0;
    }
    ++ObjectCount;
    clear_record(ObjectTable[ObjectCount]);
    return ObjectCount;
}

void renew_document()
{
    ObjectCount = 0;
    PictureInsertionPage = 0;
}

bool on_page(const ObjectRecord& record, int page)
{
    return record.deleted == 0 && (record.page == page || record.all_pages == 1);
}

}  // namespace tivaro
