#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <new>
#include <stdexcept>
#include <vector>

#include <unistd.h>

#include "core/point_list.h"
#include "core/text_field.h"
#include "io/odg_state.h"
#include "odg_test_support.h"
#include "platform/sys/process.h"
#include "platform/sys/work_folder.h"
#include "render/font_match.h"
#include "tests/platform/sys/scratch.h"
#include "tests/platform/sys/short_limits.h"
#include "tests/support/page_harness.h"

namespace tivaro::test {
namespace {

namespace fs = std::filesystem;

const fs::path OdgFixtures = fs::path(TIVARO_IO_FIXTURES) / "odg";

// Each test unpacks into a work root of its own, never into the user's.
class OdgImport : public OdgTest {
protected:
    void SetUp() override
    {
        OdgTest::SetUp();
        char pattern[] = "/tmp/tivaro-odg-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
        const char* cache = std::getenv("XDG_CACHE_HOME");
        saved_cache_ = cache != nullptr ? cache : "";
        had_cache_ = cache != nullptr;
        ::setenv("XDG_CACHE_HOME", (root_ / "cache").c_str(), 1);
    }
    void TearDown() override
    {
        if (had_cache_) {
            ::setenv("XDG_CACHE_HOME", saved_cache_.c_str(), 1);
        } else {
            ::unsetenv("XDG_CACHE_HOME");
        }
        fs::remove_all(root_);
        OdgTest::TearDown();
    }

    // The fixture folder zipped into a document, as an office program would.
    std::string zip_fixture(const std::string& name)
    {
        const fs::path document = root_ / (name + ".odg");
        ProcessOptions options;
        options.working_directory = (OdgFixtures / name).string();
        options.output = ProcessOutput::null();
        const ProcessResult zipped = run_process({"zip", "-q", "-X", "-r", document.string(), "."}, options);
        EXPECT_TRUE(zipped.succeeded()) << zipped.message;
        return document.string();
    }

    // A document in place that a failed import must leave as it is.
    void make_previous_document()
    {
        for (const char* word : {"rechteck", "kreis"}) {
            const int index = append_object(doc);
            set_text(doc.ObjectTable[index].type_word, word);
            doc.ObjectTable[index].x = 11.0f;
        }
        const auto office = work_folder(WorkFolder::Office);
        ASSERT_TRUE(office.has_value());
        std::ofstream(*office / "previous.png") << "picture of the previous document";
    }

    void expect_previous_document_kept()
    {
        ASSERT_EQ(doc.ObjectCount, 2);
        EXPECT_EQ(text_of(doc.ObjectTable[1].type_word), "rechteck");
        EXPECT_EQ(text_of(doc.ObjectTable[2].type_word), "kreis");
        EXPECT_FLOAT_EQ(doc.ObjectTable[2].x, 11.0f);
        EXPECT_TRUE(fs::exists(work_folder_path(WorkFolder::Office) / "previous.png"));
        EXPECT_TRUE(log_.meta.empty());
        EXPECT_EQ(log_.page_size_applied, 0);
    }

    fs::path root_;
    std::string saved_cache_;
    bool had_cache_ = false;
};

TEST_F(OdgImport, ADocumentReplacesTheDocument)
{
    make_previous_document();
    import_odg(zip_fixture("basic"), "unzip");
    EXPECT_TRUE(log_.errors.empty()) << log_.errors.front();

    // the rectangle's text is a frame of its own above it
    ASSERT_EQ(doc.ObjectCount, 9);
    const char* words[] = {"rechteck",    "rechteck", "kreis",    "poly",  "poly",
                           "customshape", "bild",     "rechteck", "elipse"};
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(text_of(doc.ObjectTable[k + 1].type_word), words[k]) << k + 1;
    }
    const ObjectRecord& rect = doc.ObjectTable[1];
    EXPECT_EQ(shown_text(1, 2), "Gr\xFC\xDF"
                                "e");
    EXPECT_EQ(rect.line_width, 5);  // 2 mm
    EXPECT_EQ(rect.fill_rgb, (Rgb{0, 0xC0000000u, 0}));
    EXPECT_EQ(rect.text_align, 2);
    EXPECT_EQ(rect.font_size, 24);
    EXPECT_EQ(doc.ObjectTable[3].fill_kind, 3);
    EXPECT_EQ(doc.ObjectTable[3].line_width, 0);
    EXPECT_EQ(doc.ObjectTable[6].shape_kind, 1);
    EXPECT_NEAR(doc.ObjectTable[8].angle, 270.0f, 1e-3);
    EXPECT_EQ(doc.ObjectTable[9].page, 2);

    // the picture comes from the fresh work folder, which replaced the previous one
    const fs::path office = work_folder_path(WorkFolder::Office);
    EXPECT_FALSE(fs::exists(office / "previous.png"));
    EXPECT_EQ(fs::path(text_of(doc.ObjectTable[7].fill_picture)),
              fs::weakly_canonical(office / "Pictures" / "red.png"));
    EXPECT_FLOAT_EQ(doc.ObjectTable[7].fill_pixels_w, 8.0f);
    EXPECT_EQ(doc.PictureCount, 1);

    ASSERT_EQ(log_.meta.size(), 5u);
    EXPECT_EQ(log_.meta[0], "2024-03-01T10:20:30");
    EXPECT_EQ(log_.meta[1], "Tom & Jerry");
    EXPECT_EQ(log_.meta[2], "Gr\xC3\xBC\xC3\x9F"
                            "e");
    EXPECT_EQ(log_.meta[3], "");
    EXPECT_EQ(log_.meta[4], "7");

    // 21 cm by 148 mm, applied once the objects are read
    EXPECT_EQ(log_.page_width, "595");
    EXPECT_EQ(log_.page_height, "420");
    EXPECT_EQ(log_.page_size_applied, 1);
}

// The same drawing as it comes back from LibreOffice Draw, which writes its own styles, an A4
// page, a picture under a name of its own and the whole of each member on one line.
TEST_F(OdgImport, ADocumentSavedByLibreOffice)
{
    reset_document();
    ed.HideRuler = true;
    import_odg((OdgFixtures / "saved_by_libreoffice.odg").string(), "unzip");
    EXPECT_TRUE(log_.errors.empty());
    ASSERT_EQ(doc.ObjectCount, 9);
    const char* words[] = {"rechteck",    "rechteck", "kreis",    "poly",  "poly",
                           "customshape", "bild",     "rechteck", "elipse"};
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(text_of(doc.ObjectTable[k + 1].type_word), words[k]) << k + 1;
    }
    EXPECT_EQ(shown_text(1, 2), "Gr\xFC\xDF"
                                "e");
    EXPECT_EQ(doc.ObjectTable[1].line_width, 5);
    EXPECT_EQ(doc.ObjectTable[3].fill_kind, 3);
    EXPECT_EQ(doc.ObjectTable[6].shape_kind, 1);
    EXPECT_FLOAT_EQ(doc.ObjectTable[7].fill_pixels_w, 8.0f);
    EXPECT_EQ(doc.ObjectTable[9].page, 2);
    EXPECT_EQ(log_.page_width, "595");
    EXPECT_EQ(log_.page_height, "842");
    EXPECT_EQ(log_.meta[1], "Tom & Jerry");
    render(1);
    save_page_png("odg_import_saved_by_libreoffice");
    EXPECT_TRUE(near(page_pixel(40, 90), Rgba{0, 192, 0, 255}, 3));
    EXPECT_TRUE(near(page_pixel(56, 283), Rgba{255, 0, 0, 255}, 3));
    reset_document();
}

