#pragma once
// The export tests' fixture: an empty document, the export globals at their start values, a
// scratch folder for files nobody needs to look at, and the gauge collected.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/document.h"
#include "export/export_hooks.h"
#include "tests/platform/sys/scratch.h"
#include "tests/support/page_harness.h"

namespace tivaro::test {

class ExportTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        reset_export_globals();
        export_hooks().set_export_gauge = [this](int value) { gauge.push_back(value); };
    }
    void TearDown() override
    {
        reset_export_globals();
        export_hooks() = ExportHooks{};
        PageTest::TearDown();
    }

    static void reset_export_globals()
    {
        ExportFirstPage = 1;
        ExportLastPage = 1;
        OpaqueBackground = 1;
        MouseActionMode = 1;
        ObjectTable[0].landscape = 0;
    }

    // A filled rectangle without outline.
    static ObjectRecord& add_block(float x, float y, float w, float h, int r, int g, int b)
    {
        ObjectRecord& rect = add_rectangle(x, y, w, h);
        rect.fill_kind = 1;
        rect.fill_rgb = colour(r, g, b);
        rect.stroke_kind = 0;
        return rect;
    }

    std::string scratch_file(const std::string& name) const { return scratch / name; }

    ScratchFolder scratch;
    std::vector<int> gauge;
};

}  // namespace tivaro::test
