#pragma once
// What a record's drawing reads but its place (x and y), as bytes: two records whose keys are
// equal draw the same pixels, each where its place puts them. The drawing caches (where a
// record's drawing lies on the page) compare keys and places to learn which records changed
// since they were last drawn, whoever wrote them: every editor of the program writes the records
// directly. A record that only moved keeps its key.

#include <string>

#include "core/object_record.h"

namespace tivaro {

// Appends the key of every field that drawing reads (all but the place and the mark of the last
// click). Texts count up to their terminator; sizes as the record's kinds draw with them; a
// picture counts by its identity, not by its pixels (a shared picture never changes: a record
// that shows other pixels holds another picture).
void append_drawing_key(std::string& bytes, const ObjectRecord& r);

}  // namespace tivaro
