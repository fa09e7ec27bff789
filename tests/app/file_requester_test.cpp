// The file requester: what it asks the toolkit, how it joins the chosen folder and name, and
// what it leaves in the program's RequestedPath.

#include <string>

#include "app/commands/file_requester.h"
#include "app/commands/requester_folders.h"
#include "app/windows/gadgets.h"
#include "command_fixture.h"
#include "platform/sys/paths.h"

namespace tivaro::app_testing {
namespace {

using FileRequester = CommandTest;

TEST_F(FileRequester, AsksWithTitlePatternModeAndTheLogicalDrawerAsItsFolder)
{
    driver->answer_file_requester("/data", {"a.pdf"});
    EXPECT_EQ(request_file("Export...", true, "#?.(pdf|eps|svg)", "ram:"), FileChosen);
    const gui::FileRequest& asked = back_end.file_requesters_shown().back();
    EXPECT_EQ(asked.title, "Export...");
    EXPECT_TRUE(asked.save_mode);
    EXPECT_FALSE(asked.multi_select);
    EXPECT_EQ(asked.pattern, "#?.(pdf|eps|svg)");
    EXPECT_EQ(asked.drawer, home_directory());
    EXPECT_EQ(asked.file, "");
    EXPECT_EQ(asked.ok_text, "OK");
    EXPECT_EQ(asked.cancel_text, "Cancel");
}

TEST_F(FileRequester, JoinsTheChosenFolderAndName)
{
    struct Case {
        std::string drawer;
        std::string file;
        std::string path;
    };
    const Case cases[] = {
        {"Work:Pictures", "a", "Work:Pictures/a"},
        {"/home/user/Pictures", "a", "/home/user/Pictures/a"},
        {"/home/user/Pictures/", "a", "/home/user/Pictures/a"},
        {"/", "a", "/a"},                        // the root of the file system, as a volume's root
        {"RAM:", "a", home_directory() + "/a"},  // a logical name stands for its place
        {"", "a", "a"},
    };
    for (const Case& c : cases) {
        driver->answer_file_requester(c.drawer, {c.file});
        EXPECT_EQ(request_file("Open...", false, "#?.(tvo)", "/"), FileChosen) << c.drawer;
        EXPECT_EQ(std::string(program.request.RequestedPath), c.path) << c.drawer;
    }
}

TEST_F(FileRequester, CancelAndNoRequesterLeaveTheirMarks)
{
    driver->cancel_file_requester();
    EXPECT_EQ(request_file("Open...", false, "#?.(tvo)", "/"), FileNotChosen);
    EXPECT_STREQ(program.request.RequestedPath, "0");

    driver->fail_file_requester();
    EXPECT_EQ(request_file("Open...", false, "#?.(tvo)", "/"), NoFileRequester);
    EXPECT_STREQ(program.request.RequestedPath, "-1");
    EXPECT_EQ(requesters_shown(), 0u);
}

TEST_F(FileRequester, APathLongerThanItsStoreIsRefusedNeverCut)
{
    const std::string drawer = "/" + std::string(89, 'd');
    driver->answer_file_requester(drawer, {"12345678"});  // 99 characters: fits
    EXPECT_EQ(request_file("Open...", false, "#?.(tvo)", "/"), FileChosen);
    EXPECT_EQ(std::string(program.request.RequestedPath), drawer + "/12345678");

    driver->answer_file_requester(drawer, {"123456789"});  // 100 characters
    driver->answer_requester("Ok", "Error !");
    EXPECT_EQ(request_file("Open...", false, "#?.(tvo)", "/"), FileNotChosen);
    EXPECT_STREQ(program.request.RequestedPath, "0");
    EXPECT_NE(last_requester_text().find("longer than 99"), std::string::npos);
    EXPECT_NE(last_requester_text().find(drawer + "/123456789"), std::string::npos);
}

TEST_F(FileRequester, MultiSelectGivesEveryChosenPath)
{
    driver->answer_file_requester("/pics", {"a.png", "b.jpg"});
    EXPECT_EQ(request_files("PIcture...", "#?.(png|jpg)", "/pics"),
              (std::vector<std::string>{"/pics/a.png", "/pics/b.jpg"}));
    EXPECT_TRUE(back_end.file_requesters_shown().back().multi_select);

    driver->cancel_file_requester();
    EXPECT_TRUE(request_files("PIcture...", "#?.(png|jpg)", "/pics").empty());
}

TEST_F(FileRequester, EachPurposeStartsInAFolderThatExistsAndThenWhereItsLastFileWasChosen)
{
    namespace fs = std::filesystem;
    // The settings name the user's own folders, which are not there yet: the first requester of
    // a purpose makes its folder.
    for (const auto& [purpose, kind] : {std::pair{FilePurpose::Project, "Project"},
                                        {FilePurpose::Import, "Project"},
                                        {FilePurpose::Svg, "SVG"},
                                        {FilePurpose::Picture, "Pictures"},
                                        {FilePurpose::PageAsPng, "Pictures"}}) {
        fs::remove_all(user_folder(kind));
        EXPECT_EQ(start_folder(purpose), user_folder(kind)) << kind;
        EXPECT_TRUE(fs::is_directory(user_folder(kind))) << kind;
    }
    EXPECT_EQ(start_folder(FilePurpose::DocumentExport), home_directory());

    // A folder of the settings that exists is where its requesters start; one that does not
    // gives way to the user's own.
    const fs::path projects = out / "projects";
    fs::create_directories(projects);
    g.settings.ProjectPathString->set_contents(projects.string());
    EXPECT_EQ(start_folder(FilePurpose::Project), projects.string());
    g.settings.ProjectPathString->set_contents((out / "missing").string());
    EXPECT_EQ(start_folder(FilePurpose::Project), user_folder("Project"));

    // A file chosen elsewhere: the next requester of the same purpose starts there, the others
    // stay where they were; a remembered folder removed since gives way again.
    const fs::path elsewhere = out / "elsewhere";
    fs::create_directories(elsewhere);
    driver->answer_file_requester(elsewhere.string(), {"plan.tvo"});
    ASSERT_EQ(request_file("Open...", false, "#?.(tvo)", start_folder(FilePurpose::Project)), FileChosen);
    remember_chosen_file(FilePurpose::Project, program.request.RequestedPath);
    EXPECT_EQ(start_folder(FilePurpose::Project), elsewhere.string());
    EXPECT_EQ(start_folder(FilePurpose::Import), user_folder("Project"));
    fs::remove_all(elsewhere);
    EXPECT_EQ(start_folder(FilePurpose::Project), user_folder("Project"));

    // The run ends with its application: the next run starts afresh.
    fs::create_directories(elsewhere);
    remember_chosen_file(FilePurpose::Svg, (elsewhere / "a.svg").string());
    EXPECT_EQ(start_folder(FilePurpose::Svg), elsewhere.string());
    app.reset();
    EXPECT_EQ(start_folder(FilePurpose::Svg), user_folder("SVG"));
}

}  // namespace
}  // namespace tivaro::app_testing
