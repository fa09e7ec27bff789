// The document holds the pictures the user placed: whatever becomes of a photograph's file once it
// is placed (written over in place by another photograph, cut short, deleted, another file
// renamed over it), the page, the exported files and the saved project show the photograph as it
// was placed, the files holding its bytes as they were.

#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "command_fixture.h"
#include "core/document.h"
#include "core/text_field.h"
#include "platform/sys/external_tool.h"
#include "platform/sys/held_file.h"
#include "platform/sys/lha_archive.h"
#include "render/page_image.h"
#include "tests/platform/sys/scratch.h"
#include "tests/support/measured_child.h"
#include "tests/support/new_object.h"
#include "tests/support/page_harness.h"
#include "tests/support/sample_photo.h"

namespace tivaro::app_testing {
namespace {

namespace fs = std::filesystem;

// What happens to the photograph's file after it was placed.
struct Afterwards {
    const char* what;
    void (*happen)(const fs::path& photo, const fs::path& other);
};

const Afterwards Happenings[] = {
    {"written over in place by another photograph",
     [](const fs::path& photo, const fs::path& other) {
         // Opened for writing and cut to nothing, as an editor saving over it does: the same file.
         std::ofstream(photo, std::ios::binary | std::ios::trunc) << test::read_file(other.string());
     }},
    {"cut to half its size",
     [](const fs::path& photo, const fs::path&) { fs::resize_file(photo, fs::file_size(photo) / 2); }},
    {"deleted", [](const fs::path& photo, const fs::path&) { fs::remove(photo); }},
    {"replaced by another file renamed over it",
     [](const fs::path& photo, const fs::path& other) {
         const fs::path moved = photo.parent_path() / "moved.jpg";
         fs::copy_file(other, moved);
         fs::rename(moved, photo);
     }},
};

class PlacedPictures : public CommandTest, public ::testing::WithParamInterface<Afterwards> {
protected:
    PlacedPictures()
    {
        program.ToolAvailable = ToolAvailability::all(true);
        EXPECT_TRUE(test::write_sample_photo(out / "photo.jpg", 640, 480));
        // Another photograph of another shape: a page that shows it shows its own proportions.
        EXPECT_TRUE(test::write_sample_photo(out / "other.jpg", 300, 500, 60));
    }

    std::map<std::string, std::string> members_of(const fs::path& project) const
    {
        std::vector<LhaMember> members;
        EXPECT_TRUE(read_lha_archive(project.string(), members));
        std::map<std::string, std::string> by_name;
        for (LhaMember& m : members) {
            by_name[m.name] = std::move(m.data);
        }
        return by_name;
    }

    // Page 1 exported as PDF through the "Export" window; false when a requester told a failure.
    bool export_pdf(const fs::path& file)
    {
        const std::size_t before = requesters_shown();
        driver->press(*g.main.ToolbarExportButton);
        run_loop();
        driver->move_slider(*g.output.ExportFromSlider, 1);
        run_loop();
        driver->move_slider(*g.output.ExportToSlider, 1);
        driver->pick(*g.output.ExportFormatCycle, 0);
        driver->answer_file_requester(file.parent_path().string(), {file.filename().string()}, "Export...");
        driver->press(*g.output.ExportStartButton);
        run_loop();
        return requesters_shown() == before && fs::exists(file);
    }

    void enter_zoom(const std::string& text)
    {
        g.main.ZoomPopup->string().set_contents(text);
        run_loop();
    }

