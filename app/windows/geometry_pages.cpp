// The pages of the "Attribute" window about an object's geometry: Info (the values typed with
// the document unit), Transformation (position, scale and angle on sliders, turning by 45
// degrees, every page and fixed) and Matrix (shear and mirror).

#include <array>
#include <span>

#include "app/windows/attribute_pages.h"
#include "app/windows/gadget_builders.h"
#include "app/windows/gadgets.h"
#include "app/windows/page_size_buttons.h"
#include "core/document.h"

namespace tivaro {

namespace {

struct InfoField {
    LabelText label;
    gui::StringGadget** first;
    gui::StringGadget** second;  // beside the first under one label, or null
    int max_length;
};

// Three rows of two fields; width and height share one label. Each field holds and shows the
// longest value the panel writes into it, with its unit (see NumberFieldSample).
const std::array<InfoField, 6> InfoFields = {{
    {"X", &ObjectXString, nullptr, NumberFieldLength},
    {"Y", &ObjectYString, nullptr, NumberFieldLength},
    {TextId::ObjectSize, &ObjectWidthString, &ObjectHeightString, NumberFieldLength},
    {TextId::Angle, &ObjectAngleString, nullptr, NumberFieldLength},
    {TextId::LineSize, &LineWidthString, nullptr, NumberFieldLength},
    {TextId::CornerRadius, &CornerRadiusString, nullptr, NumberFieldLength},
}};

constexpr std::size_t InfoFieldsPerRow = 2;

struct SliderRow {
    LabelText label;
    gui::Slider** global;
    SliderSetup setup;
};

// The sliders' ranges of position follow the page size (see follow_page_size_in_sliders); they
// start with the page size of the moment.
std::array<SliderRow, 4> transformation_sliders()
{
    return {{
        {"X", &ObjectXSlider, {.min = 0, .max = page_side_limit(PageWidth), .shows_value = false}},
        {"Y", &ObjectYSlider, {.min = 0, .max = page_side_limit(PageHeight), .shows_value = false}},
        {TextId::SizeTitle, &ScaleSlider, {.min = 1, .max = 1200, .shows_value = false}},  // Size (per cent)
        {TextId::Angle, &AngleSlider, {.min = 0, .max = 360}},
    }};
}

// Shear in tenths, mirroring off or on.
const std::array<SliderRow, 4> MatrixSliders = {{
    {TextId::ShearX, &ShearXSlider, {.min = -8, .max = 8}},
    {TextId::ShearY, &ShearYSlider, {.min = -8, .max = 8}},
    {TextId::MirrorX, &MirrorXSlider, {.min = 0, .max = 1}},
    {TextId::MirrorY, &MirrorYSlider, {.min = 0, .max = 1}},
}};

// A frame of labels and their sliders, row by row in two columns so that each label stands
// beside its slider, with fillers around.
std::unique_ptr<gui::Group> slider_frame(LabelText title, std::span<const SliderRow> rows, bool leading_filler)
{
    auto frame = group_frame(title, true);
    if (leading_filler)
        frame->add(filler());
    auto* grid = frame->add(vertical_group());
    grid->set_columns(2);
    for (const SliderRow& row : rows) {
        grid->add(label(row.label));
        keep(*row.global, grid->add(make_slider(row.setup)));
    }
    frame->add(filler());
    return frame;
}

// A row of a filler, a button or label with its gadget, and a filler.
template <class A, class B>
std::unique_ptr<gui::Group> centred_row(std::unique_ptr<A> first, std::unique_ptr<B> second, A** first_global,
                                        B** second_global)
{
    auto row = horizontal_group();
    row->add(filler());
    auto* a = row->add(std::move(first));
    auto* b = row->add(std::move(second));
    if (first_global)
        keep(*first_global, a);
    if (second_global)
        keep(*second_global, b);
    row->add(filler());
    return row;
}

}  // namespace

std::unique_ptr<gui::Group> build_info_page()
{
    auto frame = group_frame(TextId::ObjectInfo);
    frame->add(filler());
    gui::Group* row = nullptr;
    for (std::size_t i = 0; i < InfoFields.size(); ++i) {
        if (i % InfoFieldsPerRow == 0)
            row = frame->add(horizontal_group());
        const InfoField& f = InfoFields[i];
        auto* cell = row->add(vertical_group());
        cell->add(centred_label(f.label));
        auto* strings = cell->add(horizontal_group());
        keep(*f.first, strings->add(centred_string("", f.max_length, NumberFieldSample)));
        if (f.second)
            keep(*f.second, strings->add(centred_string("", f.max_length, NumberFieldSample)));
    }
    frame->add(filler());
    return register_page(std::move(frame));
}

std::unique_ptr<gui::Group> build_transformation_page()
{
    auto content = vertical_group();
    content->add(slider_frame(TextId::TransformationFrame, transformation_sliders(), true));
    content->add(centred_row(std::make_unique<gui::Button>("-45°"), std::make_unique<gui::Button>("+45°"),
                             &RotateMinus45Button, &RotatePlus45Button));
    content->add(centred_row(centred_label(TextId::ShowOnEveryPage), std::make_unique<gui::Checkmark>(false),
                             static_cast<gui::Text**>(nullptr), &AllPagesCheckmark));
    content->add(centred_row(centred_label(TextId::FixObject), std::make_unique<gui::Checkmark>(false),
                             static_cast<gui::Text**>(nullptr), &LockedCheckmark));
    return register_page(std::move(content));
}

std::unique_ptr<gui::Group> build_matrix_page()
{
    return register_page(slider_frame("Matrix transformation", MatrixSliders, false));
}

}  // namespace tivaro
