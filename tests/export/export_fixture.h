#pragma once
// The export tests' fixture: an empty document, the export range and background at their start
// values, a scratch folder for files nobody needs to look at, and the exports asked for as the
// Export window asks for them, with the gauge collected.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/document.h"
#include "export/export_document.h"
#include "export/export_png.h"
#include "tests/platform/sys/scratch.h"
#include "tests/support/page_harness.h"

namespace tivaro::test {

class ExportTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        reset_export_globals();
    }
    void TearDown() override
    {
        reset_export_globals();
        PageTest::TearDown();
    }

    // The pages ExportFirstPage..ExportLastPage into file, the progress into gauge.
    Status export_document(const std::string& file, int format, int resolution_code)
    {
        const ExportRequest request{file, format, resolution_code, ed.ExportFirstPage, ed.ExportLastPage};
        return tivaro::export_document(doc, request, [this](int value) { gauge.push_back(value); });
    }

    // The page into file, over the background OpaqueBackground asks for.
    Status export_png(int page, const std::string& file)
    {
        return tivaro::export_png(doc, {file, page, ed.OpaqueBackground});
    }

    void reset_export_globals()
    {
        ed.ExportFirstPage = 1;
        ed.ExportLastPage = 1;
        ed.OpaqueBackground = true;
        ed.MouseActionMode = MouseAction::MoveScale;
        doc.ObjectTable[0].landscape = 0;
    }

    // A filled rectangle without outline.
    ObjectRecord& add_block(float x, float y, float w, float h, int r, int g, int b)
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
