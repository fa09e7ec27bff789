#pragma once
// What a record's drawing reads, as bytes: two records whose keys are equal draw the same
// pixels in the same place. The drawing caches (where a record's drawing lies on the page)
// compare keys to learn which records changed since they were last drawn, whoever wrote them:
// every editor of the program writes the records directly.

#include <string>

#include "core/object_record.h"

namespace tivaro {

// Whether a key holds the record's place on the page (x and y). A key without it is equal for a
// record before and after a move that changed nothing else.
enum class KeyPlace { Included, LeftOut };

// Appends the key of every field that drawing reads (all but the mark of the last click). Texts
// count up to their terminator; sizes as the record's kinds draw with them; a picture counts by
// its identity, not by its pixels (a shared picture never changes: a record that shows other
// pixels holds another picture).
void append_drawing_key(std::string& bytes, const ObjectRecord& r, KeyPlace place = KeyPlace::Included);

}  // namespace tivaro
