// The real program started with a file named on its command line, one kind of file a run: a
// project, a text file, an SVG drawing and a LibreOffice drawing are on the first page when the
// main window shows; a
// project that cannot be unpacked is refused with a requester that the user answers.

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/document.h"
#include "core/text_field.h"
#include "core/type_words.h"
#include "platform/sys/external_tool.h"
#include "program_on_screen.h"
#include "sample_project.h"
#include "tests/platform/gui/isolated_folders.h"
#include "tests/support/page_harness.h"

namespace tivaro::gui::testing {
namespace {

namespace fs = std::filesystem;

void write_file(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string text_file(const fs::path& folder)
{
    const fs::path path = folder / "Notes.TXT";
    write_file(path, "Hello from the command line\nGr\xc3\xbc\xc3\x9f"
                     "e\n");
    return path.string();
}

std::string svg_file(const fs::path& folder)
{
    const fs::path path = folder / "badge.svg";
    write_file(path, "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'>"
                     "<rect width='200' height='100' fill='#00c000'/></svg>");
    return path.string();
}

// A drawing saved by LibreOffice Draw: its preset shapes, among them a flat rectangle and a wide
// star, which the import once drew as big stars.
std::string libreoffice_drawing(const fs::path& folder)
{
    const fs::path path = folder / "Shapes.odg";
    fs::copy_file(std::string(TIVARO_SOURCE_DIR) + "/tests/io/fixtures/odg/libreoffice/custom_shapes.odg", path);
    return path.string();
}

std::string gif_file(const fs::path& folder)
{
    const fs::path path = folder / "six.gif";
    fs::copy_file(std::string(TIVARO_SOURCE_DIR) + "/tests/platform/sys/fixtures/six-pixels.gif", path);
    return path.string();
}

std::string word_file(const fs::path& folder)
{
    const fs::path path = folder / "summer meeting.doc";
    fs::copy_file(std::string(TIVARO_SOURCE_DIR) + "/tests/io/fixtures/word_headings.doc", path);
    return path.string();
}

bool green(const test::Rgba& p)
{
    return p.g > 150 && p.r < 60 && p.b < 60;
}
bool red(const test::Rgba& p)
{
    return p.r > 180 && p.g < 60 && p.b < 60;
}
bool blue(const test::Rgba& p)
{
    return p.b > 180 && p.r < 60 && p.g < 60;
}

struct StartFile {
    const char* name;
    std::string (*make)(const fs::path& folder);
    int objects;  // -1: some
    // What a person sees of the document and the page once the program shows it.
    void (*check)(const Document& doc, const PageImage& page_image);
    ExternalTool needs = ExternalTool::Lha;  // a tool the kind needs besides the archiver
};

// Test logs name the kind of file rather than the bytes of the case.
void PrintTo(const StartFile& file, std::ostream* os)
{
    *os << file.name;
}

const StartFile StartFiles[] = {
    {"project", write_shapes_project, 2,
     [](const Document& doc, const PageImage& page_image) {
         EXPECT_TRUE(has_type(doc.ObjectTable[1], type_words::Rectangle));
         EXPECT_TRUE(has_type(doc.ObjectTable[2], type_words::Circle));
         EXPECT_TRUE(red(test::page_pixel(page_image, 160, 110)))
             << ::testing::PrintToString(test::page_pixel(page_image, 160, 110));
         // Beside the selected circle's middle handle.
         EXPECT_TRUE(blue(test::page_pixel(page_image, 350, 330)))
             << ::testing::PrintToString(test::page_pixel(page_image, 350, 330));
         EXPECT_EQ(test::page_pixel(page_image, 500, 700), test::OpaqueWhite);
     }},
    {"text", text_file, 1,
     [](const Document& doc, const PageImage& page_image) {
         EXPECT_EQ(text_of(doc.ObjectTable[1].text_content), "Hello from the command line\nGr\xfc\xdf"
                                                             "e\n");
         // Two lines of text at the top left, inside the frame that the selection marks along
         // the page; nothing further down.
         const test::InkBox ink = test::ink_box(page_image, 14, 14, 400, 120);
         EXPECT_FALSE(ink.empty());
         EXPECT_LT(ink.left, 25) << ink;
         EXPECT_LT(ink.top, 25) << ink;
         EXPECT_GT(ink.right, 150) << ink;
         EXPECT_GT(ink.bottom, 28) << "the second line " << ink;
         EXPECT_LT(ink.bottom, 60) << ink;
         EXPECT_TRUE(test::ink_box(page_image, 20, 120, 580, 400).empty())
             << test::ink_box(page_image, 20, 120, 580, 400);
     }},
    {"svg", svg_file, 1,
     [](const Document& doc, const PageImage& page_image) {
         EXPECT_TRUE(has_type(doc.ObjectTable[1], "SVG"));
         EXPECT_TRUE(green(test::page_pixel(page_image, 30, 30)))
             << ::testing::PrintToString(test::page_pixel(page_image, 30, 30));
         EXPECT_EQ(test::page_pixel(page_image, 500, 700), test::OpaqueWhite);
     },
     ExternalTool::Svg2png},
    {"gif", gif_file, 1,
     [](const Document& doc, const PageImage& page_image) {
         EXPECT_TRUE(has_type(doc.ObjectTable[1], type_words::Picture));
         EXPECT_EQ(doc.ObjectTable[1].fill_pixels_w, 3.0f);
         EXPECT_EQ(doc.ObjectTable[1].fill_pixels_h, 2.0f);
         // The picture fills its box at the top left; the rest of the page stays white.
         EXPECT_NE(test::page_pixel(page_image, 40, 40), test::OpaqueWhite);
         EXPECT_EQ(test::page_pixel(page_image, 500, 700), test::OpaqueWhite);
     }},
    {"word", word_file, -1,
     [](const Document& doc, const PageImage& page_image) {
         // The heading's line at the top of the page, the body below it, nothing further down.
         EXPECT_FALSE(test::ink_box(page_image, 60, 85, 500, 110).empty());
         EXPECT_FALSE(test::ink_box(page_image, 60, 110, 500, 200).empty());
         EXPECT_TRUE(test::ink_box(page_image, 20, 400, 580, 800).empty())
             << test::ink_box(page_image, 20, 400, 580, 800);
         for (int i = 1; i <= doc.ObjectCount; ++i) {
             EXPECT_NE(text_of(doc.ObjectTable[i].font_name), "Courier New")
                 << text_of(doc.ObjectTable[i].text_content);
         }
     },
     ExternalTool::Antiword},
    {"odg", libreoffice_drawing, 18,
     [](const Document&, const PageImage& page_image) {
         const test::Rgba fill{114, 159, 207, 255};
         EXPECT_TRUE(test::near(test::page_pixel(page_image, 100, 60), fill, 30)) << "the flat rectangle";
         EXPECT_EQ(test::page_pixel(page_image, 100, 112), test::OpaqueWhite) << "nothing below it";
         EXPECT_TRUE(test::near(test::page_pixel(page_image, 45, 455), fill, 30)) << "the wide star's left point";
         EXPECT_EQ(test::page_pixel(page_image, 45, 440), test::OpaqueWhite) << "nothing above its arm";
         EXPECT_EQ(test::page_pixel(page_image, 500, 760), test::OpaqueWhite);
     },
     ExternalTool::Unpacker},
};

class StartWithFileOfKind : public ProgramOnScreen, public ::testing::WithParamInterface<StartFile> {};

TEST_P(StartWithFileOfKind, IsOnTheFirstPage)
{
    const StartFile& kind = GetParam();
    if (kind.needs != ExternalTool::Lha && !tool_present(default_tool_path(kind.needs)))
        GTEST_SKIP() << "no " << default_tool_path(kind.needs);
    const std::string file = kind.make(fresh_folder("start files"));
    then(
        [this, &kind] {
            return shown(main_window()) && (kind.objects < 0 ? doc.ObjectCount > 0 : doc.ObjectCount == kind.objects);
        },
        [this, &kind] { kind.check(doc, page_image); });
    screenshot(std::string("program_started_with_") + kind.name);
    quit();
    EXPECT_EQ(run(file), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StartWithFileOfKind, ::testing::ValuesIn(StartFiles),
                         [](const ::testing::TestParamInfo<StartFile>& param) {
                             return std::string(param.param.name);
                         });

using StartWithProject = ProgramOnScreen;

// Without the archiver a project cannot be unpacked: the requester says so over the main
// window while the program starts, and the empty page is drawn and usable afterwards.
TEST_F(StartWithProject, WithoutTheArchiverItsRequesterShowsAndThePageStaysUsable)
{
    const std::string project = write_shapes_project(fresh_folder("start files"));
    ASSERT_TRUE(write_settings_file(settings.current, {{22, std::string("/nonexistent/tivaro-lha")}}));
    answer_start_up_requester("OK", "I can't load TVO-Files !");
    then([this] { return shown(main_window()); },
         [this] {
             EXPECT_FALSE(program.ToolAvailable[ExternalTool::Lha]);
             EXPECT_EQ(doc.ObjectCount, 0);
             EXPECT_EQ(test::page_pixel(page_image, 160, 110), test::OpaqueWhite);
         });
    screenshot("program_started_with_project_without_archiver");
    choose_menu("Add", "Rectangle...");
    drag_on_page(100, 100, 200, 160);
    then([this] { return doc.ObjectCount == 1 && !ed.PendingPlacement; },
         [this] {
             EXPECT_NE(test::ink_box(page_image, 90, 90, 210, 170), test::InkBox{}) << "the new rectangle is drawn";
         });
    quit();
    EXPECT_EQ(run(project), 1);
}

// A Word document that cannot be read is refused with the reason, and the empty page stays.
TEST_F(StartWithProject, AnEncryptedWordDocumentIsRefusedWithItsReason)
{
    if (!tool_present(default_tool_path(ExternalTool::Antiword)))
        GTEST_SKIP() << "no antiword";
    const fs::path file = fresh_folder("start files") / "secret.doc";
    fs::copy_file(std::string(TIVARO_SOURCE_DIR) + "/tests/io/fixtures/word_encrypted.doc", file);
    answer_start_up_requester("OK", "This file going failed!The document is encrypted.");
    then([this] { return shown(main_window()); }, [this] { EXPECT_EQ(doc.ObjectCount, 0); });
    quit();
    EXPECT_EQ(run(file.string()), 1);
}

}  // namespace
}  // namespace tivaro::gui::testing