    // The colour of the page at the middle of the placed picture.
    test::Rgba middle_of_picture() const
    {
        const ObjectRecord& r = doc.ObjectTable[1];
        return test::page_pixel(program.page_image, static_cast<int>(r.x + r.extent_x / 2),
                                static_cast<int>(r.y + r.extent_y / 2));
    }
};

TEST_P(PlacedPictures, APlacedPhotographIsShownExportedAndSavedAsItWasPlaced)
{
    const fs::path photo = out / "photo.jpg";
    const std::string placed = test::read_file(photo.string());
    driver->drop_files(*g.main.MainWindow, {photo.string()});
    run_loop();
    ASSERT_EQ(doc.ObjectCount, 1);
    enter_zoom("100%");
    const test::Rgba shown = middle_of_picture();

    GetParam().happen(photo, out / "other.jpg");
    // Nothing decoded before is kept: the page decodes the photograph again, at another size.
    program.pictures.budget().drop_all();
    enter_zoom("50%");
    const test::Rgba again = middle_of_picture();
    EXPECT_NEAR(again.r, shown.r, 2);
    EXPECT_NEAR(again.g, shown.g, 2);
    EXPECT_NEAR(again.b, shown.b, 2);
    EXPECT_EQ(again.a, 255);

    // Exported: the PDF holds the photograph's JPEG as it was placed.
    ASSERT_TRUE(export_pdf(out / "page.pdf")) << last_requester_text();
    EXPECT_NE(test::read_file((out / "page.pdf").string()).find(placed), std::string::npos)
        << "the PDF does not hold the placed photograph";

    // Saved: the project's member is the placed photograph.
    driver->answer_file_requester(out.string(), {"placed.tvo"}, "Save as...");
    choose("Project", "Save as...");
    ASSERT_EQ(requesters_shown(), 0u) << last_requester_text();
    const auto members = members_of(out / "placed.tvo");
    ASSERT_EQ(members.count("photo.jpg"), 1u);
    EXPECT_TRUE(members.at("photo.jpg") == placed) << "the saved member is not the placed photograph";
}

INSTANTIATE_TEST_SUITE_P(Afterwards, PlacedPictures, ::testing::ValuesIn(Happenings),
                         [](const ::testing::TestParamInfo<Afterwards>& param) { return std::to_string(param.index); });

// A file placed, written over with another photograph and placed again: the document shows both,
// and its project keeps both, each object getting its own back.
TEST_F(PlacedPictures, AFilePlacedAgainAfterItChangedTravelsAsBothPhotographs)
{
    const fs::path photo = out / "photo.jpg";
    const std::string first = test::read_file(photo.string());
    const std::string second = test::read_file((out / "other.jpg").string());
    driver->drop_files(*g.main.MainWindow, {photo.string()});
    run_loop();
    std::ofstream(photo, std::ios::binary | std::ios::trunc) << second;
    driver->drop_files(*g.main.MainWindow, {photo.string()});
    run_loop();
    ASSERT_EQ(doc.ObjectCount, 2);
    EXPECT_EQ(doc.ObjectTable[1].fill_pixels->width(), 640);
    EXPECT_EQ(doc.ObjectTable[2].fill_pixels->width(), 300);

    driver->answer_file_requester(out.string(), {"both.tvo"}, "Save as...");
    choose("Project", "Save as...");
    ASSERT_EQ(requesters_shown(), 0u) << last_requester_text();
    const auto members = members_of(out / "both.tvo");
    ASSERT_EQ(members.count("photo.jpg"), 1u);
    ASSERT_EQ(members.count("photo-2.jpg"), 1u);
    EXPECT_TRUE(members.at("photo.jpg") == first);
    EXPECT_TRUE(members.at("photo-2.jpg") == second);
    // The document keeps the names it had.
    EXPECT_STREQ(doc.ObjectTable[2].fill_picture, photo.string().c_str());

    driver->answer_file_requester(out.string(), {"both.tvo"}, "Open...");
    choose("Project", "Open...");
    ASSERT_EQ(requesters_shown(), 0u) << last_requester_text();
    ASSERT_EQ(doc.ObjectCount, 2);
    EXPECT_EQ(doc.ObjectTable[1].fill_pixels->width(), 640);
    EXPECT_EQ(doc.ObjectTable[2].fill_pixels->width(), 300);
}

// A project archive that lacks pictures its objects name opens with the objects it has, and says
// once which pictures it left out and why.
TEST_F(PlacedPictures, AProjectMissingPicturesOpensAndNamesThemOnce)
{
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
        fs::copy_file(out / "photo.jpg", out / name);
        std::ofstream(out / name, std::ios::binary | std::ios::app) << name;  // bytes of its own
    }
    driver->drop_files(*g.main.MainWindow,
                       {(out / "a.jpg").string(), (out / "b.jpg").string(), (out / "c.jpg").string()});
    run_loop();
    ASSERT_EQ(doc.ObjectCount, 3);
    driver->answer_file_requester(out.string(), {"full.tvo"}, "Save as...");
    choose("Project", "Save as...");
    ASSERT_EQ(requesters_shown(), 0u) << last_requester_text();

