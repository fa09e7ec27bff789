#include "app/panel/panel_attributes.h"

#include "app/windows/gui_objects.h"
#include "core/document.h"
#include "core/text_field.h"

namespace tivaro {

namespace {

// A cycle's position or a slider's value, stored as it stands; a gadget that is not there
// leaves the field as it was.
void take(const gui::Choice* choice, std::int32_t& field)
{
    if (choice != nullptr) {
        field = choice->active();
    }
}

void take(const gui::Slider* slider, std::int32_t& field)
{
    if (slider != nullptr) {
        field = slider->value();
    }
}

}  // namespace

void take_panel_attributes()
{
    if (ObjectCount < 1 || ObjectCount > MaxObjects) {
        return;
    }
    ObjectRecord& r = ObjectTable[ObjectCount];
    // The font cycle's entries are the family names themselves.
    if (FontCycle != nullptr) {
        const int entry = FontCycle->active();
        if (entry >= 0 && static_cast<std::size_t>(entry) < FontCycle->entries().size()) {
            set_text(r.font_name, FontCycle->active_text(), TextFit::Cut);
        }
    }
    take(FontSlantCycle, r.font_slant);
    take(FontWeightCycle, r.font_weight);
    take(LineWidthSlider, r.line_width);
    take(CornerRadiusSlider, r.corner_radius);
    take(UnderlineCycle, r.underline);
    take(FontSizeSlider, r.font_size);
    take(QuoteStyleCycle, r.quote_style);
    take(BulletStyleCycle, r.bullet_style);
    take(TextAlignCycle, r.text_align);
    take(TextValignCycle, r.text_valign);
    if (AllPagesCheckmark != nullptr) {
        r.all_pages = AllPagesCheckmark->selected() ? 1 : 0;
    }
}

}  // namespace tivaro
