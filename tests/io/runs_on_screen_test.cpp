// The runs of a Word line (bold, italic and plain pieces, each a record of its own placed where
// the text before it ends) stand on the page image where a file puts them: at each run's start,
// the space between the ink before it and the ink after it is where the PDF shows it, within a
// pixel at 100 %. The file's page is the export's drawing recorded as a PDF records it (unhinted
// metrics) and played back onto pixels.

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/document.h"
#include "core/text_field.h"
#include "export/draw_object_export.h"
#include "export/sheet.h"
#include "io/import_result.h"
#include "io/word_import.h"
#include "io_fixtures.h"
#include "platform/sys/external_tool.h"
#include "render/cairo_holders.h"
#include "tests/support/page_harness.h"

namespace tivaro::test {
namespace {

// Which columns of a band of rows hold ink (a pixel darker than mid-grey).
std::vector<bool> inked_columns(cairo_surface_t* image, int top, int bottom)
{
    cairo_surface_flush(image);
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    std::vector<bool> inked(static_cast<std::size_t>(width), false);
    for (int y = std::max(top, 0); y < std::min(bottom, height); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            const int green = static_cast<int>((p >> 8) & 0xFF);
            if (green < 128)
                inked[static_cast<std::size_t>(x)] = true;
        }
    }
    return inked;
}

// The space at a run's start as a reader sees it: the stretch of two or more blank columns
// nearest to where the run is placed (letters of one word stand closer), between the last ink
// before it and the first ink after it.
struct Gap {
    int ink_before = -1;
    int ink_after = -1;
    int width() const { return ink_after - ink_before - 1; }
};

Gap gap_at(const std::vector<bool>& inked, float x)
{
    const auto width = static_cast<int>(inked.size());
    const auto blank = [&](int c) { return c >= 0 && c < width && !inked[static_cast<std::size_t>(c)]; };
    const auto at = static_cast<int>(std::floor(x));
    for (int distance = 0; distance <= 8; ++distance) {
        for (int c : {at - distance, at + distance}) {
            if (!blank(c) || !(blank(c - 1) || blank(c + 1)))
                continue;
            Gap gap;
            for (gap.ink_before = c; blank(gap.ink_before);)
                --gap.ink_before;
            for (gap.ink_after = c; blank(gap.ink_after);)
                ++gap.ink_after;
            return gap;
        }
    }
    return {};
}

class RunsOnScreen : public ::testing::Test, public PageHarness {
protected:
    void SetUp() override
    {
        if (!tool_present(resolve_tool_path("antiword")))
            GTEST_SKIP() << "antiword is not installed";
        reset_document();
        ed.HideRuler = true;
        ReadRequest request;
        request.tools[ExternalTool::Antiword] = "antiword";
        ImportResult imported = import_doc(IoFixtures + "/word_mixed_runs.doc", request);
        ASSERT_TRUE(imported.status) << imported.status.message;
        move_records(imported, doc);
        doc.ObjectCount = imported.count;
    }

    // The page as the PDF export sets it, on pixels at 100 %.
    SurfaceHolder file_page() const
    {
        ExportTarget target;
        const cairo_rectangle_t sheet{0, 0, doc.PageWidth, doc.PageHeight};
        target.surface.reset(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &sheet));
        EXPECT_TRUE(make_export_context(doc, target));
        for (int i = 1; i <= doc.ObjectCount; ++i) {
            if (on_page(doc.ObjectTable[i], 1))
                draw_object_export(doc, target, i, ExportKind::Document);
        }
        target.context.reset();
        SurfaceHolder image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(doc.PageWidth),
                                                       static_cast<int>(doc.PageHeight)));
        ContextHolder cr(cairo_create(image.get()));
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        cairo_paint(cr.get());
        cairo_set_source_surface(cr.get(), target.surface.get(), 0, 0);
        cairo_paint(cr.get());
        return image;
    }
};

TEST_F(RunsOnScreen, EachRunOfALineStandsWhereTheFilePutsIt)
{
    // The lines of page 1: records with text, by their top; each record after the first of its
    // line starts a run.
    std::map<int, std::vector<const ObjectRecord*>> lines;
    for (int i = 1; i <= doc.ObjectCount; ++i) {
        const ObjectRecord& r = doc.ObjectTable[i];
        if (on_page(r, 1) && !text_of(r.text_content).empty() && r.extent_y > 0)
            lines[static_cast<int>(std::lround(r.y))].push_back(&r);
    }
    render();
    const SurfaceHolder file = file_page();
    save_page_png("word_runs_screen");
    save_png(file.get(), "word_runs_file");

    int runs = 0;
    for (auto line = lines.begin(); line != lines.end(); ++line) {
        const int top = line->first;
        std::vector<const ObjectRecord*>& records = line->second;
        if (records.size() < 2)
            continue;
        std::sort(records.begin(), records.end(),
                  [](const ObjectRecord* a, const ObjectRecord* b) { return a->x < b->x; });
        float height = 0;
        for (const ObjectRecord* r : records)
            height = std::max(height, r->extent_y);
        // The band of this line alone: a record's box may reach into the next line.
        const auto next = std::next(line);
        const int bottom = std::min(top + static_cast<int>(std::ceil(height)),
                                    next == lines.end() ? static_cast<int>(doc.PageHeight) : next->first);
        const std::vector<bool> screen = inked_columns(page_image.surface.get(), top, bottom);
        const std::vector<bool> printed = inked_columns(file.get(), top, bottom);
        for (std::size_t k = 1; k < records.size(); ++k) {
            const ObjectRecord& run = *records[k];
            const Gap on_screen = gap_at(screen, run.x);
            const Gap in_file = gap_at(printed, run.x);
            const std::string where = "line at " + std::to_string(top) + ", run \"" +
                                      std::string(text_of(run.text_content)).substr(0, 20) + "\"";
            EXPECT_NEAR(on_screen.ink_before, in_file.ink_before, 1) << where;
            EXPECT_NEAR(on_screen.ink_after, in_file.ink_after, 1) << where;
            RecordProperty("gap_" + std::to_string(runs), std::to_string(on_screen.width()) + " screen, " +
                                                              std::to_string(in_file.width()) + " file: " + where);
            ++runs;
        }
    }
    EXPECT_GE(runs, 6) << "the document's lines mix their runs";
}

}  // namespace
}  // namespace tivaro::test
