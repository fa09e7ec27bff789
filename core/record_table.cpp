#include "core/record_table.h"

#include <algorithm>
#include <memory>

namespace tivaro {

namespace {

ObjectRecord* reserve_records()
{
    // Storage of this size comes from the system as pages that are not touched until used.
    return static_cast<ObjectRecord*>(
        ::operator new (sizeof(ObjectRecord) * TableSize, std::align_val_t{alignof(ObjectRecord)}));
}

}  // namespace

RecordTable::RecordTable() : records_(reserve_records()) {}

RecordTable::RecordTable(const RecordTable& other) : records_(reserve_records())
{
    // Records the other table never made read as cleared ones, as they will here.
    try {
        for (; made_ < other.made_; ++made_) {
            new (records_.get() + made_) ObjectRecord(other.records_.get()[made_]);
        }
    } catch (...) {
        std::destroy_n(records_.get(), made_);
        throw;
    }
}

RecordTable& RecordTable::operator=(const RecordTable& other)
{
    if (this == &other) {
        return *this;
    }
    reach(other.made_);
    for (std::size_t i = 0; i < made_; ++i) {
        records_.get()[i] = i < other.made_ ? other.records_.get()[i] : ObjectRecord{};
    }
    return *this;
}

RecordTable::~RecordTable()
{
    std::destroy_n(records_.get(), made_);
}

void RecordTable::make_up_to(std::size_t count) const
{
    count = std::min(count, static_cast<std::size_t>(TableSize));
    for (; made_ < count; ++made_) {
        new (records_.get() + made_) ObjectRecord();
    }
}

}  // namespace tivaro