TEST_F(OdgImport, BadInputLeavesTheDocumentAsItWas)
{
    const fs::path not_zip = root_ / "letter.odg";
    std::ofstream(not_zip) << "Dear Sir, this is no drawing.";
    const fs::path no_content_dir = root_ / "no_content";
    fs::create_directories(no_content_dir);
    std::ofstream(no_content_dir / "meta.xml") << "<office:document-meta/>";
    std::ofstream(no_content_dir / "content.txt") << "x";
    const fs::path no_content = root_ / "no_content.odg";
    ProcessOptions options;
    options.working_directory = no_content_dir.string();
    ASSERT_TRUE(run_process({"zip", "-q", "-r", no_content.string(), "."}, options).succeeded());

    const fs::path locked = root_ / "locked.odg";
    fs::copy_file(zip_fixture("basic"), locked);
    fs::permissions(locked, fs::perms::none);
    const fs::path not_office_dir = root_ / "not_office";
    fs::create_directories(not_office_dir);
    std::ofstream(not_office_dir / "content.xml") << "<?xml version=\"1.0\"?>\n<html/>";
    const fs::path not_office = root_ / "not_office.odg";
    options.working_directory = not_office_dir.string();
    ASSERT_TRUE(run_process({"zip", "-q", "-r", not_office.string(), "."}, options).succeeded());

    struct Case {
        std::string document;
        std::string unpacker;
        const char* message;
    };
    std::vector<Case> cases = {
        {(root_ / "missing.odg").string(), "unzip", "It does not exist."},
        {root_.string(), "unzip", "It is a folder, not a file."},
        {not_zip.string(), "unzip", "It is no ZIP archive"},
        {no_content.string(), "unzip", "It holds no \"content.xml\""},
        {not_office.string(), "unzip", "no OpenOffice document's"},
        {zip_fixture("basic"), (root_ / "no-such-unzip").string(), "is'nt installed"},
    };
    // The superuser reads every file: the permission cannot be withheld from the test then.
    if (::geteuid() != 0) {
        cases.push_back({locked.string(), "unzip", "It cannot be read: permission denied."});
    }
    for (const auto& c : cases) {
        renew_document(doc);
        log_ = {};
        make_previous_document();
        testing::internal::CaptureStderr();
        import_odg(c.document, c.unpacker);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.document;
        ASSERT_EQ(log_.errors.size(), 1u) << c.document;
        EXPECT_EQ(log_.errors[0].rfind("Error !", 0), 0u);
        EXPECT_NE(log_.errors[0].find(c.message), std::string::npos) << log_.errors[0];
        expect_previous_document_kept();
    }
}

// A reader that fails by throwing, as one does when a size taken from the file cannot be
// allocated, refuses the document with the reason; the program goes on with its document.
TEST_F(OdgImport, AReaderThatRunsOutOfMemoryRefusesTheDocument)
{
    const struct {
        const char* what;
        std::function<void()> fail;
        const char* reason;
    } cases[] = {
        {"out of memory", [] { throw std::bad_alloc(); }, "There is not enough memory to read it."},
        {"another failure", [] { throw std::length_error("vector"); }, "Reading it failed: vector"},
    };
    const std::string document = zip_fixture("basic");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        renew_document(doc);
        log_ = {};
        make_previous_document();
        door_.calls.read_picture = [&](const std::string&, ObjectRecord&) -> int {
            c.fail();
            return -1;
        };
        import_odg(document, "unzip");
        ASSERT_EQ(log_.errors.size(), 1u);
        EXPECT_NE(log_.errors[0].find(document), std::string::npos) << log_.errors[0];
        EXPECT_NE(log_.errors[0].find(c.reason), std::string::npos) << log_.errors[0];
        ASSERT_EQ(doc.ObjectCount, 2);
        EXPECT_EQ(text_of(doc.ObjectTable[1].type_word), "rechteck");
        EXPECT_EQ(text_of(doc.ObjectTable[2].type_word), "kreis");
        EXPECT_TRUE(log_.meta.empty());
    }
}

// A document without meta data or styles is read, and nothing is written to standard error.
TEST_F(OdgImport, MissingMetaDataAndStylesAreNoError)
{
    const fs::path folder = root_ / "bare";
    fs::create_directories(folder);
    std::ofstream(folder / "content.xml") << odg_content("", "<draw:rect svg:x=\"1cm\" svg:y=\"1cm\" "
                                                             "svg:width=\"2cm\" svg:height=\"2cm\"/>");
    const fs::path document = root_ / "bare.odg";
    ProcessOptions options;
    options.working_directory = folder.string();
    ASSERT_TRUE(run_process({"zip", "-q", "-r", document.string(), "."}, options).succeeded());
    testing::internal::CaptureStderr();
    import_odg(document.string(), "unzip");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(log_.errors.empty());
    EXPECT_EQ(doc.ObjectCount, 1);
}

// Documents made to unpack to far more than any drawing needs, and an unpacker that never ends:
// each is stopped by its limit, the user is told which, and the document and its pictures stay.
TEST_F(OdgImport, AnUnpackingPastALimitIsRefusedAndTheDocumentStays)
{
    door_.limits = test::short_tool_limits();
    const auto zip_folder = [this](const std::string& name, const std::map<std::string, std::string>& members) {
        const fs::path folder = root_ / name;
        fs::create_directories(folder);
        for (const auto& [member, bytes] : members) {
            std::ofstream(folder / member, std::ios::binary) << bytes;
        }
        const fs::path document = root_ / (name + ".odg");
        ProcessOptions options;
        options.working_directory = folder.string();
        EXPECT_TRUE(run_process({"zip", "-q", "-r", document.string(), "."}, options).succeeded());
        return document.string();
    };
    const std::string content = "<?xml version=\"1.0\"?>\n<office:document-content>";
    std::map<std::string, std::string> many;
    for (int i = 0; i < 8; ++i) {
        many["Pictures/p" + std::to_string(i) + ".png"] = std::string(48 * 1024, 'p');
    }
    many["content.xml"] = content + "</office:document-content>";
    fs::create_directories(root_ / "many/Pictures");

    const struct {
        const char* what;
        std::string document;
        std::string unpacker;
        const char* message;
    } cases[] = {
        {"one member of a megabyte", zip_folder("bomb", {{"content.xml", content + std::string(1 << 20, ' ')}}),
         "unzip", "a file larger than 64 KB"},
        {"members of 384 KB together", zip_folder("many", many), "unzip", "more than 256 KB in all"},
        {"an unpacker that never ends", zip_fixture("basic"),
         test::write_script((root_ / "sleeper").string(), "sleep 30"), "did not finish within 1.5 seconds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        renew_document(doc);
        log_ = {};
        make_previous_document();
        const auto start = std::chrono::steady_clock::now();
        import_odg(c.document, c.unpacker);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        ASSERT_EQ(log_.errors.size(), 1u);
        EXPECT_NE(log_.errors[0].find(c.message), std::string::npos) << log_.errors[0];
        EXPECT_NE(log_.errors[0].find(c.document), std::string::npos) << log_.errors[0];
        expect_previous_document_kept();
        const std::vector<fs::path> left{fs::directory_iterator(work_root()), fs::directory_iterator()};
        EXPECT_EQ(left, std::vector<fs::path>{work_folder_path(WorkFolder::Office)}) << "nothing unpacked is left";
    }
}

TEST_F(OdgImport, TheImportedPageLooksLikeTheDocument)
{
    reset_document();
    ed.HideRuler = true;
    // the application applies the page size from the "Size" window's texts
    door_.calls.apply_page_size = [this] {
        doc.PageWidth = std::stod(log_.page_width);
        doc.PageHeight = std::stod(log_.page_height);
    };
    import_odg(zip_fixture("basic"), "unzip");
    ASSERT_TRUE(log_.errors.empty());
    render(1);
    save_page_png("odg_import_basic");

    const struct {
        const char* what;
        int x;
        int y;
        Rgba colour;
    } seen[] = {
        {"page outside the objects", 300, 400, OpaqueWhite},
        {"rectangle fill", 40, 90, Rgba{0, 192, 0, 255}},
        {"radial gradient: its end colour in the middle", 311, 85, Rgba{255, 0, 0, 255}},
        {"radial gradient: its start colour at the rim", 311, 33, Rgba{255, 255, 0, 255}},
        {"rectangle outline", 28, 100, Rgba{255, 128, 0, 255}},
        {"triangle", 481, 120, Rgba{128, 0, 255, 255}},
        {"star", 340, 255, Rgba{128, 0, 255, 255}},
        {"picture", 56, 283, Rgba{255, 0, 0, 255}},
        {"line", 120, 198, Rgba{0, 0, 255, 255}},
        // 2 x 1 cm turned upright, its top-left corner at (17 cm, 12 cm)
        {"turned rectangle", 496, 326, Rgba{0, 192, 0, 255}},
        {"left of the turned rectangle", 470, 326, OpaqueWhite},
    };
    for (const auto& s : seen) {
        EXPECT_TRUE(near(page_pixel(s.x, s.y), s.colour, 3)) << s.what;
    }
    reset_document();
}

// A colour that a person sees at a point of the page.
struct Seen {
    const char* what;
    int x;
    int y;
    Rgba colour;
};

// Drawings saved by LibreOffice Draw (tests/io/fixtures/make_odg_fixtures.py), each read as its
// records and drawn as LibreOffice draws it.
class LibreOfficeDrawing : public OdgImport {
protected:
    void import_drawing(const char* name)
    {
        reset_document();
        ed.HideRuler = true;
        door_.calls.apply_page_size = [this] {
            doc.PageWidth = std::stod(log_.page_width);
            doc.PageHeight = std::stod(log_.page_height);
        };
        import_odg((OdgFixtures / "libreoffice" / (std::string(name) + ".odg")).string(), "unzip");
        ASSERT_TRUE(log_.errors.empty()) << log_.errors.front();
        render(1);
        save_page_png(std::string("odg_libreoffice_") + name);
    }
    void TearDown() override
    {
        reset_document();
        OdgImport::TearDown();
    }

    void expect_seen(std::initializer_list<Seen> seen, int tolerance)
    {
        for (const Seen& s : seen) {
            EXPECT_TRUE(near(page_pixel(s.x, s.y), s.colour, tolerance)) << s.what;
        }
    }

    // The darkest channel of the region, 255 for white paper.
    int darkest(int x0, int y0, int x1, int y1)
    {
        int darkest = 255;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Rgba p = page_pixel(x, y);
                darkest = std::min({darkest, p.r, p.g, p.b});
            }
        }
        return darkest;
    }
};

