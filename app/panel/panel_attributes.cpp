#include "app/panel/panel_attributes.h"

#include "app/panel/attribute_bindings.h"
#include "app/windows/gadgets.h"
#include "core/document.h"
#include "core/text_field.h"

namespace tivaro {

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
}

}  // namespace tivaro
