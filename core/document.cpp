/*
 * Grows, empties and queries the document's object table, leaving record 0, the document record,
 * alone.
 */
#include "core/document.h"

#include <algorithm>

namespace tivaro {

int append_object(Document& doc)
{
    if (doc.ObjectCount >= MaxObjects) {
        return 0;
    }
    ++doc.ObjectCount;
    // The count is raised first, so the first record appended is index 1; the check above caps the
    // index at MaxObjects, which is TableSize - 1.
    clear_record(doc.ObjectTable[doc.ObjectCount]);
    return doc.ObjectCount;
}

void renew_document(Document& doc)
{
    doc.ObjectCount = 0;
    doc.PictureInsertionPage = 0;
    release_pictures_from(doc, 1);
}

void release_pictures_from(Document& doc, int first)
{
    for (int i = std::max(first, 1); i < TableSize; ++i) {
        ObjectRecord& record = doc.ObjectTable[static_cast<std::size_t>(i)];
        record.fill_pixels = nullptr;
        record.line_pixels = nullptr;
    }
}

bool on_page(const ObjectRecord& record, int page)
{
    return record.deleted == 0 && (record.page == page || record.all_pages == 1);
}

}  // namespace tivaro
