/*
 * Shared steps of the creation commands. append_new_object adds a record and reports a full table.
 * write_common_defaults fills the fields every new kind starts from, before the command sets its
 * own.
 */
#include "app/commands/new_object.h"

#include "app/commands/error_requester.h"
#include "app/windows/gadgets.h"
#include "core/document.h"
#include "core/text_field.h"
#include "io/error_text.h"

namespace tivaro {

int append_new_object(const MainWindowGadgets& main, Document& doc)
{
    const int index = append_object(doc);
    // Index 0 is append_object's sign that the table is full. Callers must check for it before
    // writing into a record.
    if (index == 0) {
        show_error(main, error_requester_text(
                             {"The document holds 999 objects,", "the most it can hold.", "No object was added."}));
    }
    return index;
}

void write_common_defaults(const Document& doc, ObjectRecord& record)
{
    record.deleted = 0;
    record.scale = 1.0f;
    record.angle = 0.0f;
    record.page = doc.CurrentPage;
    set_text(record.fill_picture, "-");
    set_text(record.line_picture, "-");
    // Record 0 holds the document's unit, which every new object copies at creation.
    set_text(record.unit, text_of(doc.ObjectTable[0].unit));
    record.fill_kind = 0;
    record.stroke_kind = 1;
    record.gradient_angle = 0;
    record.text_alpha = 255;
    record.fill_alpha = 255;
    record.line_alpha = 255;
    record.stop1_alpha = 255;
    record.stop2_alpha = 255;
    record.fill_repeat = 1;
}

}  // namespace tivaro
