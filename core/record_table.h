#pragma once
// The record table of a document: TableSize records, record 0 the document record, held on the
// heap so that a document is small enough to be a local or a member anywhere (the records take
// more than 11 MB). Storage for all of them is reserved at once, but a record is made (cleared)
// only when it is first reached, so a document pays for the records it uses, not for the table:
// the pages of the rest are never touched. A record never reached reads as a cleared one. A copy
// copies every record.

#include <cstddef>
#include <memory>
#include <new>

#include "core/object_record.h"

namespace tivaro {

inline constexpr int TableSize = 1000;  // record 0 is the document record

class RecordTable {
public:
    RecordTable();
    RecordTable(const RecordTable& other);
    RecordTable& operator=(const RecordTable& other);
    // No moves: a table always holds its records, so a moved-from document stays usable (a
    // move copies).
    ~RecordTable();

    ObjectRecord& operator[](std::size_t index) { return reach(index + 1)[index]; }
    const ObjectRecord& operator[](std::size_t index) const { return reach(index + 1)[index]; }

    static constexpr std::size_t size() { return TableSize; }
    // The whole table as one array: every record is made first.
    ObjectRecord* data() { return reach(TableSize); }
    const ObjectRecord* data() const { return reach(TableSize); }
    ObjectRecord* begin() { return data(); }
    ObjectRecord* end() { return data() + size(); }
    const ObjectRecord* begin() const { return data(); }
    const ObjectRecord* end() const { return data() + size(); }
    // The first count records as an array: only they are made.
    const ObjectRecord* first(std::size_t count) const { return reach(count); }

private:
    struct StorageRelease {
        void operator()(ObjectRecord* records) const
        {
            ::operator delete (records, std::align_val_t{alignof(ObjectRecord)});
        }
    };

    // Makes the records up to count (cleared) and returns the table's first record. Reading a
    // record makes it too: a record that exists reads as it always would.
    ObjectRecord* reach(std::size_t count) const
    {
        if (count > made_) {
            make_up_to(count);
        }
        return records_.get();
    }
    void make_up_to(std::size_t count) const;

    std::unique_ptr<ObjectRecord, StorageRelease> records_;
    mutable std::size_t made_ = 0;
};

}  // namespace tivaro
