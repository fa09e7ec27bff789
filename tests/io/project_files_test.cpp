#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/document.h"
#include "core/text_field.h"
#include "german_locale.h"
#include "io/app_services.h"
#include "io/project_files.h"
#include "io/project_record_file.h"
#include "platform/sys/external_tool.h"
#include "platform/sys/paths.h"
#include "platform/sys/process.h"
#include "platform/sys/work_folder.h"
#include "io_test.h"
#include "record_samples.h"

namespace tivaro {
namespace {

namespace fs = std::filesystem;
using testing_support::expect_saved_fields_equal;
using testing_support::full_object;

// A whole program's surroundings for project files: a work root of its own, the archiver built
// with the program, and an application that records what it is asked to do. The picture loader
// keeps the bytes of the file it was given as the record's picture, so a test can tell which
// file a record's picture came from.
class ProjectFiles : public testing_support::IoTest {
protected:
    void SetUp() override
    {
        IoTest::SetUp();
        root_ = scratch_.path();
        AppServices& s = app_services();
        s.tool_path = [this](ExternalTool tool) {
            return tool == ExternalTool::Lha ? lha_ : default_tool_path(tool);
        };
        s.load_picture = [this](const std::string& path, int index) { return fake_load(path, index, false); };
        s.load_line_picture = [this](const std::string& path, int index) { return fake_load(path, index, true); };
        s.page_width_text = [this] { return page_.width; };
        s.page_height_text = [this] { return page_.height; };
        s.set_page_size_text = [this](const std::string& w, const std::string& h) { page_ = {w, h}; };
        s.apply_page_size = [this] { ++page_applied_; };
    }

    int fake_load(const std::string& path, int index, bool line)
    {
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) {
            return -1;
        }
        const std::string bytes = test::read_file(path);
        ObjectRecord& r = ObjectTable[static_cast<std::size_t>(index)];
        PixelBuffer pixels(bytes.begin(), bytes.end());
        (line ? r.line_pixels : r.fill_pixels) = pixels;
        (line ? r.line_pixels_w : r.fill_pixels_w) = static_cast<float>(bytes.size());
        (line ? r.line_pixels_h : r.fill_pixels_h) = 1.0f;
        return 0;
    }

    // What a record's fill picture was loaded from, as text.
    static std::string fill_bytes(int index)
    {
        const auto& p = ObjectTable[static_cast<std::size_t>(index)].fill_pixels;
        return std::string(p.begin(), p.end());
    }
    static std::string line_bytes(int index)
    {
        const auto& p = ObjectTable[static_cast<std::size_t>(index)].line_pixels;
        return std::string(p.begin(), p.end());
    }

    // Appends a copy of the given object.
    static int add(const ObjectRecord& object)
    {
        const int index = append_object();
        ObjectTable[static_cast<std::size_t>(index)] = object;
        return index;
    }

    static ObjectRecord simple(const char* type_word)
    {
        ObjectRecord r;
        set_text(r.type_word, type_word);
        set_text(r.fill_picture, "-");
        set_text(r.line_picture, "-");
        set_text(r.path, "-");
        set_text(r.unit, "cm");
        r.scale = 1.0f;
        r.page = 1;
        return r;
    }

    // A picture file of the test's own, with recognisable bytes.
    fs::path picture(const std::string& relative, const std::string& bytes) { return file(relative, bytes); }

    // An archive made by the program's own archiver from the given files.
    fs::path pack(const std::string& archive, const std::map<std::string, std::string>& files)
    {
        const fs::path folder = root_ / ("pack-" + archive);
        fs::create_directories(folder);
        std::vector<std::string> names;
        for (const auto& [name, bytes] : files) {
            test::write_file((folder / name).string(), bytes);
            names.push_back(name);
        }
        const fs::path path = root_ / archive;
        ProcessOptions options;
        options.working_directory = folder.string();
        options.output = ProcessOutput::null();
        EXPECT_TRUE(run_process(lha_add_arguments(lha_, path.string(), names), options).succeeded());
        return path;
    }