std::string words_of(const ObjectRecord& record)
{
    return std::string(text_of(record.type_word));
}

TEST_F(LibreOfficeDrawing, TextLinesEndWhereTheDocumentEndsThem)
{
    import_drawing("text_lines");
    // each frame (drawn with its line) followed by the frames of its text, one a run of a line
    ASSERT_EQ(doc.ObjectCount, 19);
    const struct {
        int first;
        int last;
        const char* text;
    } frames[] = {
        {1, 4, "Dear, Mr Miller\nThank you for your letter."},
        {5, 8, "Name:\tAnna    Berg\nRoom 12\nFloor 3"},
        {9, 12, "First line\nafter a break\nlast"},
        {13, 17, "Shopping\n1.Bread\n1.Milk\n1.Apples"},
        {18, 19, "One rectangle, one line"},
    };
    for (const auto& frame : frames) {
        EXPECT_EQ(shown_text(frame.first, frame.last), frame.text) << frame.first;
        EXPECT_EQ(object(frame.first).text_content[0], '\0') << "the frame keeps its line, not its text";
    }
    // the empty line after a break stands between its neighbours
    EXPECT_GT(object(11).y - object(10).y, 1.8f * (object(12).y - object(11).y));
    EXPECT_EQ(object(15).bullet_style, 0);
    // "Dear" is red, the rest of its line black
    EXPECT_EQ(object(2).text_rgb, (Rgb{0xC9000000u, 0x21000000u, 0x1E000000u}));
    EXPECT_EQ(object(3).text_rgb, (Rgb{0, 0, 0}));
    // two lines in the letter's frame, three in the list's first four lines' room and no more
    const InkBox letter = ink_box(32, 32, 270, 110);
    EXPECT_GT(letter.height(), 25);
    EXPECT_LT(letter.height(), 40);
    const InkBox list = ink_box(315, 145, 560, 245);
    EXPECT_GT(list.height(), 55);
    EXPECT_LT(list.height(), 80);
    // the tab reaches past "Name:" as far as in LibreOffice's drawing (169 points to "Berg")
    EXPECT_NEAR(ink_box(315, 30, 560, 48).width(), 169, 12);
}

TEST_F(LibreOfficeDrawing, HairlinesAreDrawn)
{
    import_drawing("hairlines");
    ASSERT_EQ(doc.ObjectCount, 6);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(object(k).line_width, 1) << k;
    }
    // one point wide: faint where it falls between two pixel rows
    EXPECT_FALSE(ink_box(24, 60, 34, 100, 250).empty()) << "left edge of the frame";
    EXPECT_FALSE(ink_box(100, 325, 500, 355, 250).empty()) << "the red line";
    EXPECT_FALSE(ink_box(24, 560, 34, 600, 250).empty()) << "the red frame";
    EXPECT_FALSE(ink_box(140, 390, 150, 410, 250).empty()) << "the zigzag";
}

TEST_F(LibreOfficeDrawing, StylesInheritFromTheDocumentsStyles)
{
    import_drawing("styles");
    // each shape followed by the frame of its text
    ASSERT_EQ(doc.ObjectCount, 8);
    const Rgb default_line{0x34000000u, 0x65000000u, 0xA4000000u};
    EXPECT_EQ(object(1).fill_rgb, (Rgb{0x72000000u, 0x9F000000u, 0xCF000000u}));
    EXPECT_EQ(object(1).line_rgb, default_line);
    EXPECT_EQ(object(1).line_width, 1);
    EXPECT_EQ(object(3).fill_kind, 0);
    EXPECT_EQ(object(3).line_width, 2);
    EXPECT_EQ(object(5).line_rgb, (Rgb{0xC9000000u, 0x21000000u, 0x1E000000u}));
    EXPECT_EQ(object(6).text_rgb, (Rgb{0xC9000000u, 0x21000000u, 0x1E000000u}));
    EXPECT_EQ(object(7).fill_rgb, (Rgb{0x77000000u, 0xBC000000u, 0x65000000u}));
    EXPECT_EQ(object(7).line_width, 5);
    expect_seen(
        {
            {"the default blue", 150, 130, Rgba{114, 159, 207, 255}},
            {"a frame is not filled", 430, 130, OpaqueWhite},
            {"the frame's line", 311, 130, Rgba{52, 101, 164, 255}},
            {"the red frame's line", 28, 297, Rgba{201, 33, 30, 255}},
            {"the green", 430, 330, Rgba{119, 188, 101, 255}},
        },
        30);
}

TEST_F(LibreOfficeDrawing, PresetShapesAreDrawnAsTheyAreNotAsStars)
{
    import_drawing("custom_shapes");
    // the ring as one outline of both circles, its hole left open by the even-odd rule
    ASSERT_EQ(doc.ObjectCount, 18);
    const struct {
        const char* word;
        int kind;
    } records[] = {
        {"rechteck", 0},     {"rechteck", 0}, {"elipse", 0},       {"kreis", 0},        {"customshape", 8},
        {"customshape", 7},  {"poly", 0},     {"customshape", 4},  {"poly", 0},         {"customshape", 6},
        {"customshape", 1},  {"poly", 0},     {"customshape", 11}, {"customshape", 11}, {"customshape", 9},
        {"customshape", 14}, {"poly", 0},     {"customshape", 12},
    };
    for (int k = 0; k < 18; ++k) {
        EXPECT_EQ(words_of(object(k + 1)), records[k].word) << k + 1;
        EXPECT_EQ(object(k + 1).shape_kind, records[k].kind) << k + 1;
    }
    EXPECT_GT(object(2).corner_radius, 10);
    EXPECT_EQ(object(6).mirror_h, 1);   // the mirrored right triangle
    EXPECT_EQ(object(13).mirror_h, 1);  // the right arrow: the left arrow mirrored
    EXPECT_EQ(object(18).mirror_v, 1);  // the up arrow mirrored: pointing down
    EXPECT_NE(text_of(object(17).path).find('M'), std::string_view::npos) << "the ring's hole";
    for (const std::string& notice : log_.notices) {
        EXPECT_EQ(notice.find("holes are drawn filled"), std::string::npos) << notice;
    }
    expect_seen(
        {
            // the flat rectangle stays flat: nothing of a star above or below it
            {"rectangle", 100, 60, Rgba{114, 159, 207, 255}},
            {"above the rectangle", 100, 20, OpaqueWhite},
            {"below the rectangle", 100, 110, OpaqueWhite},
            {"the flat hexagon's corner", 175, 295, OpaqueWhite},
            {"the flat hexagon", 240, 325, Rgba{114, 159, 207, 255}},
            {"the wide star's left point", 45, 455, Rgba{114, 159, 207, 255}},
            {"above the wide star's arm", 45, 445, OpaqueWhite},
            {"the mirrored triangle's right angle", 420, 220, Rgba{114, 159, 207, 255}},
            {"the mirrored triangle's empty corner", 320, 150, OpaqueWhite},
            {"the right arrow's head", 420, 462, Rgba{114, 159, 207, 255}},
            {"the right arrow's empty corner", 290, 430, OpaqueWhite},
            {"the arrow turned down: its head", 495, 640, Rgba{114, 159, 207, 255}},
            {"the ring", 326, 595, Rgba{114, 159, 207, 255}},
            {"the corner of the ring's box", 315, 545, OpaqueWhite},
        },
        30);
}

