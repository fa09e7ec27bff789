// The polyline window (closed or open, straight or curved, and the button that ends the vertex
// entry) and the "Customshape" chooser with one picture button per shape kind.

#include <array>

#include "app/windows/gadget_builders.h"
#include "app/windows/gadgets.h"
#include "app/windows/window_builders.h"

namespace tivaro {

namespace {

// One labelled cycle of the polyline window. member names the slot in PolylineWindowGadgets where
// the built cycle is stored, so one loop builds both cycles.
struct ChoiceColumn {
    gui::Cycle* PolylineWindowGadgets::*member;
    TextId label;
    std::vector<std::string> entries;
    // The cycle's persistence ID, which has its choice stored and loaded with the settings.
    int persist_id;
};

// Each cycle below its centred label, side by side.
const std::array<ChoiceColumn, 2> PolylineChoices = {{
    {&PolylineWindowGadgets::PolygonCloseCycle, TextId::PolygonClose, {"No", "Yes"}, 10},
    {&PolylineWindowGadgets::PolylinePathCycle, TextId::PolylinePath, {"Line", "Curve"}, 11},
}};

// In order of the shape kinds 0 to 14, five to a row.
const std::array<std::pair<gui::PictureButton * ShapeChooserGadgets::*, int>, 15> ShapeButtons = {{
    {&ShapeChooserGadgets::ShapeStar4Button, 45},
    {&ShapeChooserGadgets::ShapeStar5Button, 46},
    {&ShapeChooserGadgets::ShapeStar6Button, 47},
    {&ShapeChooserGadgets::ShapeStar8Button, 48},
    {&ShapeChooserGadgets::ShapePentagonButton, 49},
    {&ShapeChooserGadgets::ShapeHexagonButton, 50},
    {&ShapeChooserGadgets::ShapeOctagonButton, 51},
    {&ShapeChooserGadgets::ShapeRightTriangleButton, 52},
    {&ShapeChooserGadgets::ShapeIsoscelesTriangleButton, 53},
    {&ShapeChooserGadgets::ShapeCrossButton, 54},
    {&ShapeChooserGadgets::ShapeCalloutButton, 55},
    {&ShapeChooserGadgets::ShapeLeftArrowButton, 56},
    {&ShapeChooserGadgets::ShapeUpArrowButton, 57},
    {&ShapeChooserGadgets::ShapeLeftRightArrowButton, 58},
    {&ShapeChooserGadgets::ShapeHeartButton, 59},
}};

// The count of ShapeButtons must be a multiple of this, because the inner loop runs full rows
// without a bound check. The 15 buttons give rows 0-4, 5-9 and 10-14.
constexpr std::size_t ShapesPerRow = 5;

}  // namespace

// Builds a row of the two choice columns above the create button, keeping each cycle's pointer in
// g.
std::unique_ptr<gui::Window> build_polyline_window(PolylineWindowGadgets& g)
{
    auto root = vertical_group();
    root->set_short_help("You can change between a curve or a line and between a closed object or a open one.");
    auto* row = root->add(horizontal_group());
    // Columns follow the table's order, with closing on the left and the path on the right.
    for (const ChoiceColumn& c : PolylineChoices) {
        auto* column = row->add(vertical_group());
        column->add(centred_label(c.label));
        auto* cycle = name_gadget(g.*c.member, column->add(std::make_unique<gui::Cycle>(c.entries)));
        cycle->set_persist_id(c.persist_id);
    }
    name_gadget(g.CreatePolylineButton,
                root->add(std::make_unique<gui::Button>(LabelText(TextId::CreatePolyline).text())));

    // A fixed window with neither a depth gadget nor a size gadget.
    auto window =
        make_window({.title = TextId::PolylineTitle, .depth_gadget = false, .size_gadget = false}, std::move(root));
    window->set_short_help("To create a polyline click on the paintarea,\n hold the button down and move the mouse.");
    name_gadget(g.PolylineWindow, window.get());
    return window;
}

// Three rows of five picture buttons inside one frame, under a help text.
std::unique_ptr<gui::Window> build_shape_chooser_window(ShapeChooserGadgets& g)
{
    auto frame = group_frame("Mathematische Objekte");
    for (std::size_t first = 0; first < ShapeButtons.size(); first += ShapesPerRow) {
        auto* row = frame->add(horizontal_group());
        // Each button is stored in its table slot and built from the number paired with it.
        for (std::size_t i = first; i < first + ShapesPerRow; ++i)
            name_gadget(g.*ShapeButtons[i].first, row->add(chooser_button(ShapeButtons[i].second)));
    }
    auto root = vertical_group();
    root->set_short_help("You can select one of many mathematicle objects.");
    root->add(std::move(frame));

    // Like the polyline window, it has no depth gadget and no size gadget.
    auto window =
        make_window({.title = TextId::CustomShapeTitle, .depth_gadget = false, .size_gadget = false}, std::move(root));
    name_gadget(g.ShapeChooserWindow, window.get());
    return window;
}

}  // namespace tivaro
