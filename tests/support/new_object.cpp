/*
 * Appends a record and gives each field a fixed start value, so records built in code start out
 * the way the tests expect a new object to.
 */
#include "tests/support/new_object.h"

#include "core/colour.h"
#include "core/document.h"
#include "core/text_field.h"

namespace tivaro::test {

ObjectRecord* append_new_object(Document& doc, std::string_view type_word)
{
    const int index = append_object(doc);
    // Index 0 means no record was added; record 0 holds document settings, such as the unit copied
    // below.
    if (index == 0) {
        return nullptr;
    }
    ObjectRecord& r = doc.ObjectTable[index];
    set_text(r.type_word, type_word);
    set_text(r.fill_picture, "-");
    set_text(r.line_picture, "-");
    set_text(r.path, "-");
    set_text(r.font_name, "Arial");
    set_text(r.unit, text_of(doc.ObjectTable[0].unit));
    r.page = doc.CurrentPage;
    r.scale = 1.0f;
    r.line_width = 1;
    r.stroke_kind = 1;
    r.line_rgb = {0, 0, 0};
    r.fill_rgb = {White, White, White};
    r.gradient_rgb1 = {0, 0, 0};
    r.gradient_rgb2 = {White, White, White};
    r.text_alpha = r.fill_alpha = r.line_alpha = r.stop1_alpha = r.stop2_alpha = 255;
    r.font_size = 18;
    r.fill_repeat = 1;
    return &r;
}

}  // namespace tivaro::test
