// The page size from the "Size" window: units, paper buttons, refusals.

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "app/commands/app_services.h"
#include "app/commands/page_size.h"
#include "app/windows/gadgets.h"
#include "canvas/canvas.h"
#include "core/document.h"
#include "program_run.h"
#include "render/page_image.h"

namespace tivaro::app_testing {
namespace {

// Each text goes through page_side_points, which must take the number at the start, allow a comma
// or a point as the decimal mark, and convert "cm" or "inch" found anywhere in the text, cutting
// the result toward zero. For example, 29.7 / 2.54 * 72 = 841.89 gives 841, and 8.5 * 72 = 612. A
// text with no leading number gives nullopt.
TEST(PageSide, TextsInPointsCentimetresAndInches)
{
    // A run of digits too long for a double is expected to read as infinity, not nullopt, so the
    // refusal has to come later, when the size is applied (see the refusal test).
    const double Inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* text;
        std::optional<double> points;
    };
    const Case cases[] = {
        {"595", 595.0},
        {"842", 842.0},
        {"21cm", 595.0},    // 595.28 cut toward zero
        {"29,7cm", 841.0},  // 841.89: 841, not 842
        {"29.7cm", 841.0},
        {"8,5inch", 612.0},
        {"11inch", 792.0},
        {"595,5", 595.0},  // whole points: the fraction is not read
        {"10cm5", 283.0},  // "cm" anywhere; the number at the start
        {"0", 0.0},
        {"", std::nullopt},
        {"cm", std::nullopt},
        {"inch", std::nullopt},
        {",cm", std::nullopt},
        {"99999999999999999999", Inf},
    };
    // Streaming the text into the failure message names the case that failed.
    for (const Case& c : cases)
        EXPECT_EQ(page_side_points(c.text), c.points) << '"' << c.text << '"';
}

using PageSize = ProgramRun;

// The test expects the surface to have one pixel per point of the page at the default zoom.
int image_width(const PageImage& page_image)
{
    return cairo_image_surface_get_width(page_image.surface.get());
}

int image_height(const PageImage& page_image)
{
    return cairo_image_surface_get_height(page_image.surface.get());
}

// In each case both texts are typed into the Size window. The pair must become the document's page
// size, clear the landscape flag, and resize both the page image and the canvas's fixed size to
// the same whole points.
TEST_F(PageSize, TypedSizesBecomeThePageSize)
{
    struct Case {
        const char* width;
        const char* height;
        double points_wide;
        double points_high;
    };
    // The array is static so that the references each queued lambda captures are still valid when
    // the driver later runs the step.
    static const Case cases[] = {
        {"21cm", "29,7cm", 595, 841},
        {"8,5inch", "11inch", 612, 792},
        {"595,5", "842", 595, 842},
        {"10cm5", "1000", 283, 1000},
    };
    // d.then only queues a step. The loop therefore queues an enter step followed by its check
    // step for every case, and each check runs after its Return has been handled.
    run([this](gui::TestDriver& d) {
        d.then([this] { g.size.SizeWindow->open(); });
        for (const Case& c : cases) {
            d.then([this, &d, &c] {
                d.enter(*g.size.PageWidthString, c.width);
                d.enter(*g.size.PageHeightString, c.height);  // Return applies it
            });
            d.then([this, &c] {
                SCOPED_TRACE(std::string(c.width) + " x " + c.height);
                EXPECT_EQ(doc.PageWidth, c.points_wide);
                EXPECT_EQ(doc.PageHeight, c.points_high);
                // Object 0 of ObjectTable holds page-wide fields, here the landscape flag.
                EXPECT_EQ(doc.ObjectTable[0].landscape, 0);
                // The page image follows with the render, the canvas with the size.
                EXPECT_EQ(image_width(page_image), static_cast<int>(c.points_wide));
                EXPECT_EQ(image_height(page_image), static_cast<int>(c.points_high));
                EXPECT_EQ(g.main.Canvas->get_int(gui::Attr::FixWidth), static_cast<int>(c.points_wide));
                EXPECT_EQ(g.main.Canvas->get_int(gui::Attr::FixHeight), static_cast<int>(c.points_high));
            });
        }
        quit(d);
    });
}

// Pressing a paper button fills both size strings, sets the landscape check mark and applies the
// size at once, with no Return needed. Landscape A4 is 842 x 595 with the flag set to 1; plain A4
// turns it back to 595 x 842 and clears both the flag and the check mark.
TEST_F(PageSize, PaperButtonsSetTheSizeAndTheLandscapeFlag)
{
    run([this](gui::TestDriver& d) {
        d.then([this, &d] {
            g.size.SizeWindow->open();
            d.press(*g.size.PaperA4LandscapeButton);
        });
        d.then([this, &d] {
            EXPECT_EQ(g.size.PageWidthString->contents(), "842");
            EXPECT_EQ(g.size.PageHeightString->contents(), "595");
            EXPECT_TRUE(g.size.LandscapeCheckmark->selected());
            EXPECT_EQ(doc.PageWidth, 842.0);
            EXPECT_EQ(doc.PageHeight, 595.0);
            EXPECT_EQ(doc.ObjectTable[0].landscape, 1);
            EXPECT_EQ(image_width(page_image), 842);
            EXPECT_EQ(image_height(page_image), 595);
            d.press(*g.size.PaperA4Button);
        });
        d.then([this] {
            EXPECT_EQ(doc.PageWidth, 595.0);
            EXPECT_EQ(doc.PageHeight, 842.0);
            EXPECT_EQ(doc.ObjectTable[0].landscape, 0);
            EXPECT_FALSE(g.size.LandscapeCheckmark->selected());
        });
        quit(d);
    });
}

// Landscape A4 is first set as the known page. Every bad pair must raise a requester mentioning
// "cannot be used" and leave the size, the flag and the page image as they were. The cases are
// zero, 14401 points, 201 inch (14472 points), no number at all, and infinity.
TEST_F(PageSize, ASizeThatNoPageCanHaveIsRefusedAndThePageStays)
{
    struct Case {
        const char* width;
        const char* height;
    };
    static const Case cases[] = {
        {"0", "842"},
        {"595", "0cm"},
        {"14401", "842"},
        {"595", "201inch"},
        {"", "842"},
        {"cm", "842"},
        {"595", "99999999999999999999"},
    };
    run([this](gui::TestDriver& d) {
        d.then([this, &d] {
            g.size.SizeWindow->open();
            d.press(*g.size.PaperA4LandscapeButton);
        });
        for (const Case& c : cases) {
            d.then([this, &d, &c] {
                // Only Return in the height applies the pair.
                g.size.PageWidthString->set_contents(c.width);
                // Because the check mark is unticked before Return, the expected flag of 1 shows
                // that a refused pair also leaves the landscape flag untouched.
                g.size.LandscapeCheckmark->set_selected(false);
                d.enter(*g.size.PageHeightString, c.height);
            });
            // The requester's answer is queued after the step that raises it, and matched by text
            // that contains "cannot be used".
            d.answer_requester("OK", "cannot be used");
            d.then([this, &c] {
                SCOPED_TRACE(std::string(c.width) + " x " + c.height);
                EXPECT_EQ(doc.PageWidth, 842.0);
                EXPECT_EQ(doc.PageHeight, 595.0);
                EXPECT_EQ(doc.ObjectTable[0].landscape, 1);
                EXPECT_EQ(image_width(page_image), 842);
            });
        }
        d.then([this] {
            // The largest page there is, and the smallest.
            program.services.set_page_size_text("14400", "1");
            program.services.apply_page_size();
            EXPECT_EQ(doc.PageWidth, 14400.0);
            EXPECT_EQ(doc.PageHeight, 1.0);
            // A project may bring what no one could type.
            program.services.set_page_size_text("-595", "842");
            program.services.apply_page_size();
        });
        d.answer_requester("OK", "cannot be used");
        d.then([this] { EXPECT_EQ(doc.PageWidth, 14400.0); });
        quit(d);
    });
}

TEST_F(PageSize, AStoredSizeIsTheFirstPageSize)
{
    // Persistence IDs 8 and 9 hold the width and height texts; they are written to the current
    // store and read during start-up.
    gui::write_settings_file(settings.current, {{8, std::string("8,5inch")}, {9, std::string("11inch")}});
    run([this](gui::TestDriver& d) {
        EXPECT_EQ(doc.PageWidth, 612.0);
        EXPECT_EQ(doc.PageHeight, 792.0);
        EXPECT_EQ(image_width(page_image), 612);
        EXPECT_EQ(image_height(page_image), 792);
        quit(d);
    });
}

TEST_F(PageSize, AnUnusableStoredSizeLeavesTheA4PageAtStart)
{
    gui::write_settings_file(settings.current, {{8, std::string("0")}, {9, std::string("842")}});
    // The requester shows up during start-up, before the script runs, so its answer has to be
    // scripted on the back end first.
    back_end->expect_requester({"OK", "cannot be used"});
    run([this](gui::TestDriver& d) {
        EXPECT_EQ(doc.PageWidth, 595.0);
        EXPECT_EQ(doc.PageHeight, 842.0);
        quit(d);
    });
}

// With the zoom at 0.5, the canvas's fixed size for A5 is expected to be 210 x 297, which shows
// the canvas is sized from the page at the zoom in force.
TEST_F(PageSize, TheCanvasShowsTheNewPageAtTheZoomInForce)
{
    run([this](gui::TestDriver& d) {
        d.then([this, &d] {
            ed.ZoomFactor = 0.5f;
            g.size.SizeWindow->open();
            d.press(*g.size.PaperA5Button);
        });
        d.then([this] {
            EXPECT_EQ(g.main.Canvas->get_int(gui::Attr::FixWidth), 210);
            EXPECT_EQ(g.main.Canvas->get_int(gui::Attr::FixHeight), 297);
            ed.ZoomFactor = 1.0f;
        });
        quit(d);
    });
}

}  // namespace
}  // namespace tivaro::app_testing
