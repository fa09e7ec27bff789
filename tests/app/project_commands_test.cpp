// The project and loading commands through the GUI: "Save as..." and "Open..." through the
// real archiver, "Import...", the SVG command, their requesters for missing tools, and files
// dropped on the main window.

#include <filesystem>
#include <fstream>

#include "app/commands/file_requester.h"
#include "command_fixture.h"
#include "core/document.h"
#include "core/text_field.h"
#include "core/type_words.h"
#include "platform/sys/external_tool.h"
#include "tests/platform/sys/scratch.h"
#include "tests/support/page_harness.h"

namespace tivaro::app_testing {
namespace {

// Every external tool is reported as present, so each test turns off only the tool it is about;
// the picture count starts at zero.
class ProjectCommands : public CommandTest {
protected:
    ProjectCommands()
    {
        program.ToolAvailable = ToolAvailability::all(true);
        doc.PictureCount = 0;
    }
};

TEST_F(ProjectCommands, SavingAnEmptyDocumentOrWithoutArchiverIsRefused)
{
    program.ToolAvailable.set(ExternalTool::Lha, false);
    // The document is still empty and the archiver is also off, yet the empty-project requester is
    // the one expected first, so emptiness is checked before the archiver.
    driver->answer_requester("Ok", "It's not possible to save emty projects!");
    choose("Project", "Save as...");
    // One rectangle makes the document non-empty, so the second "Save as..." gets past that check
    // and stops at the missing archiver instead.
    test::add_rectangle(doc, 10, 10, 50, 50);
    driver->answer_requester("Ok", "I can't save TVO-Files !");
    choose("Project", "Save as...");
    driver->answer_requester("Ok", "I can't load TVO-Files !");
    choose("Project", "Open...");
    // Three requesters and no file requester at all: each refusal comes before the user is asked
    // for a file name.
    EXPECT_EQ(requesters_shown(), 3u);
    EXPECT_TRUE(back_end.file_requesters_shown().empty());
}

TEST_F(ProjectCommands, SaveAsAndOpenRoundTripThroughTheArchiver)
{
    // Red, blue and green blocks, 100 wide and 60 high, at x 60, 210 and 360, all at y 80.
    const int colours[3][3] = {{255, 0, 0}, {0, 0, 255}, {0, 160, 0}};
    for (int i = 0; i < 3; ++i) {
        ObjectRecord& block =
            test::fill_with(test::add_rectangle(doc, 60.0f + 150.0f * static_cast<float>(i), 80, 100, 60),
                            colours[i][0], colours[i][1], colours[i][2]);
        set_text(block.text_content, "Block " + std::to_string(i + 1));
    }
    // The name is given without an extension; the only file afterwards is plan.tvo, so ".tvo" is
    // added to it.
    driver->answer_file_requester(out.string(), {"plan"}, "Save as...");
    choose("Project", "Save as...");
    const gui::FileRequest& asked = back_end.file_requesters_shown().back();
    EXPECT_TRUE(asked.save_mode);
    EXPECT_EQ(asked.pattern, "#?.(tvo)");
    EXPECT_EQ(asked.drawer, g.settings.ProjectPathString->contents());
    EXPECT_EQ(requesters_shown(), 0u);
    // files_in lists the folder's names, so this also proves the archiver leaves nothing else
    // behind in it.
    ASSERT_EQ(files_in(out), std::vector<std::string>{"plan.tvo"});
    EXPECT_FALSE(g.info.ProgressWindow->is_open());

    // A name ending in the extension in capitals keeps it.
    driver->answer_file_requester(out.string(), {"Copy.TVO"});
    choose("Project", "Save as...");
    // "Copy.TVO" already ends in the extension, only in capitals, so no second ".tvo" is added;
    // the folder then holds both projects.
    EXPECT_EQ(files_in(out), (std::vector<std::string>{"Copy.TVO", "plan.tvo"}));

    // The document is emptied, so the three objects checked below can only have come from the
    // archive.
    reset_document();
    driver->answer_file_requester(out.string(), {"plan.tvo"}, "Open...");
    choose("Project", "Open...");
    EXPECT_FALSE(back_end.file_requesters_shown().back().save_mode);
    EXPECT_EQ(requesters_shown(), 0u);
    ASSERT_EQ(doc.ObjectCount, 3);
    // After loading, the last object read, number 3, is the selected one.
    EXPECT_EQ(doc.SelectedObject, 3);
    EXPECT_EQ(text_of(doc.ObjectTable[2].text_content), "Block 2");
    EXPECT_FALSE(g.info.ProgressWindow->is_open());
    // The page was drawn afterwards.
    EXPECT_TRUE(test::near(test::page_pixel(program.page_image, 110, 100), test::Red, 4));
    EXPECT_TRUE(test::near(test::page_pixel(program.page_image, 260, 100), test::Blue, 4));
}

// "Save as..." asks before it replaces a project, for the name the archive gets: "plan" would
// replace plan.tvo. "No" keeps the requester open; cancelling it then keeps the old project.
TEST_F(ProjectCommands, SaveAsAsksBeforeReplacingAProject)
{
    test::add_rectangle(doc, 10, 10, 50, 50);
    // Known contents, so the checks below can tell whether the old project was replaced.
    std::ofstream(out / "plan.tvo") << "earlier project";
    driver->answer_file_requester(out.string(), {"plan"}, "Save as...");
    // Answers are queued in the order the program asks for them: the name, then "No" to the
    // replace question, then a cancel of the file requester shown again.
    driver->answer_requester("No", (out / "plan.tvo").string());
    driver->cancel_file_requester();
    choose("Project", "Save as...");
    EXPECT_EQ(test::read_file((out / "plan.tvo").string()), "earlier project");
    EXPECT_EQ(back_end.requesters_shown().back().gadgets, "*Yes|No");

    driver->answer_file_requester(out.string(), {"plan"}, "Save as...");
    // "Yes" lets the save go ahead, so plan.tvo no longer holds the earlier text and opens as a
    // one-object project.
    driver->answer_requester("Yes", "exists already. Replace it?");
    choose("Project", "Save as...");
    EXPECT_NE(test::read_file((out / "plan.tvo").string()), "earlier project");
    reset_document();
    driver->answer_file_requester(out.string(), {"plan.tvo"}, "Open...");
    choose("Project", "Open...");
    EXPECT_EQ(doc.ObjectCount, 1);
}

TEST_F(ProjectCommands, ImportLoadsAPictureAndATextFile)
{
    // The extension is in capitals, so the picture has to be recognised whatever the case of its
    // extension.
    test::write_plain_png(out / "photo.PNG", 40, 20, 0, 1, 0);
    std::ofstream(out / "note.txt") << "Hello\nWorld";

    driver->answer_file_requester(out.string(), {"photo.PNG"}, "Import...");
    choose("Project", "Import...");
    const gui::FileRequest& asked = back_end.file_requesters_shown().back();
    EXPECT_FALSE(asked.save_mode);
    EXPECT_EQ(asked.pattern, "#?.(tvo|png|jpg|jpeg|tif|tiff|bmp|iff|gif|odg|otg|otp|svg|doc|readme|txt)");
    ASSERT_EQ(doc.ObjectCount, 1);
    EXPECT_TRUE(has_type(doc.ObjectTable[1], "bild"));
    // The picture width stored on the object is the PNG's own 40 pixels.
    EXPECT_EQ(doc.ObjectTable[1].fill_pixels_w, 40.0f);

    // No title is given to match this time; the answer goes to the next file requester shown.
    driver->answer_file_requester(out.string(), {"note.txt"});
    choose("Project", "Import...");
    ASSERT_EQ(doc.ObjectCount, 2);
    EXPECT_EQ(text_of(doc.ObjectTable[2].text_content), "Hello\nWorld");
    EXPECT_EQ(requesters_shown(), 0u);
}

TEST_F(ProjectCommands, AGifLoadsByNameLikeEveryPictureThePictureRequesterOffers)
{
    // Imported by name, dropped, and next to a file of no kind, which is told.
    const std::string gif = std::string(TIVARO_PICTURE_FIXTURES) + "/six-pixels.gif";
    // Copied under an upper-case extension, so loading by name has to ignore the case.
    std::filesystem::copy_file(gif, out / "six.GIF");
    std::ofstream(out / "notes.xyz") << "?";

    driver->answer_file_requester(out.string(), {"six.GIF"}, "Import...");
    choose("Project", "Import...");
    ASSERT_EQ(doc.ObjectCount, 1);
    EXPECT_TRUE(has_type(doc.ObjectTable[1], "bild"));
    // The fixture is a picture of 3 by 2 pixels, the six pixels of its name.
    EXPECT_EQ(doc.ObjectTable[1].fill_pixels_w, 3.0f);
    EXPECT_EQ(doc.ObjectTable[1].fill_pixels_h, 2.0f);
    EXPECT_EQ(requesters_shown(), 0u);

    driver->answer_requester("OK", "notes.xyz");
    // The file of no known kind is dropped first; the GIF after it still loads, and only the
    // unknown file gets a requester.
    driver->drop_files(*g.main.MainWindow, {(out / "notes.xyz").string(), gif});
    run_loop();
    ASSERT_EQ(doc.ObjectCount, 2);
    EXPECT_EQ(doc.ObjectTable[2].fill_pixels_w, 3.0f);
    ASSERT_EQ(requesters_shown(), 1u);
    EXPECT_NE(last_requester_text().find("I can't load this file !"), std::string::npos);
    // Every queued answer was used, so no expected requester was left unshown.
    EXPECT_TRUE(back_end.script_done());
}

TEST_F(ProjectCommands, FilesDroppedOnTheMainWindowAreLoadedInTurn)
{
    test::write_plain_png(out / "a.png", 40, 20, 1, 0, 0);
    test::write_plain_png(out / "b.png", 40, 20, 0, 0, 1);
    driver->drop_files(*g.main.MainWindow, {(out / "a.png").string(), (out / "b.png").string()});
    run_loop();
    // Both dropped files become objects, in the order they were dropped.
    ASSERT_EQ(doc.ObjectCount, 2);
    // The second picture cascades by half the first's size.
    EXPECT_GT(doc.ObjectTable[2].x, doc.ObjectTable[1].x);
    EXPECT_GT(doc.ObjectTable[2].y, doc.ObjectTable[1].y);
    EXPECT_EQ(requesters_shown(), 0u);
}

TEST_F(ProjectCommands, SvgCommandLoadsAnSvgAsAPictureOrNamesTheMissingConverter)
{
    std::ofstream(out / "shape.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="40">)"
                                     << R"(<rect width="50" height="40" fill="#00f"/></svg>)";
    driver->answer_file_requester(out.string(), {"shape.svg"}, "Load SVG...");
    choose("Add", "SVG...");
    // The SVG command offers only .svg files, unlike "Import...".
    EXPECT_EQ(back_end.file_requesters_shown().back().pattern, "#?.(svg)");
    EXPECT_EQ(requesters_shown(), 0u);
    ASSERT_EQ(doc.ObjectCount, 1);
    EXPECT_TRUE(has_type(doc.ObjectTable[1], "SVG"));
    // The pointer is back to normal once the drawing has been loaded.
    EXPECT_EQ(g.main.MainWindow->pointer(), gui::PointerShape::Normal);

    // With the converter off, the command stops before any file requester: the count of file
    // requesters stays at the one from the first load.
    program.ToolAvailable.set(ExternalTool::Svg2png, false);
    driver->answer_requester("Ok", "I can't find svg2png!");
    choose("Add", "SVG...");
    EXPECT_EQ(doc.ObjectCount, 1);
    EXPECT_EQ(back_end.file_requesters_shown().size(), 1u);
}

TEST_F(ProjectCommands, SvgCommandWaitsWhileANewObjectAwaitsPlacement)
{
    // While a new object is still waiting to be placed, the SVG command opens no file requester
    // and leaves the drawing pointer as it was.
    ed.PendingPlacement = true;
    g.main.MainWindow->set_pointer(gui::PointerShape::Drawing);
    choose("Add", "SVG...");
    EXPECT_TRUE(back_end.file_requesters_shown().empty());
    EXPECT_EQ(g.main.MainWindow->pointer(), gui::PointerShape::Drawing);
    ed.PendingPlacement = false;
}

}  // namespace
}  // namespace tivaro::app_testing