TEST_F(LibreOfficeDrawing, PathsPolygonsAndPolylinesAreDrawn)
{
    import_drawing("paths");
    // the path of two pieces makes one record of both; each arrowhead a record after its line
    ASSERT_EQ(doc.ObjectCount, 8);
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(words_of(object(k)), "poly") << k;
        EXPECT_LT(std::string_view(text_of(object(k).path)).size(), PointListSize) << k;
    }
    EXPECT_EQ(object(1).end_marker, 0) << "its arrowhead at the width of its style";
    EXPECT_EQ(object(2).fill_kind, 1);
    EXPECT_EQ(object(2).fill_rgb, object(1).line_rgb);
    EXPECT_EQ(text_of(object(1).path).substr(0, 7), "0L 141_");
    EXPECT_EQ(object(3).fill_kind, 1);
    EXPECT_NE(text_of(object(3).path).find("-,"), std::string_view::npos);
    EXPECT_NEAR(object(4).angle, 330.0f, 0.01f);
    EXPECT_EQ(text_of(object(5).path), "0L 0-,85L 0-,85L 141-,0L 141-,141M 0-,226L 70-,141L 141-,");
    EXPECT_EQ(text_of(object(6).path), "0L 170-,113L 0-,226L 170-,113L 113-,");
    expect_seen(
        {
            {"inside the closed curve", 425, 100, Rgba{255, 191, 0, 255}},
            {"the first piece of two", 350, 290, Rgba{255, 191, 0, 255}},
            {"between the pieces", 425, 290, OpaqueWhite},
            {"the second piece", 470, 290, Rgba{255, 191, 0, 255}},
            {"inside the polygon", 141, 500, Rgba{255, 191, 0, 255}},
            {"the polygon's notch", 141, 600, OpaqueWhite},
        },
        30);
    // the freehand curve runs from its lower left corner, over its hump, to the arrowhead
    EXPECT_FALSE(ink_box(26, 160, 34, 172).empty());
    EXPECT_FALSE(ink_box(80, 46, 110, 60).empty());
    EXPECT_FALSE(ink_box(245, 22, 262, 40).empty());
    // the turned curve from its lower end to its upper end, a third of a turn up
    EXPECT_FALSE(ink_box(38, 320, 50, 340, 250).empty());
    EXPECT_FALSE(ink_box(228, 215, 242, 235, 250).empty());
}

TEST_F(LibreOfficeDrawing, FontsNamedThroughTheirDeclarations)
{
    import_drawing("fonts");
    ASSERT_EQ(doc.ObjectCount, 3);
    EXPECT_EQ(text_of(object(1).font_name), "Times New Roman");
    EXPECT_EQ(text_of(object(2).font_name), "Courier New");
    EXPECT_EQ(text_of(object(3).font_name), "Georgia");
    EXPECT_EQ(object(2).font_size, 28);
    // LibreOffice's widths of the three lines at 72 dpi: 281, 384 and 276 points
    const int widths[] = {281, 384, 276};
    for (int k = 0; k < 3; ++k) {
        const int top = 28 + k * 113;
        const InkBox line = ink_box(20, top, 590, top + 50);
        EXPECT_NEAR(line.width(), widths[k], 10) << k + 1;
    }
}

// Dashes and the ellipsis are Windows-1252 characters and stay; special spaces, list bullets
// and the minus sign take their plain forms.
TEST_F(LibreOfficeDrawing, TypographicCharactersKeptOrInTheirPlainForms)
{
    import_drawing("characters");
    ASSERT_EQ(doc.ObjectCount, 6) << "a frame a line";
    const std::string shown = shown_text(1, 6);
    EXPECT_EQ(shown, "1990\x96"
                     "2000 \x97 a decade\nWait\x85 and see\n10 km, 5 %, 3 kg\n\xB7 first point\n"
                     "\xB7 second point\n\"Quoted\" -5");
    EXPECT_EQ(shown.find('?'), std::string::npos);
}

TEST_F(LibreOfficeDrawing, MarkersTextOpacityAndTransparencyGradients)
{
    import_drawing("markers_opacity");
    // the line's two arrowheads are records of their own, at the widths of its style
    ASSERT_EQ(doc.ObjectCount, 6);
    EXPECT_EQ(object(1).start_marker, 0);
    EXPECT_EQ(object(1).end_marker, 0);
    EXPECT_NEAR(object(2).height, 0.3f * 28.35f, 1.5f) << "the start's 0.3 cm across the horizontal line";
    EXPECT_NEAR(object(3).height, 0.8f * 28.35f, 1.5f) << "the end's 0.8 cm";
    EXPECT_EQ(object(4).fill_kind, 2);
    EXPECT_EQ(object(4).stop1_alpha, 255);
    EXPECT_EQ(object(4).stop2_alpha, 0);
    EXPECT_EQ(object(5).stop1_alpha, 127);
    EXPECT_EQ(object(6).text_alpha, 102);
    // the blue fades out to the right, the gradient shows through half
    EXPECT_TRUE(near(page_pixel(40, 200), Rgba{52, 101, 164, 255}, 25));
    EXPECT_TRUE(near(page_pixel(250, 200), OpaqueWhite, 12));
    EXPECT_TRUE(near(page_pixel(320, 200), Rgba{255, 255, 128, 255}, 12));
    // faint words: no ink darker than the red at 40 %
    EXPECT_FALSE(ink_box(20, 340, 400, 400, 250).empty());
    EXPECT_GT(darkest(20, 340, 400, 400), 120);
}

// Lengths that name no unit, as other programs write them: LibreOffice reads them in hundredths
// of a millimetre, so a stroke of 5 is a hairline around its colour, not 5 cm of black ink.
TEST_F(LibreOfficeDrawing, LengthsWithoutUnitsAreHundredthsOfAMillimetre)
{
    import_drawing("unitless");
    ASSERT_EQ(doc.ObjectCount, 3);
    EXPECT_EQ(object(1).line_width, 1);
    EXPECT_FLOAT_EQ(object(2).x, 2.0f);
    EXPECT_FLOAT_EQ(object(2).y, 11.0f);
    EXPECT_NEAR(object(2).extent_x, 8.5f, 0.01f);
    EXPECT_NEAR(object(2).extent_y, 4.25f, 0.01f);
    expect_seen(
        {
            {"the yellow inside its hairline", 150, 120, Rgba{255, 211, 32, 255}},
            {"the yellow near its edge", 62, 62, Rgba{255, 211, 32, 255}},
            {"the page beside it", 300, 300, OpaqueWhite},
        },
        30);
}

// SVG pictures in frames are drawn from the SVG itself through the SVG import, as sharp as the
// page or file needs; the PNG LibreOffice keeps beside each stands in only without a converter.
TEST_F(LibreOfficeDrawing, SvgPicturesAreReadFromTheSvgAheadOfTheirReplacement)
{
    for (const bool converter : {true, false}) {
        door_.calls.tool_path = [converter](ExternalTool tool) {
            return tool == ExternalTool::Svg2png && converter ? std::string("rsvg-convert") : std::string();
        };
        for (const char* drawing : {"svg_pictures", "svg_without_fallback"}) {
            if (!converter && std::string_view(drawing) == "svg_without_fallback") {
                continue;
            }
            SCOPED_TRACE(std::string(drawing) + (converter ? " with the converter" : " without it"));
            import_drawing(drawing);
            ASSERT_EQ(doc.ObjectCount, 3);
            const std::string_view end = converter ? ".svg" : ".png";
            for (int k = 1; k <= 3; ++k) {
                EXPECT_EQ(words_of(object(k)), "bild") << k;
                const std::string_view picture = text_of(object(k).fill_picture);
                EXPECT_EQ(picture.substr(picture.size() - 4), end) << picture;
                EXPECT_GT(object(k).fill_pixels_w, 50.0f) << k;
            }
            expect_seen(
                {
                    {"the green of the first picture", 40, 40, Rgba{0, 160, 80, 255}},
                    {"its yellow circle", 175, 95, Rgba{255, 208, 0, 255}},
                    {"its blue triangle", 85, 140, Rgba{32, 64, 192, 255}},
                    {"the yellow circle of the large picture", 297, 475, Rgba{255, 208, 0, 255}},
                },
                40);
        }
    }
}

// Pages that share one master page: its objects are imported once, first, for every page, and
// each page's own objects lie above them.
TEST_F(LibreOfficeDrawing, AMasterPageSharedByAllPagesIsOnEveryPageBelowItsObjects)
{
    import_drawing("master_pages");
    ASSERT_EQ(doc.ObjectCount, 7);
    const char* words[] = {"rechteck", "rechteck", "poly", "rechteck", "elipse", "elipse", "elipse"};
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(words_of(object(k)), words[k - 1]) << k;
        EXPECT_EQ(object(k).all_pages, k <= 4 ? 1 : 0) << k;
        EXPECT_EQ(object(k).page, k <= 4 ? 1 : k - 4) << k;
    }
    EXPECT_EQ(text_of(object(2).text_content), "ACME Maps");
    EXPECT_EQ(text_of(object(4).text_content), "Footer of every page");
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        render(page);
        expect_seen(
            {
                {"the master's band", 200, 60, Rgba{42, 96, 153, 255}},
                {"the page's ellipse over the band", 468, 60, Rgba{255, 64, 0, 255}},
                {"below the band", 200, 120, OpaqueWhite},
            },
            20);
        EXPECT_FALSE(ink_box(28, 780, 300, 800).empty()) << "the master's footer line";
    }
}