    // Names of the files of the last opened project.
    static std::vector<std::string> opened_files()
    {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(work_folder_path(WorkFolder::Load), ec)) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root_;
    std::string lha_ = default_tool_path(ExternalTool::Lha);
    PageSizeText page_ = {"595", "842"};
    int page_applied_ = 0;
};

TEST_F(ProjectFiles, SavedDocumentOpensAsItWas)
{
    const fs::path holiday = picture("photos/holiday.png", "HOLIDAY");
    const fs::path stripes = picture("patterns/stripes.png", "STRIPES");

    ObjectRecord pic = full_object();
    set_text(pic.fill_picture, holiday.string());
    set_text(pic.line_picture, stripes.string());
    add(pic);
    ObjectRecord text = simple("rechteck");
    set_text(text.text_content, "Gr\xfc\xdf" "e aus K\xf6ln\nzweite Zeile");
    text.x = 1234.5f;
    add(text);
    ObjectRecord poly = simple("poly");
    set_text(poly.path, "10L 20_,30.5C 40.25_,");
    add(poly);
    ObjectRecord deleted = simple("kreis");
    deleted.deleted = 1;
    add(deleted);
    ObjectRecord cell = simple("3+kasten");
    set_text(cell.unit, "inch");
    add(cell);
    ObjectTable[0].landscape = 1;
    page_ = {"842", "595"};

    const fs::path archive = root_ / "all kinds.tvo";
    ASSERT_TRUE(save_project(archive.string()));
    // As saved: the empty texts have become " ".
    const std::vector<ObjectRecord> saved(ObjectTable.begin() + 1, ObjectTable.begin() + 6);
    EXPECT_STREQ(saved[2].text_content, " ");
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_FALSE(fs::exists(work_folder_path(WorkFolder::Save))) << "the save folder is cleaned";

    renew_document();
    ObjectTable[0].landscape = 0;
    set_text(ObjectTable[0].unit, "pt");
    page_ = {"595", "842"};
    ASSERT_TRUE(load_project(archive.string()));
    EXPECT_TRUE(errors_.empty());

    ASSERT_EQ(ObjectCount, 4);
    const int from[] = {0, 1, 2, 4};  // the deleted object is not in the project
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        ObjectRecord expected = saved[static_cast<std::size_t>(from[i])];
        expected.landscape = 1;  // every object carries the document's orientation
        expect_saved_fields_equal(expected, ObjectTable[static_cast<std::size_t>(i + 1)]);
    }
    EXPECT_STREQ(ObjectTable[1].fill_picture, "holiday.png");
    EXPECT_STREQ(ObjectTable[1].line_picture, "stripes.png");
    EXPECT_EQ(fill_bytes(1), "HOLIDAY");
    EXPECT_EQ(line_bytes(1), "STRIPES");
    EXPECT_EQ(opened_files(), (std::vector<std::string>{"doc.exe", "holiday.png", "stripes.png"}));
    EXPECT_EQ(ObjectTable[1].locked, 0) << "opened objects start cleared";
    EXPECT_EQ(page_.width, "842");
    EXPECT_EQ(page_.height, "595");
    EXPECT_EQ(page_applied_, 1);
    EXPECT_EQ(ObjectTable[0].landscape, 1);
    EXPECT_STREQ(ObjectTable[0].unit, "inch") << "the first object's unit";
    EXPECT_EQ(SelectedObject, 4);
    EXPECT_EQ(DocPageCount, 3);
    EXPECT_EQ(shown_, std::vector<int>{4});
}

TEST_F(ProjectFiles, SavedUnderAGermanLocaleOpensUnderTheCLocale)
{
    ObjectRecord r = full_object();
    set_text(r.fill_picture, "-");
    set_text(r.line_picture, "-");
    add(r);
    const fs::path archive = root_ / "german.tvo";
    {
        testing_support::GermanLocale german;
        if (!german.active()) {
            GTEST_SKIP() << "no German locale on this machine";
        }
        ASSERT_TRUE(save_project(archive.string()));
    }
    renew_document();
    ASSERT_TRUE(load_project(archive.string()));
    ASSERT_EQ(ObjectCount, 1);
    expect_saved_fields_equal(r, ObjectTable[1]);
}

