#include "app/panel/panel_attributes.h"

#include "app/panel/attribute_bindings.h"
#include "app/windows/attribute_pages.h"
#include "app/windows/gadgets.h"
#include "core/document.h"
#include "core/object_kind.h"
#include "core/text_field.h"

namespace tivaro {

namespace {

// A record that has nothing to show but its line: no fill, no text, no picture of its own.
bool shows_only_its_line(const ObjectRecord& r)
{
    const ObjectKinds kinds = kinds_of(r);
    return r.fill_kind == 0 && text_of(r.text_content).empty() && !kinds.has(ObjectKind::Picture) &&
           !kinds.has(ObjectKind::Svg);
}

}  // namespace

void take_panel_attributes(const Gadgets& g, Document& doc)
{
    if (doc.ObjectCount < 1 || doc.ObjectCount > MaxObjects) {
        return;
    }
    ObjectRecord& r = doc.ObjectTable[doc.ObjectCount];
    // The font cycle's entries are the family names themselves.
    if (g.text.FontCycle != nullptr) {
        const int entry = g.text.FontCycle->active();
        if (entry >= 0 && static_cast<std::size_t>(entry) < g.text.FontCycle->entries().size()) {
            set_text(r.font_name, g.text.FontCycle->active_text(), TextFit::Cut);
        }
    }
    take_bound_fields(g, r);
    if (g.attribute.transformation.AllPagesCheckmark != nullptr) {
        r.all_pages = g.attribute.transformation.AllPagesCheckmark->selected() ? 1 : 0;
    }
    // The panel keeps the line width of the object it last showed: after an imported drawing
    // (whose line is 0) an unfilled new object would have no line, and be lost to sight as soon
    // as it is no longer selected.
    if (shows_only_its_line(r) && r.line_width <= 0) {
        r.line_width = DefaultLineWidth;
    }
}

}  // namespace tivaro