// Pages of different master pages: each page gets its own master's objects, below its own.
TEST_F(LibreOfficeDrawing, EachPageGetsTheObjectsOfItsOwnMasterPage)
{
    import_drawing("master_pages_mixed");
    ASSERT_EQ(doc.ObjectCount, 9);
    const int pages[] = {1, 1, 1, 2, 2, 2, 3, 3, 3};
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(object(k).page, pages[k - 1]) << k;
        EXPECT_EQ(object(k).all_pages, 0) << k;
    }
    EXPECT_EQ(text_of(object(2).text_content), "Banner master");
    EXPECT_EQ(text_of(object(5).text_content), "Plain master");
    const struct {
        int page;
        bool banner;
    } looks[] = {{1, true}, {2, false}, {3, true}};
    for (const auto& look : looks) {
        SCOPED_TRACE(look.page);
        render(look.page);
        const Rgba band{42, 96, 153, 255};
        expect_seen(
            {
                {"the top", 560, 100, look.banner ? band : OpaqueWhite},
                {"the bottom", 560, 830, look.banner ? OpaqueWhite : band},
            },
            20);
    }
    render(3);
    EXPECT_TRUE(near(page_pixel(400, 90), Rgba{255, 64, 0, 255}, 20)) << "the page's square over the banner";
}

// Backgrounds: a page's own colour, its master's gradient and a picture, each a page-sized
// rectangle beneath everything on its page.
TEST_F(LibreOfficeDrawing, PageBackgroundsAreDrawnBeneathEverything)
{
    import_drawing("backgrounds");
    ASSERT_EQ(doc.ObjectCount, 6);
    for (int k : {1, 3, 5}) {
        EXPECT_EQ(words_of(object(k)), "rechteck") << k;
        EXPECT_FLOAT_EQ(object(k).x, 0.0f);
        EXPECT_NEAR(object(k).extent_x, 595.3f, 0.1f);
        EXPECT_NEAR(object(k).extent_y, 841.9f, 0.1f);
        EXPECT_EQ(object(k).line_width, 0);
    }
    EXPECT_EQ(object(1).fill_kind, 1);
    EXPECT_EQ(object(3).fill_kind, 2);
    EXPECT_EQ(object(5).fill_kind, 4);
    EXPECT_EQ(object(5).fill_repeat, 0);
    EXPECT_GT(object(5).fill_pixels_w, 0.0f);

    render(1);
    EXPECT_TRUE(near(page_pixel(300, 600), Rgba{28, 63, 148, 255}, 10)) << "the page's own blue";
    EXPECT_LT(darkest(40, 50, 500, 110), 100) << "words to read";
    int white = 0;
    for (int x = 56; x < 500; ++x) {
        for (int y = 60; y < 100; ++y) {
            white += near(page_pixel(x, y), OpaqueWhite, 40) ? 1 : 0;
        }
    }
    EXPECT_GT(white, 300) << "the white words show on the blue";
    render(2);
    expect_seen(
        {
            {"the master's gradient at the top", 300, 5, Rgba{255, 211, 32, 255}},
            {"and at the bottom", 300, 838, Rgba{201, 33, 30, 255}},
        },
        25);
    render(3);
    EXPECT_LT(darkest(0, 0, 100, 100), 250) << "the picture covers the page";
    EXPECT_TRUE(near(page_pixel(300, 400), Rgba{255, 64, 0, 255}, 20)) << "the page's rectangle above it";
}

// Connectors become polylines along the course LibreOffice gives them, with their arrowheads;
// their text becomes a frame of its own over the connector's box.
TEST_F(LibreOfficeDrawing, ConnectorsFollowTheirCourseWithArrowheadsAndText)
{
    import_drawing("connectors");
    // each connector followed by its label and its arrowhead, at the width of its style
    ASSERT_EQ(doc.ObjectCount, 17);
    for (int k : {7, 10, 13, 16}) {
        EXPECT_EQ(words_of(object(k)), "poly") << k;
        EXPECT_EQ(object(k).end_marker, 0) << k;
        EXPECT_EQ(object(k).text_content[0], '\0') << k;
    }
    for (int k : {9, 12, 15, 17}) {
        EXPECT_EQ(words_of(object(k)), "poly") << k;
        EXPECT_EQ(object(k).fill_kind, 1) << "an arrowhead " << k;
    }
    // across, along and across again, from the right of one box to the left of the other, ending
    // inside its arrowhead (0.3 cm across, 0.45 cm long) rather than at its tip
    EXPECT_EQ(text_of(object(7).path), "0L 0_,85L 0_,85L 85_,164L 85_,");
    EXPECT_NEAR(object(7).x, 198.4f, 0.1f);
    EXPECT_NEAR(object(7).y, 70.9f, 0.1f);
    EXPECT_EQ(text_of(object(10).path), "0L 0_,14L 0_,155L 113_,164L 113_,");
    EXPECT_GT(std::count(text_of(object(13).path).begin(), text_of(object(13).path).end(), ','), 8)
        << "the curve in many steps";
    EXPECT_EQ(text_of(object(16).path), "0L 0_,168L 617_,");
    const struct {
        int record;
        const char* text;
    } labels[] = {{8, "standard"}, {11, "lines"}, {14, "curve"}};
    for (const auto& label : labels) {
        EXPECT_EQ(words_of(object(label.record)), "rechteck");
        EXPECT_EQ(text_of(object(label.record).text_content), label.text);
        EXPECT_EQ(object(label.record).fill_kind, 0);
        EXPECT_EQ(object(label.record).line_width, 0);
        EXPECT_EQ(object(label.record).text_rgb, (Rgb{0xC9000000u, 0x21000000u, 0x1E000000u}));
    }
    EXPECT_LT(darkest(280, 90, 287, 140), 100) << "the standard connector's middle leg";
    EXPECT_LT(darkest(300, 390, 320, 420), 100) << "the slanted leg of the lines connector";
    EXPECT_FALSE(ink_box(200, 72, 270, 90, 200).empty()) << "the label";
}

// Text set as LibreOffice sets it, as far as a record holds it: paragraphs broken where
// LibreOffice breaks them (its PDF of the drawing has the same lines), sizes rounded, families
// resolved as the system resolves them.
TEST_F(LibreOfficeDrawing, TextIsSetAsLibreOfficeSetsIt)
{
    import_drawing("text_set");
    // each frame followed by the frames of its lines
    ASSERT_EQ(doc.ObjectCount, 25);
    const char* wrapped = "Maps are drawn to be read: every road, river\nand town takes its place on the sheet, and\n"
                          "the words beside them must fit in the room\nthat the drawing leaves for them.";
    EXPECT_EQ(shown_text(1, 5), wrapped) << "a frame of fixed width";
    EXPECT_EQ(shown_text(6, 10), wrapped) << "a shape of the same width";
    EXPECT_EQ(object(12).font_size, 10) << "9.9 points";
    EXPECT_EQ(text_of(object(12).font_name), "Times New Roman");
    EXPECT_EQ(text_of(object(15).font_name), "Nimbus Sans") << "Nimbus Sans L, installed as Nimbus Sans";
    EXPECT_EQ(text_of(object(17).font_name), "Verdana") << "the system's default face, DejaVu Sans";
    EXPECT_EQ(shown_text(18, 23),
              "Line height of one and a half lines,\na gap after each paragraph,\nMaps are drawn to be read: "
              "every road, river and town takes its place on the\nsheet, and the words beside them must fit "
              "in the room that the drawing leaves for\nthem.");
    // one and a half lines of the font's height apart, and a gap of 0.4 cm after a paragraph
    const float pitch = 1.5f * 1.117f * 14.0f;
    EXPECT_NEAR(object(22).y - object(21).y, pitch, 0.6f);
    EXPECT_NEAR(object(20).y - object(19).y, pitch + 0.4f * 28.35f, 0.6f);
    // every line of the wrapped frame within its box, as in LibreOffice's drawing (28..283)
    const InkBox lines = ink_box(29, 30, 283, 150);
    EXPECT_LT(lines.width(), 250);
    EXPECT_GT(lines.height(), 40) << "four lines";
    EXPECT_LT(lines.height(), 60);
}

}  // namespace
}  // namespace tivaro::test