    // The same project without two of its pictures.
    std::vector<LhaMember> members;
    ASSERT_TRUE(read_lha_archive((out / "full.tvo").string(), members));
    std::erase_if(members, [](const LhaMember& m) { return m.name == "a.jpg" || m.name == "c.jpg"; });
    ASSERT_EQ(members.size(), 2u);
    std::ofstream(out / "partial.tvo", std::ios::binary) << encode_lha_archive(members);

    driver->answer_file_requester(out.string(), {"partial.tvo"}, "Open...");
    driver->answer_requester("OK");
    choose("Project", "Open...");
    ASSERT_EQ(requesters_shown(), 1u);
    const std::string told = last_requester_text();
    EXPECT_NE(told.find("partial.tvo"), std::string::npos) << told;
    EXPECT_NE(told.find("a.jpg: it is not in the archive"), std::string::npos) << told;
    EXPECT_NE(told.find("c.jpg: it is not in the archive"), std::string::npos) << told;
    EXPECT_EQ(told.find("b.jpg"), std::string::npos) << told;
    EXPECT_EQ(doc.ObjectCount, 3);
    EXPECT_EQ(doc.ObjectTable[1].fill_pixels, nullptr);
    EXPECT_NE(doc.ObjectTable[2].fill_pixels, nullptr);
    EXPECT_EQ(doc.ObjectTable[3].fill_pixels, nullptr);
}

// Files of every kind the program loads, given as a pipe or a link to a device: each is refused
// at once, saying what it is, and the document stays as it was.
TEST_F(PlacedPictures, APipeOrADeviceUnderAFilesNameIsRefusedAtOnce)
{
    const struct {
        const char* name;
        bool pipe;
    } inputs[] = {{"pic.jpg", true},   {"pic.svg", true},  {"pic.doc", true},   {"pic.odg", true},
                  {"pic.txt", true},   {"pic.tvo", true},  {"zero.jpg", false}, {"zero.doc", false},
                  {"zero.odg", false}, {"zero.tvo", false}};
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.name);
        const fs::path path = out / input.name;
        if (input.pipe) {
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        } else {
            fs::create_symlink("/dev/zero", path);
        }
        const std::size_t before = requesters_shown();
        driver->answer_requester("OK");
        driver->drop_files(*g.main.MainWindow, {path.string()});
        run_loop();
        ASSERT_EQ(requesters_shown(), before + 1);
        const std::string told = last_requester_text();
        EXPECT_NE(told.find(path.string()), std::string::npos) << told;
        EXPECT_NE(told.find(input.pipe ? "it is a pipe (FIFO), not a file" : "it is a device, not a file"),
                  std::string::npos)
            << told;
        EXPECT_EQ(doc.ObjectCount, 0);
    }
    // Opened as a project through "Open...", likewise.
    driver->answer_file_requester(out.string(), {"pic.tvo"}, "Open...");
    driver->answer_requester("OK");
    choose("Project", "Open...");
    EXPECT_NE(last_requester_text().find("it is a pipe (FIFO), not a file"), std::string::npos)
        << last_requester_text();
}

