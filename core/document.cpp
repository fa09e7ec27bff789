#include "core/document.h"

namespace tivaro {

int append_object(Document& doc)
{
    if (doc.ObjectCount >= MaxObjects) {
        return 0;
    }
    ++doc.ObjectCount;
    clear_record(doc.ObjectTable[doc.ObjectCount]);
    return doc.ObjectCount;
}

void renew_document(Document& doc)
{
    doc.ObjectCount = 0;
    doc.PictureInsertionPage = 0;
}

bool on_page(const ObjectRecord& record, int page)
{
    return record.deleted == 0 && (record.page == page || record.all_pages == 1);
}

}  // namespace tivaro