namespace tivaro::test {
namespace {

// The first baseline of record k's text: a font size below its top.
float baseline_of(const ObjectRecord& record)
{
    return record.y + static_cast<float>(record.font_size);
}

// Lines as LibreOffice spaces them (its PDF of the drawing has them where these are): the font's
// own height (Liberation Sans 1.117 and Liberation Serif 1.107 of the size), the larger of the
// spacing below one paragraph and above the next, a line height in percent and a fixed one.
TEST_F(LibreOfficeDrawing, LinesAndParagraphsAreSpacedAsLibreOfficeSpacesThem)
{
    import_drawing("text_spacing");
    // three frames without line or fill, each become the first of its lines
    ASSERT_EQ(doc.ObjectCount, 16);
    const float cm = 28.346457f;
    for (int k = 2; k <= 5; ++k) {
        EXPECT_NEAR(baseline_of(object(k)) - baseline_of(object(k - 1)), 1.117f * 12.0f + 0.3f * cm, 0.3f) << k;
    }
    EXPECT_NEAR(baseline_of(object(6)) - baseline_of(object(5)), 0.212f * 12.0f + 0.891f * 20.0f + 0.4f * cm, 0.5f)
        << "the larger gap (0.4 cm above), not both";
    for (int k = 7; k <= 10; ++k) {
        EXPECT_NEAR(baseline_of(object(k)) - baseline_of(object(k - 1)), 1.107f * 20.0f + 0.4f * cm, 0.3f) << k;
    }
    EXPECT_EQ(shown_text(11, 14), "Lines at one hundred and\nthirty percent of their height,\n"
                                  "each paragraph close under\nthe last.");
    EXPECT_NEAR(baseline_of(object(12)) - baseline_of(object(11)), 1.3f * 1.117f * 14.0f, 0.3f);
    EXPECT_NEAR(baseline_of(object(16)) - baseline_of(object(15)), 1.0f * cm, 0.2f) << "a fixed line height";
    // as in LibreOffice's PDF: the first line's ink near 31 pt, the tenth's near 280 pt
    EXPECT_NEAR(ink_box(30, 25, 300, 45).top, 32, 2);
    EXPECT_NEAR(ink_box(30, 270, 300, 310).top, 281, 3);
}

// A paragraph of bold, italic, larger and plain words: each run in its own weight, slant, size and
// colour, on one baseline, one after the other.
TEST_F(LibreOfficeDrawing, RunsOfAFrameKeepTheirOwnStyles)
{
    import_drawing("text_runs");
    EXPECT_EQ(shown_text(1, doc.ObjectCount),
              "Plain words, bold words and plain again.\nBold italic plain large red plain.\n"
              "A longer paragraph whose bold middle runs on past the end of the first\n"
              "line and wraps with the plain words after it.\nCentred bold and italic");
    const auto find = [&](std::string_view text) -> const ObjectRecord& {
        for (int k = 1; k <= doc.ObjectCount; ++k) {
            if (text_of(object(k).text_content) == text) {
                return object(k);
            }
        }
        ADD_FAILURE() << "no frame of " << text;
        return object(1);
    };
    const ObjectRecord& plain = find("Plain words, ");
    const ObjectRecord& bold = find("bold words");
    EXPECT_EQ(plain.font_weight, 0);
    EXPECT_EQ(bold.font_weight, 1);
    EXPECT_FLOAT_EQ(baseline_of(plain), baseline_of(bold));
    EXPECT_GT(bold.x, plain.x + 60.0f) << "after the plain words";
    EXPECT_EQ(find("italic").font_slant, 1);
    const ObjectRecord& large = find("large red");
    EXPECT_EQ(large.font_size, 28);
    EXPECT_EQ(large.text_rgb, (Rgb{0xC9000000u, 0x21000000u, 0x1E000000u}));
    EXPECT_FLOAT_EQ(baseline_of(large), baseline_of(find(" plain.")));
    // the centred line stands in the middle of its frame (1 to 20 cm), as in LibreOffice's PDF
    const InkBox centred = ink_box(30, 315, 565, 345);
    EXPECT_NEAR((centred.left + centred.right) / 2.0, 297.5, 4.0) << centred;
}

// Text in a filled rectangle inside its own padding, and in custom shapes inside their text areas.
TEST_F(LibreOfficeDrawing, TextStandsInTheShapesTextArea)
{
    import_drawing("text_areas");
    const float cm = 28.346457f;
    // the rectangle keeps its fill and line; its text (never wrapped) starts 1 cm inside it
    EXPECT_EQ(object(1).fill_kind, 1);
    EXPECT_EQ(object(1).text_content[0], '\0');
    EXPECT_EQ(shown_text(2, 2), "Words set inside the shape's own text area, away from its edges.");
    EXPECT_NEAR(object(2).x + 4.0f, 2.0f * cm, 0.5f);
    EXPECT_NEAR(baseline_of(object(2)) - 0.905f * 16.0f, 1.5f * cm, 0.5f) << "0.5 cm below its top";
    // the ellipse's lines in the rectangle inside it, centred there
    EXPECT_EQ(shown_text(4, 6), "Words set inside the\nshape's own text area,\naway from its edges.");
    const InkBox ellipse_text = ink_box(330, 60, 550, 150, 60);
    EXPECT_NEAR((ellipse_text.left + ellipse_text.right) / 2.0, 15.5 * cm, 4.0) << ellipse_text;
    EXPECT_GE(ellipse_text.left, 11.0 * cm + 0.146 * 9.0 * cm) << "within the inscribed rectangle";
}

// The shapes of LibreOffice's flowchart toolbar, a wave and a diamond, each drawn as its own
// outline (curves, quadrants and inner lines included) with its words wrapped in its text area;
// frames that grow with their text keep all of it. Points and ink boxes are those of
// LibreOffice's PDF of the drawing.
TEST_F(LibreOfficeDrawing, FlowchartShapesAreDrawnAsTheirOwnOutlinesWithTheirWords)
{
    import_drawing("flowcharts");
    EXPECT_TRUE(log_.notices.empty()) << log_.notices.front();
    const Rgba fill{114, 159, 207, 255};
    expect_seen(
        {
            {"the terminator's rounded corner", 30, 223, OpaqueWhite},
            {"the terminator's round end", 33, 255, fill},
            {"below the document's wavy edge", 420, 188, OpaqueWhite},
            {"above the document's wavy edge", 320, 186, fill},
            {"beside its inner line", 35, 140, fill},
            {"the decision's corner", 315, 31, OpaqueWhite},
            {"the decision", 368, 62, fill},
            {"above the wave's dip, inside its box", 85, 704, OpaqueWhite},
            {"the wave", 85, 714, fill},
            {"below the wave's rise", 140, 768, OpaqueWhite},
        },
        40);
    EXPECT_LT(darkest(39, 135, 44, 145), 110) << "the predefined process's inner line";
    // the ink of words within a few points of where LibreOffice's PDF has it
    const auto expect_ink_near = [](const InkBox& seen, const InkBox& libreoffice, int points) {
        EXPECT_NEAR(seen.left, libreoffice.left, points) << seen;
        EXPECT_NEAR(seen.top, libreoffice.top, points) << seen;
        EXPECT_NEAR(seen.right, libreoffice.right, points) << seen;
        EXPECT_NEAR(seen.bottom, libreoffice.bottom, points) << seen;
    };
    // "In stock?" in two lines inside the diamond
    expect_ink_near(ink_box(345, 48, 392, 76, 60), {352, 51, 385, 73}, 3);
    // the internal storage's words in its text area right of and below its inner lines
    EXPECT_NEAR(ink_box(200, 142, 275, 190, 60).left, 218, 3);

    render(2);
    save_page_png("odg_libreoffice_flowcharts_2");
    // a long question in three lines inside the diamond
    expect_ink_near(ink_box(340, 270, 455, 325, 60), {361, 279, 432, 317}, 4);
    // frames as wide as their words: "fonts.conf" whole (44 to 104), and a path wider than the
    // frame it was given, grown to both sides (to 171)
    EXPECT_NEAR(ink_box(20, 50, 300, 80, 60).right, 104, 3);
    EXPECT_NEAR(ink_box(0, 130, 320, 160, 60).right, 171, 5);
}

// A page-number field of the master page shows each page's own number.
TEST_F(LibreOfficeDrawing, PageNumbersShowThePageTheyStandOn)
{
    import_drawing("page_numbers");
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        std::string footer;
        int shared = 0;
        for (int k = 1; k <= doc.ObjectCount; ++k) {
            const ObjectRecord& record = object(k);
            const std::string_view text = text_of(record.text_content);
            if (record.all_pages == 1) {
                ++shared;
                EXPECT_EQ(text.find("Page"), std::string_view::npos) << "a number is no page's but its own";
            } else if (record.page == page && text.find("Page") != std::string_view::npos) {
                footer = shown_text(k, k);
            }
        }
        EXPECT_GE(shared, 1) << "the band, once for all pages";
        EXPECT_EQ(footer.substr(0, footer.find('\n')), "Page " + std::to_string(page) + " of the maps");
        render(page);
        EXPECT_FALSE(ink_box(28, 780, 300, 800).empty()) << "the footer";
    }
}

// Hatched backgrounds: lines of the hatch's colour across the whole page, under its objects, on
// white where LibreOffice keeps no colour beneath them.
TEST_F(LibreOfficeDrawing, HatchedBackgroundsAreDrawn)
{
    import_drawing("hatches");
    int lines = 0;
    for (int k = 1; k <= doc.ObjectCount; ++k) {
        if (object(k).page == 1 && words_of(object(k)) == "poly") {
            ++lines;
            EXPECT_EQ(object(k).line_rgb, (Rgb{0x34000000u, 0x65000000u, 0xA4000000u})) << k;
        }
    }
    EXPECT_GE(lines, 1);
    save_page_png("odg_libreoffice_hatches");
    // 45 degree lines 0.3 cm apart: every stretch of 12 points across a row meets one
    for (int x = 20; x < 560; x += 60) {
        EXPECT_LT(darkest(x, 100, x + 12, 101), 200) << x;
    }
    EXPECT_TRUE(near(page_pixel(300, 400), Rgba{255, 64, 0, 255}, 20)) << "the rectangle over the hatch";
    render(2);
    save_page_png("odg_libreoffice_hatches_2");
    EXPECT_TRUE(near(page_pixel(7, 7), OpaqueWhite, 10)) << "between the lines";
    EXPECT_LT(darkest(0, 300, 20, 301), 150) << "a vertical line of the grid";
}

// Arrowheads at the width their style gives them: 0.3 cm and 0.8 cm across.
TEST_F(LibreOfficeDrawing, ArrowheadsHaveTheWidthOfTheirStyle)
{
    import_drawing("arrows");
    // the horizontal line's 0.3 cm head at its right end: about 8.5 points from top to bottom
    const InkBox thin = ink_box(500, 40, 545, 75, 200);
    EXPECT_NEAR(thin.height(), 0.3 * 28.35, 2.0) << thin;
    EXPECT_NEAR(thin.right, 19 * 28.35, 2.0) << "its tip at the line's end";
    // the vertical line's head: as wide across
    const InkBox down = ink_box(100, 520, 130, 570, 200);
    EXPECT_NEAR(down.width(), 0.3 * 28.35, 2.0) << down;
    // the thick line's 0.8 cm head
    int heads = 0;
    for (int k = 1; k <= doc.ObjectCount; ++k) {
        const ObjectRecord& record = object(k);
        if (words_of(record) == "poly" && record.fill_kind == 1 && record.line_width == 0 &&
            record.fill_rgb == (Rgb{0xC9000000u, 0x21000000u, 0x1E000000u})) {
            ++heads;
            EXPECT_GT(std::max(record.width, record.height), 0.8f * 28.35f - 2.0f) << k;
        }
    }
    EXPECT_EQ(heads, 6) << "two on each of the red lines and the connector";
    // the thick line ends inside its head, where the head is wider than it: nothing beyond its tip
    EXPECT_TRUE(ink_box(541, 240, 560, 270, 200).right <= 540) << ink_box(541, 240, 560, 270, 200);
}

// Bitmap fills: the picture stretched over the shape's box where the style stretches it, tiled
// where it repeats it; LibreOffice's PDF shows the same colours at these points.
TEST_F(LibreOfficeDrawing, BitmapFillsAreTheirPictures)
{
    import_drawing("bitmap_fills");
    ASSERT_GE(doc.ObjectCount, 4);
    EXPECT_EQ(object(1).fill_kind, 4);
    EXPECT_EQ(object(1).fill_repeat, 0) << "stretched";
    EXPECT_EQ(object(2).fill_kind, 4);
    EXPECT_EQ(object(2).fill_repeat, 1) << "tiled";
    EXPECT_NE(text_of(object(1).fill_picture).find("Pictures/"), std::string_view::npos);
    const Rgba red{255, 0, 0, 255};
    const Rgba yellow{255, 255, 0, 255};
    const Rgba blue{0, 0, 255, 255};
    const Rgba green{0, 160, 0, 255};
    expect_seen({{"rectangle, top left", 85, 71, red},
                 {"rectangle, top right", 198, 71, yellow},
                 {"rectangle, bottom left", 85, 156, blue},
                 {"rectangle, bottom right", 198, 156, green},
                 {"triangle, bottom left", 113, 539, blue},
                 {"triangle, bottom right", 227, 539, green},
                 {"triangle, top left", 156, 397, red},
                 {"triangle, top right", 184, 397, yellow},
                 {"beside the triangle", 57, 369, OpaqueWhite},
                 {"beside the ellipse", 320, 40, OpaqueWhite},
                 // 2 cm tiles from the rectangle's top-left corner, as its style places them
                 {"first tile, top left", 354, 354, red},
                 {"first tile, top right", 383, 354, yellow},
                 {"first tile, bottom left", 354, 383, blue},
                 {"first tile, bottom right", 383, 383, green},
                 {"a tile further on", 468, 411, red}},
                40);
    // the tiles: every colour of the picture inside the ellipse
    for (const Rgba& colour : {red, yellow, blue, green}) {
        bool found = false;
        for (int y = 100; y < 160 && !found; ++y) {
            for (int x = 380; x < 470 && !found; ++x) {
                found = near(page_pixel(x, y), colour, 40);
            }
        }
        EXPECT_TRUE(found) << testing::PrintToString(colour);
    }
}

// What Draw makes of an SVG drawing's gradient and pattern when it breaks the drawing into
// shapes: bands of colour and small shapes each filled with a stretched picture of the pattern's
// tile. Nothing shows LibreOffice's default blue.
TEST_F(LibreOfficeDrawing, AnSvgDrawingBrokenIntoShapesKeepsItsPattern)
{
    import_drawing("svg_broken");
    int bitmaps = 0;
    for (int k = 1; k <= doc.ObjectCount; ++k) {
        bitmaps += object(k).fill_kind == 4 ? 1 : 0;
    }
    EXPECT_GE(bitmaps, 8);
    expect_seen({{"the pattern's circle", 9, 114, {255, 140, 30, 255}},
                 {"the pattern's square", 18, 123, {0, 128, 0, 255}},
                 {"the gradient's red end", 20, 40, {232, 0, 23, 255}},
                 {"the gradient's blue end", 130, 40, {23, 0, 232, 255}}},
                48);
}

// Paths whose inner outlines are holes, whichever way they run, and an island in a hole: one
// record each, filled by the even-odd rule.
TEST_F(LibreOfficeDrawing, PathsKeepTheirHolesOpen)
{
    import_drawing("even_odd");
    int pieces = 0;
    for (int k = 1; k <= doc.ObjectCount; ++k) {
        pieces += std::string_view(object(k).path).find('M') != std::string_view::npos ? 1 : 0;
    }
    EXPECT_EQ(pieces, 3) << "each path one record of several pieces";
    const Rgba blue{42, 96, 153, 255};
    expect_seen({{"first frame", 42, 142, blue},
                 {"its hole", 142, 142, OpaqueWhite},
                 {"second frame", 340, 142, blue},
                 {"its hole, drawn the other way round", 453, 142, OpaqueWhite},
                 {"a hole of the third path", 113, 397, OpaqueWhite},
                 {"the island in its other hole", 425, 397, blue},
                 {"around the island", 360, 440, OpaqueWhite}},
                16);
}

// Gradients of every kind: linear at 0 and 270 degrees (not mirrored on a mirrored shape),
// radial, and the kinds the records have none for drawn as the nearest, told.
TEST_F(LibreOfficeDrawing, GradientsRunAsLibreOfficeRunsThem)
{
    import_drawing("gradients");
    const int kinds[] = {2, 2, 2, 3, 3, 3, 3, 2};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(object(k + 1).fill_kind, kinds[k]) << k + 1;
    }
    const Rgba red{255, 0, 0, 255};
    const Rgba blue{0, 0, 255, 255};
    expect_seen({{"linear 0: red at the top", 141, 36, red},
                 {"linear 0: blue at the bottom", 141, 161, blue},
                 {"linear 270: blue on the left", 325, 99, blue},
                 {"linear 270: red on the right", 524, 99, red},
                 {"the mirrored band: blue on the left", 42, 751, blue},
                 {"the mirrored band: red on the right", 524, 751, red},
                 {"ellipsoid: blue in the middle", 141, 439, blue},
                 {"ellipsoid: red in its corner", 36, 377, red},
                 {"square: blue in the middle", 425, 439, blue},
                 {"square: red in its corner", 320, 377, red}},
                60);
    ASSERT_FALSE(log_.notices.empty());
    EXPECT_NE(log_.notices.back().find("Axial, ellipsoid"), std::string::npos) << log_.notices.back();
}