// A project of 600 photographs under a limit of 256 open files, as a desktop session may set it:
// the program holds no more of them open than the limit leaves room for, and opens, draws,
// exports, saves and imports the project as with any other.
TEST_F(PlacedPictures, SixHundredPhotographsUnderALimitOf256OpenFilesWorkAsAnyProject)
{
    constexpr int Photographs = 600;
    constexpr int PerPage = 10;
    fs::create_directory(out / "photos");
    for (int i = 0; i < Photographs; ++i) {
        // Each of its own width, so that no two hold the same bytes.
        ASSERT_TRUE(test::write_sample_photo(out / "photos" / ("p" + std::to_string(i) + ".jpg"), 16 + i, 12, 50));
    }
    const test::MeasuredRun run = test::run_measured(
        [&]() -> std::string {
            const rlimit limit{256, 256};
            if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) {
                return "the limit could not be set";
            }
            for (int i = 0; i < Photographs; ++i) {
                doc.CurrentPage = 1 + i / PerPage;
                ObjectRecord* r = test::append_new_object(doc, "bild");
                const std::string path = (out / "photos" / ("p" + std::to_string(i) + ".jpg")).string();
                StoredPicture read = program.pictures.read(path);
                if (r == nullptr || !read.picture) {
                    return "photograph " + std::to_string(i) + " was not placed: " + read.message;
                }
                set_text(r->fill_picture, path);
                r->fill_kind = 4;
                r->fill_pixels_w = static_cast<float>(read.picture->width());
                r->fill_pixels_h = static_cast<float>(read.picture->height());
                r->fill_pixels = std::move(read.picture);
                r->x = 20.0f + static_cast<float>(i % PerPage) * 50.0f;
                r->y = 20.0f + static_cast<float>(i % PerPage) * 70.0f;
                r->extent_x = 45.0f;
                r->extent_y = 34.0f;
            }
            doc.CurrentPage = 1;
            const auto told = [&](const char* step) -> std::string {
                return requesters_shown() == 0 ? std::string() : step + std::string(": ") + last_requester_text();
            };
            // Every page drawn, then exported, saved, opened and imported.
            for (int page = 1; page <= Photographs / PerPage; ++page) {
                enter_zoom(page % 2 == 0 ? "50%" : "100%");
                doc.CurrentPage = page;
                program.pictures.budget().drop_all();
            }
            driver->press(*g.main.ToolbarExportButton);
            run_loop();
            driver->move_slider(*g.output.ExportFromSlider, 1);
            run_loop();
            driver->move_slider(*g.output.ExportToSlider, Photographs / PerPage);
            driver->pick(*g.output.ExportFormatCycle, 0);
            driver->answer_file_requester(out.string(), {"album.pdf"}, "Export...");
            driver->press(*g.output.ExportStartButton);
            run_loop();
            if (std::string why = told("export"); !why.empty() || !fs::exists(out / "album.pdf")) {
                return why.empty() ? "no PDF" : why;
            }
            driver->answer_file_requester(out.string(), {"album.tvo"}, "Save as...");
            choose("Project", "Save as...");
            if (std::string why = told("save"); !why.empty()) {
                return why;
            }
            for (const char* how : {"open", "import"}) {
                doc.ObjectCount = 0;
                if (std::string(how) == "open") {
                    driver->answer_file_requester(out.string(), {"album.tvo"}, "Open...");
                    choose("Project", "Open...");
                } else {
                    driver->drop_files(*g.main.MainWindow, {(out / "album.tvo").string()});
                    run_loop();
                }
                if (std::string why = told(how); !why.empty()) {
                    return why;
                }
                int pictures = 0;
                for (int i = 1; i <= doc.ObjectCount; ++i) {
                    pictures += doc.ObjectTable[static_cast<std::size_t>(i)].fill_pixels != nullptr ? 1 : 0;
                }
                if (pictures != Photographs) {
                    return std::string(how) + ": " + std::to_string(pictures) + " pictures";
                }
                enter_zoom("75%");
            }
            return held_files_open() <= held_file_capacity() ? "ok" : "too many files held open";
        },
        std::uint64_t{4} << 30);
    ASSERT_TRUE(run.ended) << run.report;
    EXPECT_EQ(run.report, "ok");
}

}  // namespace
}  // namespace tivaro::app_testing