TEST_F(ProjectFiles, SaveGaugeCountsDeletedObjectsAndEmptyTextsBecomeBlank)
{
    for (int i = 0; i < 4; ++i) {
        add(simple("rechteck"));
    }
    ObjectTable[2].deleted = 1;
    set_text(ObjectTable[3].text_content, "\n\n");
    const fs::path archive = root_ / "gauge.tvo";
    ASSERT_TRUE(save_project(archive.string()));
    EXPECT_EQ(progress_, (std::vector<int>{25, 50, 75, 100}));
    EXPECT_STREQ(ObjectTable[1].text_content, " ");
    EXPECT_STREQ(ObjectTable[2].text_content, "") << "deleted objects are not touched";
    EXPECT_STREQ(ObjectTable[3].text_content, "\n\n") << "a text of newlines keeps its text";
    EXPECT_EQ(busy_, (std::vector<bool>{true, false}));

    renew_document();
    progress_.clear();
    ASSERT_TRUE(load_project(archive.string()));
    EXPECT_EQ(ObjectCount, 3);
    EXPECT_EQ(progress_, (std::vector<int>{40, 60, 80}));
}

TEST_F(ProjectFiles, SavingAgainCopiesThePicturesOfTheOpenedProject)
{
    ObjectRecord pic = simple("bild");
    set_text(pic.fill_picture, picture("a.png", "FIRST").string());
    add(pic);
    const fs::path first = root_ / "first.tvo";
    ASSERT_TRUE(save_project(first.string()));
    renew_document();
    ASSERT_TRUE(load_project(first.string()));
    ASSERT_STREQ(ObjectTable[1].fill_picture, "a.png");

    const fs::path second = root_ / "second.tvo";
    ASSERT_TRUE(save_project(second.string()));
    renew_document();
    ASSERT_TRUE(load_project(second.string()));
    EXPECT_EQ(fill_bytes(1), "FIRST");
}

TEST_F(ProjectFiles, PicturesOfTheSameNameEachKeepTheirOwn)
{
    const std::string x = picture("x/a.png", "FROM X").string();
    const std::string y = picture("y/a.png", "FROM Y").string();
    const std::string exe = picture("z/doc.exe", "PICTURE").string();
    for (const std::string& path : {x, y, x, exe}) {
        ObjectRecord pic = simple("bild");
        set_text(pic.fill_picture, path);
        add(pic);
    }
    const fs::path archive = root_ / "same names.tvo";
    ASSERT_TRUE(save_project(archive.string()));
    renew_document();
    ASSERT_TRUE(load_project(archive.string()));
    ASSERT_EQ(ObjectCount, 4);
    const char* names[] = {"a.png", "a-2.png", "a.png", "doc-2.exe"};
    const char* bytes[] = {"FROM X", "FROM Y", "FROM X", "PICTURE"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(ObjectTable[static_cast<std::size_t>(i + 1)].fill_picture, names[i]);
        EXPECT_EQ(fill_bytes(i + 1), bytes[i]);
    }
    EXPECT_EQ(opened_files(), (std::vector<std::string>{"a-2.png", "a.png", "doc-2.exe", "doc.exe"}));
}

TEST_F(ProjectFiles, SavingOverAnArchiveReplacesIt)
{
    ObjectRecord pic = simple("bild");
    set_text(pic.fill_picture, picture("old.png", "OLD").string());
    add(pic);
    const fs::path archive = root_ / "project.tvo";
    ASSERT_TRUE(save_project(archive.string()));

    renew_document();
    add(simple("line"));
    ASSERT_TRUE(save_project(archive.string()));
    renew_document();
    ASSERT_TRUE(load_project(archive.string()));
    EXPECT_EQ(ObjectCount, 1);
    EXPECT_STREQ(ObjectTable[1].type_word, "line");
    EXPECT_EQ(opened_files(), std::vector<std::string>{"doc.exe"}) << "nothing of the old archive is left";
}

TEST_F(ProjectFiles, MissingPictureIsReportedAndTheRestSaved)
{
    ObjectRecord pic = simple("bild");
    set_text(pic.fill_picture, (root_ / "gone.png").string());
    add(pic);
    const fs::path archive = root_ / "partial.tvo";
    ASSERT_TRUE(save_project(archive.string()));
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("gone.png"), std::string::npos) << errors_[0];
    renew_document();
    ASSERT_TRUE(load_project(archive.string()));
    EXPECT_STREQ(ObjectTable[1].fill_picture, "gone.png");
    EXPECT_TRUE(ObjectTable[1].fill_pixels.empty());
}

