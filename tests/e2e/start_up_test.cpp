// Start-up, the input loop and the quit of the whole program.

#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/commands/dispatch.h"
#include "app/commands/notifications.h"
#include "app/start_up/command_line.h"
#include "app/start_up/settings.h"
#include "app/windows/gadgets.h"
#include "app/windows/menu_tables.h"
#include "canvas/bubbles.h"
#include "canvas/canvas.h"
#include "core/document.h"
#include "core/text_field.h"
#include "platform/sys/external_tool.h"
#include "platform/sys/paths.h"
#include "program_run.h"
#include "render/page_image.h"

namespace tivaro::app_testing {
namespace {

using StartUp = ProgramRun;

std::uint32_t page_pixel(const PageImage& page_image, int x, int y)
{
    // Steps to row y by the surface's stride, which is bytes per row and can be more than four
    // times the width, then reads word x of that row. There is no bounds check, so x and y must
    // lie inside the surface.
    const auto* row = cairo_image_surface_get_data(page_image.surface.get()) +
                      y * cairo_image_surface_get_stride(page_image.surface.get());
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

TEST_F(StartUp, FirstStartShowsAnEmptyA4PageWithTheDefaultSettings)
{
    // run starts the program, hands the driver to the script and returns a value that the test
    // expects to be 1 after a normal quit.
    const int result = run([this](gui::TestDriver& d) {
        EXPECT_TRUE(g.main.MainWindow->is_open());
        EXPECT_FALSE(g.text.FontBufferWindow->is_open());
        EXPECT_FALSE(g.tools.ToolsWindow->is_open());
        EXPECT_FALSE(g.object_palette.ObjectWindow->is_open());
        EXPECT_FALSE(g.settings.SettingsWindow->is_open());

        // A first start hides the ruler and bubbles, so the page image below has nothing drawn on
        // it but the page.
        EXPECT_TRUE(ed.HideRuler);
        EXPECT_TRUE(ed.HideBubbles);
        EXPECT_FALSE(program.preferences.AutoOpenToolWindows);
        EXPECT_TRUE(program.preferences.KeepToolWindows);
        EXPECT_TRUE(program.preferences.ConfirmQuit);
        EXPECT_TRUE(program.preferences.ConfirmDelete);
        // Record 0 of the object table holds the page settings (unit, orientation); drawn objects
        // are counted from index 1.
        EXPECT_EQ(text_of(doc.ObjectTable[0].unit), "cm");
        EXPECT_EQ(doc.ObjectTable[0].landscape, 0);
        EXPECT_EQ(doc.CurrentPage, 1);
        EXPECT_EQ(g.main.PageNumberGadget->contents(), "1");
        EXPECT_EQ(doc.ObjectCount, 0);
        // Nothing selected: the attribute panel's object gadgets are ghosted.
        for (const gui::Object* gadget : {static_cast<const gui::Object*>(g.attribute.transformation.ObjectXSlider),
                                          static_cast<const gui::Object*>(g.attribute.linestyle.LineWidthSlider),
                                          static_cast<const gui::Object*>(g.attribute.transformation.LockedCheckmark)})
            EXPECT_TRUE(gadget->disabled());

        // 595 by 842 points is an A4 page in portrait.
        EXPECT_EQ(doc.PageWidth, 595.0);
        EXPECT_EQ(doc.PageHeight, 842.0);
        ASSERT_TRUE(page_image.surface);
        EXPECT_EQ(cairo_image_surface_get_width(page_image.surface.get()), 595);
        EXPECT_EQ(cairo_image_surface_get_height(page_image.surface.get()), 842);
        // The empty page is white from corner to corner: no rulers on a first start.
        EXPECT_EQ(page_pixel(page_image, 2, 2), 0xFFFFFFFFu);
        EXPECT_EQ(page_pixel(page_image, 297, 421), 0xFFFFFFFFu);
        EXPECT_EQ(page_pixel(page_image, 592, 839), 0xFFFFFFFFu);
        // At 100% zoom the canvas is fixed to the page size in pixels.
        EXPECT_EQ(g.main.Canvas->get_int(gui::Attr::FixWidth), 595);
        EXPECT_EQ(g.main.Canvas->get_int(gui::Attr::FixHeight), 842);

        EXPECT_EQ(g.main.ZoomPopup->string().contents(), "100%");
        // The zoom list runs from 300% at the top down to 25% in its eighth entry.
        ASSERT_EQ(g.main.ZoomList->count(), 8);
        EXPECT_EQ(g.main.ZoomList->entry(0), "300%");
        EXPECT_EQ(g.main.ZoomList->entry(7), "25%");
        // The pattern folder defaults to the program directory with "/Pattern" appended, both in
        // the settings gadget and in the stored preferences.
        EXPECT_EQ(g.settings.PatternPathString->contents(), program_directory() + "/Pattern");
        EXPECT_EQ(program.preferences.PatternFolder, program_directory() + "/Pattern");
        EXPECT_EQ(g.size.PageWidthString->contents(), "595");
        EXPECT_EQ(g.size.PageHeightString->contents(), "842");
        quit(d);
    });
    EXPECT_EQ(result, 1);
    // The GUI is gone with the run.
    EXPECT_EQ(g.main.App, nullptr);
    EXPECT_EQ(g.main.MainWindow, nullptr);
}

TEST_F(StartUp, QuitAsksFirstAndNoKeepsTheProgramRunning)
{
    run([this](gui::TestDriver& d) {
        // d.then queues each step, and answer_requester scripts the reply to the requester with
        // that text. The steps run in order: menu, answer No, checks, close gadget, answer Yes,
        // which ends the run.
        d.then([this, &d] { d.choose_menu(*g.main.MainWindow, "Quit..."); });
        d.answer_requester("No", "Should the program really quit ?");
        d.then([this, &d] {
            EXPECT_TRUE(g.main.MainWindow->is_open());
            // Only the first question has been shown at this point; the close gadget's requester
            // comes later.
            ASSERT_EQ(d.back_end().requesters_shown().size(), 1u);
            EXPECT_EQ(d.back_end().requesters_shown()[0].gadgets, "Yes|No");
            // The close gadget asks the same question.
            d.close(*g.main.MainWindow);
        });
        d.answer_requester("Yes", "Should the program really quit ?");
    });
}

TEST_F(StartUp, WithoutTheClosingDialogueQuitEndsAtOnce)
{
    run([this](gui::TestDriver& d) {
        open_settings(d);
        // Switching the checkmark off must reach the preferences at once, since the close right
        // after reads them.
        d.then([this, &d] { d.untick(*g.settings.ConfirmQuitCheckmark); });
        d.then([this, &d] {
            EXPECT_FALSE(program.preferences.ConfirmQuit);
            d.close(*g.main.MainWindow);
        });
        // No requester is scripted: one would fail the run.
    });
}

TEST_F(StartUp, IdsWithoutAHandlerDoNothing)
{
    run([this](gui::TestDriver& d) {
        d.then([&d] {
            // Zero, IDs outside the handled ones and a negative value are pushed. None may open a
            // window or end the program.
            for (gui::ReturnId id : {0, 255, 300, -5})
                d.app().push_return_id(id);
        });
        d.then([this] {
            EXPECT_TRUE(g.main.MainWindow->is_open());
            EXPECT_FALSE(g.settings.SettingsWindow->is_open());
        });
        quit(d);
    });
}

TEST_F(StartUp, ToolsAreLookedForAtTheirStoredPaths)
{
    // The settings file is written before run because tools are looked for at start-up. One stored
    // path does not exist and one does, so availability follows whether each stored file exists.
    gui::write_settings_file(settings.current,
                             {{22, std::string("/nonexistent/tivaro-lha")}, {25, std::string("/bin/sh")}});
    run([this](gui::TestDriver& d) {
        EXPECT_FALSE(program.ToolAvailable[ExternalTool::Lha]);
        EXPECT_TRUE(program.ToolAvailable[ExternalTool::Svg2png]);
        quit(d);
    });
}

TEST_F(StartUp, AFileNamedOnTheCommandLineIsLoadedWhateverItsNameHolds)
{
    // A name with "nothing" in it is a file like any other.
    const auto dir = folder / "nothingness";
    // The folder and file names both contain "nothing", so loading must not treat such a name as
    // "no file".
    std::filesystem::create_directories(dir);
    const auto file = dir / "nothing.txt";
    std::ofstream(file) << "Hello from the command line\n";

    run(
        [this](gui::TestDriver& d) {
            // A plain text file becomes a single text object at index 1.
            ASSERT_EQ(doc.ObjectCount, 1);
            EXPECT_NE(text_of(doc.ObjectTable[1].text_content).find("Hello from the command line"),
                      std::string_view::npos);
            quit(d);
        },
        file.string());
}

TEST_F(StartUp, AGifNamedOnTheCommandLineIsLoaded)
{
    const auto file = folder / "six.gif";
    // The fixture picture is copied into the test folder so the command line names a file of this
    // run.
    std::filesystem::copy_file(std::string(TIVARO_PICTURE_FIXTURES) + "/six-pixels.gif", file);
    run(
        [this](gui::TestDriver& d) {
            ASSERT_EQ(doc.ObjectCount, 1);
            EXPECT_STREQ(doc.ObjectTable[1].type_word, "bild");
            // The six-pixel GIF is loaded as 3 by 2 pixels.
            EXPECT_EQ(doc.ObjectTable[1].fill_pixels_w, 3.0f);
            EXPECT_EQ(doc.ObjectTable[1].fill_pixels_h, 2.0f);
            quit(d);
        },
        file.string());
}

TEST_F(StartUp, AFileOfNoKindOnTheCommandLineIsTold)
{
    const auto file = folder / "letter.wpd";
    std::ofstream(file) << "not loaded";
    // The requester is expected before run because loading happens at start-up: the script's first
    // check already finds it shown.
    back_end->expect_requester({"OK", "I can't load this file !"});
    run(
        [this](gui::TestDriver& d) {
            EXPECT_EQ(doc.ObjectCount, 0);
            ASSERT_EQ(d.back_end().requesters_shown().size(), 1u);
            EXPECT_NE(d.back_end().requesters_shown()[0].text.find("letter.wpd"), std::string::npos);
            quit(d);
        },
        file.string());
}

TEST_F(StartUp, APictureOnTheCommandLineThatCannotBeReadIsToldWhy)
{
    const auto file = folder / "photo.jpg";
    // An empty file with a picture extension is taken as a picture, so the error comes from the
    // picture loader.
    std::ofstream(file) << "";
    back_end->expect_requester({"OK", "I can't load the picture !"});
    run(
        [this, &file](gui::TestDriver& d) {
            EXPECT_EQ(doc.ObjectCount, 0);
            ASSERT_EQ(d.back_end().requesters_shown().size(), 1u);
            const std::string& text = d.back_end().requesters_shown()[0].text;
            // The message names the full path followed by the reason.
            EXPECT_NE(text.find(file.string() + ": the file is damaged or empty"), std::string::npos) << text;
            quit(d);
        },
        file.string());
}

TEST_F(StartUp, WithoutAFileTheDocumentStaysEmpty)
{
    run([this](gui::TestDriver& d) {
        EXPECT_EQ(doc.ObjectCount, 0);
        quit(d);
    });
}

TEST_F(StartUp, EveryCommandTheWindowsCanSendHasAHandler)
{
    run([this](gui::TestDriver& d) {
        // Two cycles only take effect when their value is read by the command that needs it.
        const std::set<gui::ReturnId> read_when_needed = {30, 86};
        for (const Notification& n : notifications()) {
            if (!read_when_needed.contains(n.id)) {
                EXPECT_TRUE(program.commands.has(n.id)) << "return ID " << n.id;
            }
        }
        for (const auto* table : {MainMenuItems.data(), ContextMenuItems.data()}) {
            // A menu table ends with an End entry. Only Item entries carry a return ID; other
            // kinds are skipped.
            for (const MenuEntry* item = table; item->kind != MenuKind::End; ++item) {
                if (item->kind == MenuKind::Item) {
                    EXPECT_TRUE(program.commands.has(item->return_id)) << item->label;
                }
            }
        }
        quit(d);
    });
}

TEST_F(StartUp, EveryCommandIsPluggedOnceAtStartUp)
{
    // The last plug of an ID wins: a second one at start-up would silently take the command
    // from the handler plugged first.
    run([this](gui::TestDriver& d) {
        // The range is inclusive at both ends. Zero plugs is allowed here; the test above checks
        // that handlers exist.
        for (gui::ReturnId id = FirstCommandId; id <= LastCommandId; ++id) {
            EXPECT_LE(program.commands.times_plugged(id), 1) << "return ID " << id;
        }
        // The quit ID lies outside the command range, so it gets its own exact check.
        EXPECT_EQ(program.commands.times_plugged(gui::ReturnIdQuit), 1);
        quit(d);
    });
}

TEST_F(StartUp, TheZoomAndTheObjectListWorkInTheStartedProgram)
{
    const auto file = folder / "note.txt";
    std::ofstream(file) << "A note\n";
    run(
        [this](gui::TestDriver& d) {
            // The attribute window is opened first because its object list is filled by the render
            // that follows the zoom change.
            d.then([this, &d] { d.choose_menu(*g.main.MainWindow, "Attribute..."); });
            d.then([this, &d] {
                ASSERT_TRUE(g.attribute.AttributeWindow->is_open());
                d.enter(g.main.ZoomPopup->string(), "200%");
            });
            d.then([this] {
                EXPECT_FLOAT_EQ(ed.ZoomFactor, 2.0f);
                // At 200% the canvas is twice the 595-point page width: 1190 pixels.
                EXPECT_EQ(g.main.Canvas->inner_box().width, 1190);
                // The render of the new zoom lists the loaded object under the title row.
                ASSERT_EQ(g.attribute.ObjectList->count(), 2);
            });
            quit(d);
        },
        file.string());
}

TEST(CommandLine, OneArgumentIsTheFileAndNoneMeansNoFile)
{
    struct Case {
        std::vector<const char*> argv;
        std::optional<std::string> file;
        // too_many is set when more than one file is named. In that case no file is taken at all,
        // as the last case shows.
        bool too_many;
    };
    const Case cases[] = {
        {{"tivaro"}, std::nullopt, false},
        {{"tivaro", "drawing.tvo"}, "drawing.tvo", false},
        {{"tivaro", "nothing"}, "nothing", false},
        {{"tivaro", "/home/u/nothingness/a.png"}, "/home/u/nothingness/a.png", false},
        {{"tivaro", "a.tvo", "b.tvo"}, std::nullopt, true},
    };
    for (const Case& c : cases) {
        // The argv vector holds only the arguments given, without a terminating null pointer, and
        // its size is passed as argc.
        const CommandLine line = read_command_line(static_cast<int>(c.argv.size()), c.argv.data());
        // The argument count labels a failing case.
        EXPECT_EQ(line.file, c.file) << c.argv.size();
        EXPECT_EQ(line.too_many, c.too_many);
    }
}

}  // namespace
}  // namespace tivaro::app_testing
