/*
 * Builds the panel fixture. The constructor resets the document, installs the panel services and
 * has the object list follow pages, then opens the main and attribute windows. The destructor
 * clears the rows, colour mode, zoom and angle, then resets the document again. run_queued empties
 * the input queue, dispatching each ID in order.
 */
#include "panel_fixture.h"

#include "app/panel/attribute_panel.h"
#include "app/panel/object_list.h"
#include "canvas/canvas_state.h"
#include "tests/support/page_harness.h"

namespace tivaro::app_testing {

PanelTest::PanelTest()
{
    reset_document();
    install_panel_services(program);
    follow_pages_in_the_object_list();
    ed.ZoomFactor = 1.0f;
    program.panel.ColourModeChoice = {};
    g.main.MainWindow->open();
    g.attribute.AttributeWindow->open();
    g.attribute.AttributeWindowOpen = 1;
}

PanelTest::~PanelTest()
{
    program.panel.ObjectListRows.clear();
    program.panel.ColourModeChoice = {};
    ed.ZoomFactor = 1.0f;
    ed.AngleSliderValue = 0.0f;
    reset_document();
}

std::vector<gui::ReturnId> PanelTest::run_queued()
{
    std::vector<gui::ReturnId> ran;
    while (app->has_input()) {
        const gui::ReturnId id = app->input();
        ran.push_back(id);
        program.commands.dispatch(id);
    }
    return ran;
}

std::vector<std::string> PanelTest::row(int position) const
{
    return g.attribute.ObjectList->columns(position);
}

}  // namespace tivaro::app_testing