// Hatched shapes: the hatch's lines inside the shape, where LibreOffice draws them, over the
// colour beneath where the style keeps one and over nothing where it does not.
TEST_F(LibreOfficeDrawing, HatchedShapesShowTheirLines)
{
    import_drawing("hatched_shapes");
    EXPECT_EQ(object(1).fill_kind, 0) << "no colour beneath the single hatch";
    // the rectangle's lines 0.4 cm apart from its top edge down, as in LibreOffice's PDF
    for (const int y : {39, 51, 62, 73, 85, 96, 107, 119, 130, 141, 153, 164, 175, 187}) {
        EXPECT_LT(darkest(100, y - 1, 101, y + 2), 128) << y;
        EXPECT_TRUE(near(page_pixel(100, y + 5), OpaqueWhite, 10)) << "between the lines " << y;
    }
    EXPECT_TRUE(near(page_pixel(300, 100), OpaqueWhite, 10)) << "nothing beside the rectangle";
    // the ellipse: its colour beneath red lines, and nothing outside its outline
    EXPECT_TRUE(near(page_pixel(440, 57), Rgba{255, 255, 166, 255}, 30) || darkest(438, 55, 442, 59) < 200);
    EXPECT_LT(darkest(400, 60, 480, 110), 180) << "red lines";
    EXPECT_TRUE(near(page_pixel(325, 35), OpaqueWhite, 10)) << "the ellipse's box outside its outline";
    // the turned rectangle's lines keep their directions on the page, as LibreOffice's do
    EXPECT_LT(darkest(330, 600, 390, 640), 200);
    EXPECT_TRUE(near(page_pixel(300, 520), OpaqueWhite, 10)) << "above the turned rectangle";
}

