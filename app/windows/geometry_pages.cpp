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
    gui::StringGadget* InfoPageGadgets::*first;
    gui::StringGadget* InfoPageGadgets::*second;  // beside the first under one label, or null
    int max_length;
};

// Three rows of two fields; width and height share one label. Each field holds and shows the
// longest value the panel writes into it, with its unit (see NumberFieldSample).
const std::array<InfoField, 6> InfoFields = {{
    {"X", &InfoPageGadgets::ObjectXString, nullptr, NumberFieldLength},
    {"Y", &InfoPageGadgets::ObjectYString, nullptr, NumberFieldLength},
    {TextId::ObjectSize, &InfoPageGadgets::ObjectWidthString, &InfoPageGadgets::ObjectHeightString, NumberFieldLength},
    {TextId::Angle, &InfoPageGadgets::ObjectAngleString, nullptr, NumberFieldLength},
    {TextId::LineSize, &InfoPageGadgets::LineWidthString, nullptr, NumberFieldLength},
    {TextId::CornerRadius, &InfoPageGadgets::CornerRadiusString, nullptr, NumberFieldLength},
}};

constexpr std::size_t InfoFieldsPerRow = 2;

// A slider of the page whose gadgets are Page's.
template <class Page>
struct SliderRow {
    LabelText label;
    gui::Slider* Page::*member;
    SliderSetup setup;
};

// The sliders' ranges of position follow the page size (see follow_page_size_in_sliders); they
// start with the document's page size.
std::array<SliderRow<TransformationPageGadgets>, 4> transformation_sliders(const Document& doc)
{
    return {{
        {"X",
         &TransformationPageGadgets::ObjectXSlider,
         {.min = 0, .max = page_side_limit(doc.PageWidth), .shows_value = false}},
        {"Y",
         &TransformationPageGadgets::ObjectYSlider,
         {.min = 0, .max = page_side_limit(doc.PageHeight), .shows_value = false}},
        {TextId::SizeTitle,
         &TransformationPageGadgets::ScaleSlider,
         {.min = 1, .max = 1200, .shows_value = false}},  // Size (per cent)
        {TextId::Angle, &TransformationPageGadgets::AngleSlider, {.min = 0, .max = 360}},
    }};
}

// Shear in tenths, mirroring off or on.
const std::array<SliderRow<MatrixPageGadgets>, 4> MatrixSliders = {{
    {TextId::ShearX, &MatrixPageGadgets::ShearXSlider, {.min = -8, .max = 8}},
    {TextId::ShearY, &MatrixPageGadgets::ShearYSlider, {.min = -8, .max = 8}},
    {TextId::MirrorX, &MatrixPageGadgets::MirrorXSlider, {.min = 0, .max = 1}},
    {TextId::MirrorY, &MatrixPageGadgets::MirrorYSlider, {.min = 0, .max = 1}},
}};

// A frame of labels and their sliders, row by row in two columns so that each label stands
// beside its slider, with fillers around.
template <class Page>
std::unique_ptr<gui::Group> slider_frame(LabelText title, std::span<const SliderRow<Page>> rows, bool leading_filler,
                                         Page& g)
{
    auto frame = group_frame(title, true);
    if (leading_filler)
        frame->add(filler());
    auto* grid = frame->add(vertical_group());
    grid->set_columns(2);
    for (const SliderRow<Page>& row : rows) {
        grid->add(label(row.label));
        name_gadget(g.*row.member, grid->add(make_slider(row.setup)));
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
        name_gadget(*first_global, a);
    if (second_global)
        name_gadget(*second_global, b);
    row->add(filler());
    return row;
}

}  // namespace

std::unique_ptr<gui::Group> build_info_page(InfoPageGadgets& g)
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
        name_gadget(g.*f.first, strings->add(centred_string("", f.max_length, NumberFieldSample)));
        if (f.second)
            name_gadget(g.*f.second, strings->add(centred_string("", f.max_length, NumberFieldSample)));
    }
    frame->add(filler());
    return register_page(std::move(frame));
}

std::unique_ptr<gui::Group> build_transformation_page(TransformationPageGadgets& g, const Document& doc)
{
    auto content = vertical_group();
    content->add(slider_frame(TextId::TransformationFrame,
                              std::span<const SliderRow<TransformationPageGadgets>>(transformation_sliders(doc)), true,
                              g));
    content->add(centred_row(std::make_unique<gui::Button>("-45°"), std::make_unique<gui::Button>("+45°"),
                             &g.RotateMinus45Button, &g.RotatePlus45Button));
    content->add(centred_row(centred_label(TextId::ShowOnEveryPage), std::make_unique<gui::Checkmark>(false),
                             static_cast<gui::Text**>(nullptr), &g.AllPagesCheckmark));
    content->add(centred_row(centred_label(TextId::FixObject), std::make_unique<gui::Checkmark>(false),
                             static_cast<gui::Text**>(nullptr), &g.LockedCheckmark));
    return register_page(std::move(content));
}

std::unique_ptr<gui::Group> build_matrix_page(MatrixPageGadgets& g)
{
    return register_page(
        slider_frame("Matrix transformation", std::span<const SliderRow<MatrixPageGadgets>>(MatrixSliders), false, g));
}

}  // namespace tivaro