TEST_F(ProjectFiles, FailedSaveLeavesTheOldFile)
{
    add(simple("line"));
    const fs::path archive = root_ / "keep.tvo";
    test::write_file(archive.string(), "the old project");
    struct Case {
        const char* name;
        std::string tool;
        fs::path target;
    };
    const Case cases[] = {
        {"archiver missing", (root_ / "no-such-lha").string(), archive},
        {"archiver fails", "false", archive},
        {"folder missing", lha_, root_ / "no-such-folder" / "x.tvo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errors_.clear();
        lha_ = c.tool;
        EXPECT_FALSE(save_project(c.target.string()));
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find("I can't save the project !"), std::string::npos);
        EXPECT_EQ(test::read_file(archive.string()), "the old project");
        EXPECT_FALSE(fs::exists(work_folder_path(WorkFolder::Save)));
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(root_)) {
            left.push_back(e.path().filename().string());
        }
        EXPECT_EQ(std::count_if(left.begin(), left.end(), [](const std::string& n) { return n.starts_with("."); }), 0)
            << "no temporary archive is left";
    }
}

class OpenFailure : public ProjectFiles {
protected:
    // A document and an opened project's files that a failed opening must leave alone.
    void SetUp() override
    {
        ProjectFiles::SetUp();
        ObjectRecord pic = simple("bild");
        set_text(pic.fill_picture, picture("mine.png", "MINE").string());
        add(pic);
        const fs::path mine = root_ / "mine.tvo";
        ASSERT_TRUE(save_project(mine.string()));
        renew_document();
        ASSERT_TRUE(load_project(mine.string()));
        ObjectTable[1].x = 77.0f;
        add(simple("line"));
        shown_.clear();
        page_applied_ = 0;
    }

    void expect_unchanged()
    {
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find("I can't open the project !"), std::string::npos) << errors_[0];
        EXPECT_EQ(ObjectCount, 2);
        EXPECT_EQ(ObjectTable[1].x, 77.0f);
        EXPECT_STREQ(ObjectTable[2].type_word, "line");
        EXPECT_EQ(fill_bytes(1), "MINE");
        EXPECT_EQ(opened_files(), (std::vector<std::string>{"doc.exe", "mine.png"}))
            << "the pictures of the open document stay";
        EXPECT_EQ(page_applied_, 0);
        EXPECT_TRUE(shown_.empty());
        EXPECT_EQ(busy_.back(), false);
    }
};

TEST_F(OpenFailure, NotAnArchive)
{
    const fs::path file = picture("letter.tvo", "Dear Anna, this is no archive.\n");
    EXPECT_FALSE(load_project(file.string()));
    expect_unchanged();
}

TEST_F(OpenFailure, TruncatedArchive)
{
    // A picture that does not compress, so that the cut falls into its member.
    std::string noise(20000, '\0');
    unsigned state = 12345;
    for (char& c : noise) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    ObjectRecord pic = simple("bild");
    set_text(pic.fill_picture, "big.png");
    const std::vector<ObjectRecord> objects = {pic};
    const fs::path whole =
        pack("whole.tvo", {{"doc.exe", write_record_file(objects, page_, 0)}, {"big.png", noise}});
    const std::string bytes = test::read_file(whole.string());
    ASSERT_GT(bytes.size(), 15000u);
    const fs::path cut = root_ / "cut.tvo";
    test::write_file(cut.string(), bytes.substr(0, bytes.size() / 2));
    EXPECT_FALSE(load_project(cut.string()));
    expect_unchanged();
}

TEST_F(OpenFailure, MissingFileOrArchiver)
{
    EXPECT_FALSE(load_project((root_ / "nowhere.tvo").string()));
    expect_unchanged();
    errors_.clear();
    lha_ = (root_ / "no-such-lha").string();
    EXPECT_FALSE(load_project((root_ / "mine.tvo").string()));
    expect_unchanged();
}

TEST_F(OpenFailure, ArchiveWithoutRecordFile)
{
    const fs::path archive = pack("pictures.tvo", {{"a.png", "A"}});
    EXPECT_FALSE(load_project(archive.string()));
    expect_unchanged();
}

TEST_F(OpenFailure, FiveThousandObjects)
{
    const fs::path archive = pack("huge.tvo", {{"doc.exe", testing_support::record_file_of_copies(simple("line"), 5000)}});
    EXPECT_FALSE(load_project(archive.string()));
    expect_unchanged();
}

