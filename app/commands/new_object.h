#pragma once
// What every command that adds an object shares: the appended record, the refusal when the
// table is full, and the defaults common to every new kind.

#include "core/document.h"
#include "core/object_record.h"

namespace tivaro {

struct MainWindowGadgets;

// Appends a cleared record at ObjectCount + 1 and returns its index. When the table already
// holds 999 objects it shows an "Error !" requester over the main window, changes nothing and
// returns 0.
int append_new_object(const MainWindowGadgets& main, Document& doc);

// The defaults common to every kind a creation command makes: live, scale 1, angle 0, on the
// document's CurrentPage, no pictures, the document unit, no fill, a single-colour outline,
// gradient angle 0, every opacity 255, pattern tiled.
void write_common_defaults(const Document& doc, ObjectRecord& record);

}  // namespace tivaro