// Drawings whose text, fonts, tables and layers are checked where LibreOffice's PDF of them has
// them (pdf/NAME.pdf beside the drawing, at one pixel a point).
class LibreOfficeText : public LibreOfficeDrawing {
protected:
    // The pixels of the box near the colour.
    int pixels_near(int x0, int y0, int x1, int y1, const Rgba& colour, int tolerance = 60)
    {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                count += near(page_pixel(x, y), colour, tolerance) ? 1 : 0;
            }
        }
        return count;
    }

    // The first record whose text is text; 0 when none is.
    int record_with_text(std::string_view text)
    {
        for (int k = 1; k <= doc.ObjectCount; ++k) {
            if (text_of(object(k).text_content) == text) {
                return k;
            }
        }
        return 0;
    }
};

constexpr Rgba Black{0, 0, 0, 255};
constexpr Rgba Red{255, 0, 0, 255};
constexpr Rgba Blue{0, 0, 255, 255};

// A run in no span takes the paragraph's colour and weight, not those of the span that most of
// the text stands in, nor of the next run: LibreOffice draws "HHHH" black between red and blue.
TEST_F(LibreOfficeText, ARunInNoSpanIsInTheParagraphsStyle)
{
    import_drawing("run_colours");
    const struct {
        const char* text;
        int x0, y0, x1, y1;  // where LibreOffice draws it
    } plain[] = {{"HHHH", 159, 38, 235, 57}, {"HHHH", 186, 123, 262, 142}, {"llll", 247, 207, 269, 227}};
    for (const auto& run : plain) {
        SCOPED_TRACE(run.text);
        const int k = run.y0 < 100 ? record_with_text(run.text) : 0;
        if (k != 0) {
            EXPECT_EQ(object(k).text_rgb, (Rgb{0, 0, 0})) << k;
        }
        EXPECT_GT(pixels_near(run.x0 - 3, run.y0, run.x1 + 3, run.y1, Black), 100);
        EXPECT_EQ(pixels_near(run.x0 + 3, run.y0, run.x1 - 3, run.y1, Red, 40), 0);
        EXPECT_EQ(pixels_near(run.x0 + 3, run.y0, run.x1 - 3, run.y1, Blue, 40), 0);
    }
    int plain_l = 0;
    for (int k = 1; k <= doc.ObjectCount; ++k) {
        if (text_of(object(k).text_content) == "llll") {
            plain_l = k;
        }
    }
    ASSERT_NE(plain_l, 0);
    EXPECT_EQ(object(plain_l).font_weight, 0) << "the plain run after a bold span";
    // the coloured spans keep their colours
    EXPECT_GT(pixels_near(38, 38, 154, 57, Red, 40), 300);
    EXPECT_GT(pixels_near(239, 38, 291, 57, Blue, 40), 150);
    EXPECT_GT(pixels_near(38, 123, 182, 142, Blue, 40), 500);
}

// The families LibreOffice's PDF import names are drawn with the URW fonts installed for them,
// as LibreOffice draws them (not with Liberation): each line as long as LibreOffice's.
TEST_F(LibreOfficeText, PostScriptFamiliesAreDrawnWithTheInstalledUrwFonts)
{
    if (system_font_family("URW Palladio L") != "P052" || system_font_family("Helvetica") != "Nimbus Sans") {
        GTEST_SKIP() << "the URW fonts (fonts-urw-base35) are not installed";
    }
    import_drawing("ps_fonts");
    const struct {
        const char* family;
        int top;
        int ink_top;  // where LibreOffice's letters start, in the OpenType fonts' line heights
        int right;    // where its line ends
    } lines[] = {{"Nimbus Sans", 28, 31, 442},
                 {"Nimbus Sans", 113, 117, 378},
                 {"Nimbus Roman", 198, 202, 315},
                 {"P052", 283, 287, 450},
                 {"Nimbus Mono PS", 368, 371, 449}};
    ASSERT_EQ(doc.ObjectCount, 5);
    for (int k = 1; k <= 5; ++k) {
        const auto& line = lines[k - 1];
        SCOPED_TRACE(line.family);
        EXPECT_EQ(text_of(object(k).font_name), line.family);
        const InkBox ink = ink_box(20, line.top, 590, line.top + 30, 160);
        EXPECT_NEAR(ink.left, 37, 3) << ink;
        EXPECT_NEAR(ink.top, line.ink_top, 3) << ink;
        // as long as LibreOffice's line, within what the page's hinting rounds the advances to
        EXPECT_NEAR(ink.right, line.right, 0.04 * (line.right - 37)) << ink;
    }
}

// LibreOffice sets a text's first line at the top of its area, whatever space its paragraph
// asks above: in a slide's outline and in a text frame alike; the second paragraph keeps it.
TEST_F(LibreOfficeText, NoSpaceStandsAboveTheFirstParagraph)
{
    import_drawing("outline_spacing");
    // first lines' ink from y 33 in LibreOffice's page, the second paragraphs' to 103
    for (const auto& [x0, x1] : {std::pair{20, 380}, std::pair{420, 780}}) {
        const InkBox ink = ink_box(x0, 10, x1, 200, 160);
        EXPECT_NEAR(ink.top, 33, 3) << ink;
        EXPECT_NEAR(ink.bottom, 103, 4) << ink;
    }
}

// A table in a frame is drawn as LibreOffice draws it: each cell filled, bordered and with its
// words; a shape on a layer that is not displayed is not drawn.
TEST_F(LibreOfficeText, ATableIsDrawnAndAHiddenLayerIsNot)
{
    import_drawing("table_layers");
    int cells = 0;
    for (int k = 1; k <= doc.ObjectCount; ++k) {
        // the cells, 1.5 cm high (not their words' frames, nor the green shape)
        cells += words_of(object(k)) == "rechteck" && std::abs(object(k).extent_y - 42.5f) < 1.0f ? 1 : 0;
    }
    EXPECT_EQ(cells, 9);
    for (const char* word : {"Item", "Count", "Price", "Apples", "12", "3.40", "Pears", "7", "2.10"}) {
        EXPECT_NE(record_with_text(word), 0) << word;
    }
    EXPECT_EQ(object(record_with_text("Item")).text_rgb, (Rgb{0xFF000000u, 0xFF000000u, 0xFF000000u}));
    EXPECT_EQ(object(record_with_text("Item")).font_weight, 1);
    expect_seen(
        {
            {"the header row's blue", 150, 64, Rgba{52, 101, 164, 255}},
            {"a body cell's yellow", 150, 120, Rgba{255, 255, 0, 255}},
            {"outside the table", 300, 200, OpaqueWhite},
            {"where the hidden layer's red shape would be", 100, 300, OpaqueWhite},
            {"the shown layer's green shape", 400, 300, Rgba{0, 169, 51, 255}},
        },
        40);
    // the borders where LibreOffice draws them, 1.7 points wide
    EXPECT_LT(darkest(196, 64, 201, 76), 60) << "between two header cells";
    EXPECT_LT(darkest(290, 96, 300, 102), 60) << "under the header";
    EXPECT_LT(darkest(54, 145, 59, 155), 60) << "the table's left edge";
    EXPECT_LT(darkest(290, 182, 300, 187), 60) << "the table's bottom edge";
    // the words where LibreOffice sets them: "Item" white on blue from x 64, "Apples" black
    EXPECT_GT(pixels_near(62, 60, 100, 84, OpaqueWhite, 40), 20);
    EXPECT_GT(pixels_near(62, 103, 110, 127, Black, 80), 20);
}

}  // namespace
}  // namespace tivaro::test
