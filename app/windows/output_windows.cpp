// The about box and the two output windows, "Export" and print: a format or destination, the
// page range on two sliders side by side, a gauge and the start button.

#include "app/windows/gadget_builders.h"
#include "app/windows/gadgets.h"
#include "app/windows/window_builders.h"
#include "platform/gui/gauge.h"

namespace tivaro {

namespace {

// Pages run from 1 to 100; opening the window lowers the maximum to the last page in use.
constexpr SliderSetup PageRangeSlider{.min = 1, .max = 100, .value = 1};

constexpr WindowLayout output_window(LabelText title)
{
    return {.title = title, .depth_gadget = false, .size_gadget = false};
}

// "From" and "To" side by side, each slider below its label.
std::unique_ptr<gui::Group> page_range_row(gui::Slider*& from, int from_persist_id, gui::Slider*& to, int to_persist_id)
{
    auto row = horizontal_group();
    auto* left = row->add(vertical_group());
    left->add(centred_label(TextId::FromPage));
    SliderSetup setup = PageRangeSlider;
    setup.persist_id = from_persist_id;
    name_gadget(from, left->add(make_slider(setup)));
    auto* right = row->add(vertical_group());
    right->add(centred_label(TextId::ToPage));
    setup.persist_id = to_persist_id;
    name_gadget(to, right->add(make_slider(setup)));
    return row;
}

}  // namespace

std::unique_ptr<gui::AboutWindow> build_about_window(OutputWindowGadgets& g)
{
    auto window = std::make_unique<gui::AboutWindow>();
    name_gadget(g.AboutWindow, window.get());
    return window;
}

std::unique_ptr<gui::Window> build_export_window(OutputWindowGadgets& g)
{
    auto root = vertical_group();
    root->set_short_help("Here you can export a document.");
    auto* format = name_gadget(g.ExportFormatCycle,
                               root->add(std::make_unique<gui::Cycle>(std::vector<std::string>{"PDF", "EPS", "SVG"})));
    format->set_persist_id(2);
    root->add(page_range_row(g.ExportFromSlider, 3, g.ExportToSlider, 4));
    name_gadget(g.ExportGauge, root->add(std::make_unique<gui::Gauge>(100, true)));
    name_gadget(g.ExportStartButton, root->add(std::make_unique<gui::Button>("Export...")));

    auto window = make_window(output_window("Export"), std::move(root));
    name_gadget(g.ExportWindow, window.get());
    return window;
}

std::unique_ptr<gui::Window> build_print_window(OutputWindowGadgets& g)
{
    auto root = vertical_group();
    root->set_short_help("Here you can print a document.");
    auto* destination =
        name_gadget(g.PrintDestinationString, root->add(std::make_unique<gui::StringGadget>("PAR:print.ps")));
    destination->set_persist_id(5);
    root->add(page_range_row(g.PrintFromSlider, 6, g.PrintToSlider, 7));
    name_gadget(g.PrintGauge, root->add(std::make_unique<gui::Gauge>(100, true)));
    name_gadget(g.PrintStartButton, root->add(std::make_unique<gui::Button>(LabelText(TextId::PrintTitle).text())));

    auto window = make_window(output_window(TextId::PrintTitle), std::move(root));
    name_gadget(g.PrintWindow, window.get());
    return window;
}

}  // namespace tivaro
