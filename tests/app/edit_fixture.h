#pragma once
// The whole GUI with every window open over a fresh document, and the input loop's part:
// running the handler of every return ID queued.

// First: it names ::testing, which the GUI fixture's namespace would hide.
#include "tests/support/page_harness.h"

#include "app/commands/dispatch.h"
#include "core/document.h"
#include "core/text_field.h"
#include "gui_fixture.h"

namespace tivaro::app_testing {

class EditTest : public GuiTest {
protected:
    EditTest()
    {
        reset_document();
        set_text(doc.ObjectTable[0].unit, "pt");
        doc.DocPageCount = 0;
        ed.GrabbedBlockGroup = 0;
        ed.PendingPlacement = false;
        ed.PlacementPhase = true;
        open_all_windows();
        drain();
    }

    void run_queued()
    {
        for (gui::ReturnId id : drain())
            program.commands.dispatch(id);
    }

    // Makes the record the selected object, as a click on it would.
    void select(const ObjectRecord& record)
    {
        doc.SelectedObject = test::index_of(doc, record);
        ed.GrabbedBlockGroup = 0;
    }

    // A group of cells, the first the anchor: the records of group g.
    ObjectRecord& add_cell(int group, bool anchor, float x, float y)
    {
        ObjectRecord& cell = test::add_object(doc, std::to_string(group) + (anchor ? "+kasten" : "kasten"));
        cell.x = x;
        cell.y = y;
        cell.extent_x = x;
        cell.extent_y = y;
        return cell;
    }
};

}  // namespace tivaro::app_testing