TEST_F(OpenFailure, PictureNamedOutOfTheFolder)
{
    // The record file names "../x"; a file of that name waits one folder up.
    ObjectRecord pic = simple("bild");
    std::string doc = write_record_file(std::vector<ObjectRecord>{pic}, page_, 0);
    doc.replace(doc.find("\n-\n"), 3, "\n../x\n");
    const fs::path archive = pack("escape.tvo", {{"doc.exe", doc}});
    test::write_file((work_folder_path(WorkFolder::Load).parent_path() / "x").string(), "OUTSIDE");
    EXPECT_FALSE(load_project(archive.string()));
    expect_unchanged();
}

TEST_F(ProjectFiles, ProjectWithoutObjectsEmptiesTheDocument)
{
    add(simple("line"));
    set_text(ObjectTable[1].unit, "inch");
    ObjectTable[1].landscape = 1;
    const fs::path archive = pack("empty.tvo", {{"doc.exe", std::string("4\x1f" "0\x1f")}});
    renew_document();
    ObjectCount = 1;
    SelectedObject = 1;
    ASSERT_TRUE(load_project(archive.string()));
    EXPECT_EQ(ObjectCount, 0);
    EXPECT_EQ(SelectedObject, 0);
    EXPECT_EQ(page_applied_, 0) << "the page size stays";
    EXPECT_STREQ(ObjectTable[0].unit, "cm") << "no stale record lends the document its unit";
    EXPECT_EQ(ObjectTable[0].landscape, 0);
    EXPECT_EQ(shown_, std::vector<int>{0});
}

TEST_F(ProjectFiles, CellGroupsGiveTheDocumentPageCount)
{
    std::vector<ObjectRecord> objects;
    for (const char* word : {"3+kasten", "3kasten", "12kasten", "rechteck", "bild"}) {
        objects.push_back(simple(word));
    }
    const fs::path archive = pack("cells.tvo", {{"doc.exe", write_record_file(objects, page_, 0)}});
    ASSERT_TRUE(load_project(archive.string()));
    EXPECT_EQ(DocPageCount, 12);

    objects.erase(objects.begin(), objects.begin() + 3);
    const fs::path plain = pack("plain.tvo", {{"doc.exe", write_record_file(objects, page_, 0)}});
    ASSERT_TRUE(load_project(plain.string()));
    EXPECT_EQ(DocPageCount, 0);
}

TEST_F(ProjectFiles, ArchiveOfAnotherLhaProgramOpens)
{
    // Made by another LHA program: level 1 headers, stored members.
    ASSERT_TRUE(load_project(TIVARO_IO_FIXTURES "/other_lha.tvo"));
    ASSERT_EQ(ObjectCount, 1);
    EXPECT_STREQ(ObjectTable[1].type_word, "bild");
    EXPECT_STREQ(ObjectTable[1].fill_picture, "dot.png");
    EXPECT_EQ(fill_bytes(1), test::read_file(TIVARO_IO_FIXTURES "/dot.png"));
}

TEST_F(ProjectFiles, SvgPictureIsRasterisedAgain)
{
    if (!tool_present(default_tool_path(ExternalTool::Svg2png))) {
        GTEST_SKIP() << "no SVG converter";
    }
    ObjectRecord svg = simple("SVG");
    set_text(svg.fill_picture, "drawing.svg");
    const std::string drawing =
        "<svg xmlns='http://www.w3.org/2000/svg' width='50' height='20'><rect width='50' height='20' fill='red'/></svg>";
    const fs::path archive =
        pack("svg.tvo", {{"doc.exe", write_record_file(std::vector<ObjectRecord>{svg}, page_, 0)}, {"drawing.svg", drawing}});
    std::string loaded_from;
    app_services().load_picture = [&](const std::string& path, int index) {
        loaded_from = path;
        return fake_load(path, index, false);
    };
    ASSERT_TRUE(load_project(archive.string()));
    EXPECT_EQ(fs::path(loaded_from).filename(), "temp.png");
    EXPECT_EQ(fill_bytes(1).substr(1, 3), "PNG");
    EXPECT_FALSE(fs::exists(loaded_from)) << "the work picture is removed";
}

}  // namespace
}  // namespace tivaro
