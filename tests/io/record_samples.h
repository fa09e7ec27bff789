#pragma once
// Objects for the tests of project files, and the comparison of what a project keeps.

#include <string>

#include "core/object_record.h"

namespace tivaro::testing_support {

// An object with a different value in every field, the saved ones and the others. Its pictures
// are named "/home/anna/Pictures/holiday.png" and "Pattern/stripes.png".
ObjectRecord full_object();

// Expects every field that a project carries to be equal (picture names apart), naming the field
// that differs.
void expect_saved_fields_equal(const ObjectRecord& a, const ObjectRecord& b);

// A record file of count copies of one object, made without a table to hold them.
std::string record_file_of_copies(const ObjectRecord& object, int count);

}  // namespace tivaro::testing_support
