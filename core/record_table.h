#pragma once
// The record table of a document: TableSize records, record 0 the document record, held on the
// heap so that a document is small enough to be a local or a member anywhere (the records alone
// take more than 11 MB). A copy copies every record.

#include <array>
#include <cstddef>
#include <memory>

#include "core/object_record.h"

namespace tivaro {

inline constexpr int TableSize = 1000;  // record 0 is the document record

class RecordTable {
public:
    RecordTable() : records_(std::make_unique<Records>()) {}
    RecordTable(const RecordTable& other) : records_(std::make_unique<Records>(*other.records_)) {}
    RecordTable& operator=(const RecordTable& other)
    {
        *records_ = *other.records_;
        return *this;
    }
    // No moves: a table always holds its records, so a moved-from document stays usable (a
    // move copies).
    ~RecordTable() = default;

    ObjectRecord& operator[](std::size_t index) { return (*records_)[index]; }
    const ObjectRecord& operator[](std::size_t index) const { return (*records_)[index]; }

    static constexpr std::size_t size() { return TableSize; }
    ObjectRecord* data() { return records_->data(); }
    const ObjectRecord* data() const { return records_->data(); }
    ObjectRecord* begin() { return data(); }
    ObjectRecord* end() { return data() + size(); }
    const ObjectRecord* begin() const { return data(); }
    const ObjectRecord* end() const { return data() + size(); }

private:
    using Records = std::array<ObjectRecord, TableSize>;
    std::unique_ptr<Records> records_;
};

}  // namespace tivaro
