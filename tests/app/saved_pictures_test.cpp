// Projects that hold pictures are written as they were before the program shared one decoded
// picture between its records: the same record file and the same picture members, byte for
// byte. The record files and the drawing document's picture in fixtures/saved-pictures/ were
// written by the program as it was then, from the documents built here; the dropped pictures
// must travel as their files are.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/panel/attribute_panel.h"
#include "command_fixture.h"
#include "core/document.h"
#include "io/project_record_file.h"
#include "platform/sys/external_tool.h"
#include "platform/sys/lha_archive.h"
#include "tests/support/sample_photo.h"

namespace tivaro::app_testing {
namespace {

namespace fs = std::filesystem;

std::string read_bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SavedPictures : public CommandTest {
protected:
    SavedPictures()
    {
        program.ToolAvailable = ToolAvailability::all(true);
        EXPECT_TRUE(test::write_sample_photo(out / "photo.jpg", 320, 240));
        fs::copy_file(fs::path(TIVARO_IO_FIXTURES) / "dot.png", out / "dot.png");
    }

    void save_as(const std::string& name)
    {
        driver->answer_file_requester(out.string(), {name}, "Save as...");
        choose("Project", "Save as...");
        ASSERT_EQ(requesters_shown(), 0u) << last_requester_text();
    }

    void open(const std::string& menu_item, const std::string& title, const fs::path& file)
    {
        driver->answer_file_requester(file.parent_path().string(), {file.filename().string()}, title);
        choose("Project", menu_item);
        ASSERT_EQ(requesters_shown(), 0u) << last_requester_text();
    }

    // The members of a saved project by name.
    std::map<std::string, std::string> members_of(const std::string& project) const
    {
        std::vector<LhaMember> members;
        EXPECT_TRUE(read_lha_archive((out / project).string(), members));
        std::map<std::string, std::string> by_name;
        for (LhaMember& m : members) {
            by_name[m.name] = std::move(m.data);
        }
        return by_name;
    }

    // Compares the project's members with what the program wrote before: the record file and any
    // other member kept in the fixture folder of this save, the dropped pictures with their files.
    void expect_as_before(const std::string& project, const std::vector<std::string>& dropped)
    {
        SCOPED_TRACE(project);
        const auto members = members_of(project);
        // Kept for a person to look at, and for writing the fixtures again.
        const fs::path written = fs::path(TIVARO_APP_TEST_OUTPUT_DIR) / "saved-pictures" / fs::path(project).stem();
        fs::create_directories(written);
        for (const auto& [name, bytes] : members) {
            std::ofstream(written / name, std::ios::binary) << bytes;
        }
        const fs::path before = fs::path(TIVARO_APP_FIXTURES) / "saved-pictures" / fs::path(project).stem();
        ASSERT_TRUE(fs::is_directory(before)) << before;
        std::size_t expected = dropped.size();
        for (const auto& entry : fs::directory_iterator(before)) {
            const std::string name = entry.path().filename().string();
            ++expected;
            ASSERT_EQ(members.count(name), 1u) << name;
            EXPECT_TRUE(members.at(name) == read_bytes(entry.path())) << name << " differs from what was saved before";
        }
        for (const std::string& name : dropped) {
            ASSERT_EQ(members.count(name), 1u) << name;
            EXPECT_TRUE(members.at(name) == read_bytes(out / name)) << name << " is not the file dropped";
        }
        EXPECT_EQ(members.size(), expected);
    }

    // Selects an object and shows it in the attribute window, as a click on it does.
    void select(int index)
    {
        doc.SelectedObject = index;
        g.attribute.AttributeWindow->open();
        tivaro::show_object_properties(g, doc, program.panel, index);
    }
};

TEST_F(SavedPictures, ProjectsOfPicturesAreWrittenAsBefore)
{
    // Placements of a photograph and a PNG, dropped on the window.
    driver->drop_files(*g.main.MainWindow,
                       {(out / "photo.jpg").string(), (out / "photo.jpg").string(), (out / "dot.png").string()});
    run_loop();
    ASSERT_EQ(doc.ObjectCount, 3);

    // A heart filled with the photograph and outlined with the PNG; the PNG's placement gets a
    // line picture of the photograph.
    g.shapes.ShapeChooserWindow->open();
    driver->press(*g.shapes.ShapeHeartButton);
    run_loop();
    ASSERT_EQ(doc.ObjectCount, 4);
    select(4);
    driver->answer_file_requester(out.string(), {"photo.jpg"}, "Load the fillpattern");
    driver->open_pop_file(*g.attribute.colour.FillPatternPopasl);
    run_loop();
    driver->answer_file_requester(out.string(), {"dot.png"}, "Load the linepattern");
    driver->open_pop_file(*g.attribute.colour.LinePatternPopasl);
    run_loop();
    select(3);
    driver->answer_file_requester(out.string(), {"photo.jpg"}, "Load the linepattern");
    driver->open_pop_file(*g.attribute.colour.LinePatternPopasl);
    run_loop();
    ASSERT_EQ(requesters_shown(), 0u) << last_requester_text();
    ASSERT_GT(doc.ObjectTable[4].fill_pixels_w, 0.0f);
    ASSERT_GT(doc.ObjectTable[4].line_pixels_w, 0.0f);
    ASSERT_GT(doc.ObjectTable[3].line_pixels_w, 0.0f);
    save_as("placed");
    expect_as_before("placed.tvo", {"photo.jpg", "dot.png"});

    // Opened again and saved under another name.
    reset_document();
    open("Open...", "Open...", out / "placed.tvo");
    ASSERT_EQ(doc.ObjectCount, 4);
    save_as("reopened");
    expect_as_before("reopened.tvo", {"photo.jpg", "dot.png"});

    // A drawing document with a picture, imported and saved.
    open("Import...", "Import...", fs::path(TIVARO_IO_FIXTURES) / "odg" / "saved_by_libreoffice.odg");
    ASSERT_GT(doc.ObjectCount, 0);
    save_as("imported");
    expect_as_before("imported.tvo", {});
}

}  // namespace
}  // namespace tivaro::app_testing
