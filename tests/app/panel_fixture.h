#pragma once
// The whole GUI with the attribute panel, the object list and the zoom at work, the "Attribute"
// and main windows open, and an empty document with the unit "pt".

#include "app/commands/dispatch.h"
#include "app/start_up/panel_services.h"
#include "gui_fixture.h"

namespace tivaro::app_testing {

class PanelTest : public GuiTest {
protected:
    PanelTest();
    ~PanelTest() override;

    // What the input loop does with everything queued; returns the IDs it ran.
    std::vector<gui::ReturnId> run_queued();
    // The five column texts of a row of the object list, as the list shows them.
    std::vector<std::string> row(int position) const;
};

}  // namespace tivaro::app_testing
