/*
 * Keeps the records a reader makes by their 1-based document index, growing the deque on demand,
 * and builds refused results or moves the records into the document's table.
 */
#include "io/import_result.h"

#include <stdexcept>

namespace tivaro {

ObjectRecord& ImportRecords::operator[](int index)
{
    if (index < 1) {
        throw std::out_of_range("import record " + std::to_string(index));
    }
    // Asking for 3 when one is made appends records 2 and 3 cleared.
    while (made() < index) {
        records_.emplace_back();
    }
    return records_[static_cast<std::size_t>(index - 1)];
}

const ObjectRecord& ImportRecords::operator[](int index) const
{
    // The const form never grows: an index past made() throws.
    if (index < 1 || index > made()) {
        throw std::out_of_range("import record " + std::to_string(index));
    }
    return records_[static_cast<std::size_t>(index - 1)];
}

ImportResult refused_import(const std::string& text)
{
    ImportResult result;
    result.status = Status::failure(text);
    return result;
}

void move_records(ImportResult& result, Document& doc)
{
    for (int r = 1; r <= result.records.made(); ++r) {
        // Record 0 of the table is left as it was.
        doc.ObjectTable[static_cast<std::size_t>(r)] = std::move(result.records[r]);
    }
}

}  // namespace tivaro
