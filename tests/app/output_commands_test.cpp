// The output commands through the GUI as a user reaches them: the "Export" and print windows
// with their page ranges, the file requester, the files written and read back with the tools
// of other programs, and the about and toolkit windows.

#include <fstream>

#include "app/commands/file_requester.h"
#include "app/commands/output_commands.h"
#include "command_fixture.h"
#include "core/document.h"
#include "export/export_document.h"
#include "tests/export/file_tools.h"
#include "tests/platform/sys/scratch.h"
#include "tests/support/page_harness.h"

namespace tivaro::app_testing {
namespace {

// A four-page document: one filled block per page, red on 2 and blue on 3, at the same place.
class OutputCommands : public CommandTest {
protected:
    OutputCommands()
    {
        const int colours[4][3] = {{0, 160, 0}, {255, 0, 0}, {0, 0, 255}, {0, 0, 0}};
        for (int page = 1; page <= 4; ++page) {
            doc.CurrentPage = page;
            ObjectRecord& block = test::fill_with(test::add_rectangle(doc, 100, 100, 200, 150), colours[page - 1][0],
                                                  colours[page - 1][1], colours[page - 1][2]);
            block.stroke_kind = 0;
        }
        doc.CurrentPage = 1;
    }

    // "Export...", pages from..to, format entry, and a name chosen in the requester (and another
    // one chosen after a "No" to replacing files).
    void export_through_window(int from, int to, int format, const std::string& name, const std::string& after_no = {})
    {
        driver->press(*g.main.ToolbarExportButton);
        run_loop();
        driver->move_slider(*g.output.ExportFromSlider, from);
        run_loop();
        driver->move_slider(*g.output.ExportToSlider, to);
        driver->pick(*g.output.ExportFormatCycle, format);
        driver->answer_file_requester(out.string(), {name}, "Export...");
        if (!after_no.empty())
            driver->answer_file_requester(out.string(), {after_no});
        driver->press(*g.output.ExportStartButton);
        run_loop();
    }
};

TEST_F(OutputCommands, ExportsPagesTwoToThreeAsPdfThroughTheExportWindow)
{
    std::vector<int> gauge;
    g.output.ExportGauge->notify(gui::Attr::NumericValue, gui::Trigger::every_change(),
                                 [&](const gui::Value& v) { gauge.push_back(static_cast<int>(gui::as_int(v))); });
    export_through_window(2, 3, 0, "pages");

    const gui::FileRequest& asked = back_end.file_requesters_shown().back();
    EXPECT_TRUE(asked.save_mode);
    EXPECT_EQ(asked.pattern, "#?.(pdf|eps|svg)");
    EXPECT_EQ(ed.ExportFirstPage, 2);
    EXPECT_EQ(ed.ExportLastPage, 3);
    EXPECT_FALSE(g.output.ExportWindow->is_open());
    ASSERT_EQ(files_in(out), std::vector<std::string>{"pages.pdf"});
    const test::PdfInfo info = test::pdf_info(out / "pages.pdf");
    EXPECT_EQ(info.pages, 2);
    EXPECT_EQ(info.width, 595.0);
    EXPECT_EQ(info.height, 842.0);
    // The gauge went up across each page and back to 0.
    EXPECT_NE(std::find(gauge.begin(), gauge.end(), 100), gauge.end());
    EXPECT_EQ(g.output.ExportGauge->current(), 0);

    const auto pages = test::rasterise_pages(out / "pages.pdf", ExportPdf, "pages");
    ASSERT_EQ(pages.size(), 2u);
    std::filesystem::copy_file(pages[0], test::export_output_dir() / "export-window-page-2.png",
                               std::filesystem::copy_options::overwrite_existing);
    const test::Rgba expected[2] = {test::Red, test::Blue};
    for (std::size_t i = 0; i < 2; ++i) {
        const SurfaceHolder sheet = test::read_page_on_paper(pages[i]);
        EXPECT_TRUE(test::near(test::pixel_at(sheet.get(), 150, 150), expected[i], 6)) << i;
        EXPECT_TRUE(test::near(test::pixel_at(sheet.get(), 50, 50), test::OpaqueWhite, 6)) << i;
    }
}

TEST_F(OutputCommands, PageSlidersRunToTheHighestPageInUseAndTheLastFollowsTheFirst)
{
    driver->press(*g.main.ToolbarExportButton);
    run_loop();
    EXPECT_TRUE(g.output.ExportWindow->is_open());
    EXPECT_EQ(g.output.ExportFromSlider->max(), 4);
    EXPECT_EQ(g.output.ExportToSlider->max(), 4);
    driver->move_slider(*g.output.ExportFromSlider, 3);
    run_loop();
    EXPECT_EQ(g.output.ExportToSlider->min(), 3);
    EXPECT_GE(g.output.ExportToSlider->value(), 3);

    // A deleted object's page counts; the print window has its own pair.
    doc.CurrentPage = 7;
    test::add_rectangle(doc, 10, 10, 10, 10).deleted = 1;
    choose("Project", "Print...");
    EXPECT_TRUE(g.output.PrintWindow->is_open());
    EXPECT_EQ(g.output.PrintFromSlider->max(), 7);
    EXPECT_EQ(g.output.PrintToSlider->max(), 7);
    driver->move_slider(*g.output.PrintFromSlider, 5);
    run_loop();
    EXPECT_EQ(g.output.PrintToSlider->min(), 5);
    EXPECT_EQ(ed.ExportFirstPage, 5);
}

TEST(HighestUsedPage, IsOneForAnEmptyDocument)
{
    const Document doc;
    EXPECT_EQ(highest_used_page(doc), 1);
}

TEST_F(OutputCommands, AppendsTheExtensionOnlyWhenTheNameDoesNotEndInIt)
{
    struct Case {
        int format;
        std::string chosen;
        std::string written;
    };
    const Case cases[] = {
        {0, "x", "x.pdf"},
        {0, "X.PDF", "X.PDF"},
        {0, "a.pdf.bak", "a.pdf.bak.pdf"},
        {1, "drawing", "drawing.eps"},
        {2, "drawing.Svg", "drawing.Svg"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(out);
        std::filesystem::create_directories(out);
        export_through_window(1, 1, c.format, c.chosen);
        EXPECT_EQ(files_in(out), std::vector<std::string>{c.written}) << c.chosen;
        EXPECT_EQ(std::string(program.request.RequestedPath), (out / c.written).string());
    }
}

// The requester asks before it takes a name whose file exists, naming the file as the export
// writes it: with its extension added ("flyer" replaces flyer.pdf), and for several pages of SVG
// each page's file. "No" leaves the requester open for another name; "Yes" replaces.
TEST_F(OutputCommands, AskBeforeReplacingTheFilesTheExportWrites)
{
    const std::string earlier = "earlier file";
    test::write_file((out / "flyer.pdf").string(), earlier);
    test::write_file((out / "flyer-3.svg").string(), earlier);

    // PDF: the name typed without its extension; "No", then another name.
    driver->answer_requester("No", "flyer.pdf");
    export_through_window(2, 3, 0, "flyer", "other");
    EXPECT_EQ(test::read_file((out / "flyer.pdf").string()), earlier);
    EXPECT_TRUE(std::filesystem::exists(out / "other.pdf"));
    EXPECT_EQ(back_end.file_requesters_shown().size(), 1u) << "one requester, left open after \"No\"";
    ASSERT_EQ(requesters_shown(), 1u);
    EXPECT_EQ(back_end.requesters_shown()[0].text.find("flyer-"), std::string::npos);

    // SVG of pages 2 and 3: flyer-2.svg and flyer-3.svg, of which the second exists.
    driver->answer_requester("Yes", "flyer-3.svg");
    export_through_window(2, 3, 2, "flyer");
    ASSERT_EQ(requesters_shown(), 2u);
    EXPECT_EQ(back_end.requesters_shown()[1].text.find("flyer-2.svg"), std::string::npos)
        << "only the files that exist";
    EXPECT_NE(test::read_file((out / "flyer-3.svg").string()), earlier);
    EXPECT_TRUE(std::filesystem::exists(out / "flyer-2.svg"));

    // Nothing to replace: no question.
    export_through_window(1, 1, 1, "new");
    EXPECT_EQ(requesters_shown(), 2u);
}

TEST_F(OutputCommands, AskBeforeReplacingThePageSavedAsPng)
{
    test::write_file((out / "page.png").string(), "earlier picture");
    driver->answer_file_requester(out.string(), {"page"}, "Save as PNG...");
    driver->answer_requester("No", "page.png");
    driver->cancel_file_requester();
    choose("Drawingsurface", "Save as...");
    EXPECT_EQ(test::read_file((out / "page.png").string()), "earlier picture");

    driver->answer_file_requester(out.string(), {"page.png"}, "Save as PNG...");
    driver->answer_requester("Yes", "page.png");
    choose("Drawingsurface", "Save as...");
    EXPECT_EQ(cairo_surface_status(test::read_png(out / "page.png").get()), CAIRO_STATUS_SUCCESS);
}

TEST_F(OutputCommands, CancellingTheRequesterClosesTheWindowAndWritesNothing)
{
    driver->press(*g.main.ToolbarExportButton);
    run_loop();
    driver->cancel_file_requester("Export...");
    driver->press(*g.output.ExportStartButton);
    run_loop();
    EXPECT_FALSE(g.output.ExportWindow->is_open());
    EXPECT_TRUE(files_in(out).empty());
    EXPECT_EQ(requesters_shown(), 0u);
}

TEST_F(OutputCommands, AFailedExportSaysSo)
{
    driver->press(*g.main.ToolbarExportButton);
    run_loop();
    driver->answer_file_requester((out / "no such folder").string(), {"x"});
    driver->answer_requester("Ok", "Error !");
    driver->press(*g.output.ExportStartButton);
    run_loop();
    EXPECT_EQ(requesters_shown(), 1u);
    EXPECT_NE(last_requester_text().find("I can't export"), std::string::npos);
    EXPECT_FALSE(g.output.ExportWindow->is_open());
}

TEST_F(OutputCommands, AnExtensionThatWouldOverflowThePathIsRefused)
{
    const std::string name(99 - out.string().size() - 1, 'n');  // the chosen path fills the store
    driver->press(*g.main.ToolbarExportButton);
    run_loop();
    driver->answer_file_requester(out.string(), {name});
    driver->answer_requester("Ok", "longer than 99");
    driver->press(*g.output.ExportStartButton);
    run_loop();
    EXPECT_TRUE(files_in(out).empty());
    EXPECT_FALSE(g.output.ExportWindow->is_open());
}

// Printing writes PostScript into a temporary file of its own, gives it to the destination and
// removes it again.
class Printing : public OutputCommands {
protected:
    Printing() : temp(folder / "tmp"), tmpdir("TMPDIR", temp.string()) { std::filesystem::create_directories(temp); }

    void print_to(const std::string& destination)
    {
        choose("Project", "Print...");
        driver->enter(*g.output.PrintDestinationString, destination);
        driver->move_slider(*g.output.PrintFromSlider, 2);
        run_loop();
        driver->move_slider(*g.output.PrintToSlider, 3);
        driver->press(*g.output.PrintStartButton);
        run_loop();
    }

    std::filesystem::path temp;
    test::ScopedEnv tmpdir;
};

TEST_F(Printing, CopiesThePostScriptToAFileDestination)
{
    print_to((out / "printed.ps").string());
    EXPECT_EQ(requesters_shown(), 0u);
    EXPECT_FALSE(g.output.PrintWindow->is_open());
    EXPECT_EQ(g.output.PrintGauge->current(), 0);
    const std::string printed = test::read_file((out / "printed.ps").string());
    EXPECT_EQ(printed.rfind("%!PS-Adobe", 0), 0u);
    EXPECT_NE(printed.find("%%Pages: 2"), std::string::npos);
    EXPECT_TRUE(files_in(temp).empty());  // the temporary file is gone
}

TEST_F(Printing, HandsTheFileToLpForThePrintQueueWithoutAShell)
{
    // A stand-in for lp that keeps a copy of the file it is given and its arguments.
    const std::filesystem::path bin = folder / "bin";
    std::filesystem::create_directories(bin);
    const std::filesystem::path lp = bin / "lp";
    std::ofstream(lp) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << (out / "lp-args").string() << "'\ncp \"$2\" '"
                      << (out / "queued.ps").string() << "'\n";
    std::filesystem::permissions(lp, std::filesystem::perms::owner_all);
    const test::ScopedEnv path("PATH", bin.string() + ":/usr/bin:/bin");

    print_to("PAR:print.ps; touch " + (out / "pwned").string());
    EXPECT_EQ(requesters_shown(), 0u);
    EXPECT_EQ(test::read_file((out / "queued.ps").string()).rfind("%!PS-Adobe", 0), 0u);
    EXPECT_EQ(test::read_file((out / "lp-args").string()).rfind("--\n" + temp.string() + "/", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(out / "pwned"));
    EXPECT_TRUE(files_in(temp).empty());
}

// lp's own reason reaches the requester: a stand-in that refuses as lp does with no printer set
// up.
TEST_F(Printing, AQueueThatRefusesShowsLpsReason)
{
    const std::filesystem::path bin = folder / "bin";
    std::filesystem::create_directories(bin);
    std::ofstream(bin / "lp") << "#!/bin/sh\necho 'lp: Error - No default destination.' >&2\nexit 1\n";
    std::filesystem::permissions(bin / "lp", std::filesystem::perms::owner_all);
    const test::ScopedEnv path("PATH", bin.string() + ":/usr/bin:/bin");
    driver->answer_requester("Ok", "No default destination");
    print_to("PAR:print.ps");
    EXPECT_EQ(requesters_shown(), 1u);
    EXPECT_NE(last_requester_text().find("I can't print"), std::string::npos);
    EXPECT_TRUE(files_in(temp).empty());
}

TEST_F(Printing, AFailedCopyShowsAnErrorAndLeavesNoTemporaryFile)
{
    driver->answer_requester("Ok", "Error !");
    print_to((out / "missing" / "printed.ps").string());
    EXPECT_EQ(requesters_shown(), 1u);
    EXPECT_NE(last_requester_text().find("I can't print"), std::string::npos);
    EXPECT_FALSE(g.output.PrintWindow->is_open());
    EXPECT_TRUE(files_in(temp).empty());
}

// "T:" is a folder every user may write into: a link planted at the name printed to is never
// followed, and is left as it was.
TEST_F(Printing, ALinkPlantedAtTheTemporaryNameIsLeftUntouched)
{
    std::filesystem::permissions(temp, std::filesystem::perms::all | std::filesystem::perms::sticky_bit);
    test::write_file(out / "precious.txt", "the user's own");
    std::filesystem::create_symlink(out / "precious.txt", temp / "print.ps");

    driver->answer_requester("Ok", "I can't print");
    print_to("T:print.ps");
    EXPECT_EQ(requesters_shown(), 1u);
    EXPECT_NE(last_requester_text().find("a link, which was left as it is"), std::string::npos)
        << last_requester_text();
    EXPECT_EQ(test::read_file(out / "precious.txt"), "the user's own");
    ASSERT_TRUE(std::filesystem::is_symlink(temp / "print.ps"));
    EXPECT_EQ(std::filesystem::read_symlink(temp / "print.ps"), out / "precious.txt");
    EXPECT_EQ(files_in(temp), std::vector<std::string>{"print.ps"}) << "nothing else is left in the folder";

    // Without the link, the print lands there, and a second print replaces it.
    std::filesystem::remove(temp / "print.ps");
    print_to("T:print.ps");
    print_to("T:print.ps");
    EXPECT_EQ(requesters_shown(), 1u);
    EXPECT_EQ(test::read_file(temp / "print.ps").rfind("%!PS-Adobe", 0), 0u);
}

TEST_F(OutputCommands, SavesTheCurrentPageAsPngWithAndWithoutBackground)
{
    doc.CurrentPage = 2;
    for (const int opaque : {1, 0}) {
        ed.OpaqueBackground = opaque;
        const std::string name = opaque ? "opaque" : "clear.PNG";
        driver->answer_file_requester(out.string(), {name}, "Save as PNG...");
        choose("Drawingsurface", "Save as...");
        const std::filesystem::path file = out / (opaque ? "opaque.png" : "clear.PNG");
        ASSERT_TRUE(std::filesystem::exists(file)) << name;
        const SurfaceHolder image = test::read_png(file);
        EXPECT_TRUE(test::near(test::pixel_at(image.get(), 150, 150), test::Red));
        const test::Rgba corner = test::pixel_at(image.get(), 20, 20);
        EXPECT_EQ(corner.a, opaque ? 255 : 0) << name;
        EXPECT_FALSE(g.info.ProgressWindow->is_open());
        EXPECT_EQ(g.info.ProgressGauge->current(), 0);
    }
    ed.OpaqueBackground = true;
    // The first requester starts in the pictures folder of the settings, made for the user; the
    // next one where the last page was saved.
    const auto& asked = back_end.file_requesters_shown();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].pattern, "#?.(png)");
    EXPECT_EQ(asked[0].drawer, g.settings.PicturesPathString->contents());
    EXPECT_TRUE(std::filesystem::is_directory(asked[0].drawer));
    EXPECT_EQ(asked[1].drawer, out.string());
    EXPECT_EQ(files_in(out), (std::vector<std::string>{"clear.PNG", "opaque.png"}));
}

TEST_F(OutputCommands, CancellingThePngRequesterDoesNothing)
{
    driver->cancel_file_requester();
    choose("Drawingsurface", "Save as...");
    EXPECT_TRUE(files_in(out).empty());
    EXPECT_FALSE(g.info.ProgressWindow->is_open());
}

TEST_F(OutputCommands, AboutBoxAndTheToolkitsOwnWindows)
{
    choose("Project", "About...");
    EXPECT_TRUE(g.output.AboutWindow->is_open());
    driver->close(*g.output.AboutWindow);
    run_loop();
    EXPECT_FALSE(g.output.AboutWindow->is_open());

    choose("Project", "About GTK...");
    EXPECT_EQ(back_end.toolkit_about_count(), 1);
    choose("Settings", "GTK...");
    EXPECT_EQ(back_end.toolkit_settings_count(), 1);
}

}  // namespace
}  // namespace tivaro::app_testing
