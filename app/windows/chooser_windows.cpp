// The polyline window (closed or open, straight or curved, and the button that ends the vertex
// entry) and the "Customshape" chooser with one picture button per shape kind.

#include <array>

#include "app/windows/gadget_builders.h"
#include "app/windows/gadgets.h"
#include "app/windows/window_builders.h"

namespace tivaro {

namespace {

struct ChoiceColumn {
    gui::Cycle** global;
    TextId label;
    std::vector<std::string> entries;
    int persist_id;
};

// Each cycle below its centred label, side by side.
const std::array<ChoiceColumn, 2> PolylineChoices = {{
    {&PolygonCloseCycle, TextId::PolygonClose, {"No", "Yes"}, 10},
    {&PolylinePathCycle, TextId::PolylinePath, {"Line", "Curve"}, 11},
}};

// In order of the shape kinds 0 to 14, five to a row.
const std::array<std::pair<gui::PictureButton**, int>, 15> ShapeButtons = {{
    {&ShapeStar4Button, 45},
    {&ShapeStar5Button, 46},
    {&ShapeStar6Button, 47},
    {&ShapeStar8Button, 48},
    {&ShapePentagonButton, 49},
    {&ShapeHexagonButton, 50},
    {&ShapeOctagonButton, 51},
    {&ShapeRightTriangleButton, 52},
    {&ShapeIsoscelesTriangleButton, 53},
    {&ShapeCrossButton, 54},
    {&ShapeCalloutButton, 55},
    {&ShapeLeftArrowButton, 56},
    {&ShapeUpArrowButton, 57},
    {&ShapeLeftRightArrowButton, 58},
    {&ShapeHeartButton, 59},
}};

constexpr std::size_t ShapesPerRow = 5;

}  // namespace

std::unique_ptr<gui::Window> build_polyline_window()
{
    auto root = vertical_group();
    root->set_short_help("You can change between a curve or a line and between a closed object or a open one.");
    auto* row = root->add(horizontal_group());
    for (const ChoiceColumn& c : PolylineChoices) {
        auto* column = row->add(vertical_group());
        column->add(centred_label(c.label));
        auto* cycle = keep(*c.global, column->add(std::make_unique<gui::Cycle>(c.entries)));
        cycle->set_persist_id(c.persist_id);
    }
    keep(CreatePolylineButton, root->add(std::make_unique<gui::Button>(LabelText(TextId::CreatePolyline).text())));

    auto window = make_window({.title = TextId::PolylineTitle, .depth_gadget = false, .size_gadget = false},
                              std::move(root));
    window->set_short_help("To create a polyline click on the paintarea,\n hold the button down and move the mouse.");
    keep(PolylineWindow, window.get());
    return window;
}

std::unique_ptr<gui::Window> build_shape_chooser_window()
{
    auto frame = group_frame("Mathematische Objekte");
    for (std::size_t first = 0; first < ShapeButtons.size(); first += ShapesPerRow) {
        auto* row = frame->add(horizontal_group());
        for (std::size_t i = first; i < first + ShapesPerRow; ++i)
            keep(*ShapeButtons[i].first, row->add(chooser_button(ShapeButtons[i].second)));
    }
    auto root = vertical_group();
    root->set_short_help("You can select one of many mathematicle objects.");
    root->add(std::move(frame));

    auto window = make_window({.title = TextId::CustomShapeTitle, .depth_gadget = false, .size_gadget = false},
                              std::move(root));
    keep(ShapeChooserWindow, window.get());
    return window;
}

}  // namespace tivaro
