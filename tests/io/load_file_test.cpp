/*
 * Tests loading one file by its name, through load_file and the drop handler app_message_hook, for
 * pictures, text files, SVG drawings, documents and project archives. The LoadFile fixture builds
 * on IoTest: it adds a picture reader that takes the size from a PNG header, a panel that gives
 * the new object its attributes, a view that counts redraws, and every external tool marked
 * present. Each test writes its input into the scratch folder, loads it, and then checks the
 * records in doc.ObjectTable from index 1, the requesters in errors_, and the busy, properties and
 * redraw counts. The SVG tests compare against rsvg-convert and pdfinfo, and are skipped when
 * those tools are absent.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/commands/open_file.h"
#include "core/document.h"
#include "core/text_field.h"
#include "io/project_files.h"
#include "io/project_record_file.h"
#include "io_test.h"
#include "platform/sys/external_tool.h"
#include "platform/sys/process.h"
#include "platform/sys/work_folder.h"
#include "tests/platform/sys/short_limits.h"
#include "tests/support/spy_page_view.h"

namespace tivaro {
namespace {

namespace fs = std::filesystem;

// The start of a PNG file as far as its size: enough for the stand-in picture loader below.
std::string png_header(std::uint32_t width, std::uint32_t height)
{
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The IHDR length of 13 is built with an explicit size of 4, because a plain literal would
    // stop at its first zero byte.
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    // Each value is written big-endian, high byte first: 200 becomes 00 00 00 C8.
    for (const std::uint32_t v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>((v >> shift) & 0xFF);
        }
    }
    return bytes;
}

// Loading by name with a stand-in for the picture loader, which takes the size from a PNG
// header, and a count of the redraws.
class LoadFile : public testing_support::IoTest {
protected:
    void SetUp() override
    {
        IoTest::SetUp();
        test::DoorSpies::Calls& s = door_.calls;
        // Returns -1 for a file shorter than 24 bytes or whose bytes 1 to 3 are not "PNG".
        // Otherwise it makes a solid picture of the header's width by height and records that
        // size. A 0 x 0 header still returns 0, so any refusal of such a picture comes from the
        // loader, not from here.
        s.read_picture = [](const std::string& path, ObjectRecord& r) {
            const std::string bytes = test::read_file(path);
            if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) {
                return -1;
            }
            // Reads four bytes at i as one big-endian number, the reverse of png_header.
            const auto at = [&](std::size_t i) {
                std::uint32_t v = 0;
                for (std::size_t k = 0; k < 4; ++k) {
                    v = (v << 8) | static_cast<unsigned char>(bytes[i + k]);
                }
                return v;
            };
            // The pixel count is multiplied in size_t, so a large width times height is not done
            // in int.
            r.fill_pixels = make_picture(static_cast<int>(at(16)), static_cast<int>(at(20)),
                                         PixelBuffer(static_cast<std::size_t>(at(16)) * at(20), 0xFF0000FFu));
            r.fill_pixels_w = static_cast<float>(at(16));
            r.fill_pixels_h = static_cast<float>(at(20));
            return 0;
        };
        // Stands in for the attribute panel. It writes into the record at index ObjectCount, so it
        // reaches the new object only once the count has been raised for it; the Georgia and line
        // width checks below depend on that.
        s.take_panel_attributes = [this] {
            ObjectRecord& r = doc.ObjectTable[static_cast<std::size_t>(doc.ObjectCount)];
            set_text(r.font_name, "Georgia");
            r.font_size = 30;
            r.line_width = 3;
            r.all_pages = 1;
        };
        s.tool_path = [](ExternalTool tool) { return default_tool_path(tool); };
        view_.on_redraw = [this] { ++renders_; };
        door_.view = &view_;
        // Every tool is marked present, so a missing-tool message appears only where a test turns
        // one off.
        door_.tools = ToolAvailability::all(true);
        // Page 2 lets tests see that a picture takes the current page and that an import or
        // project goes back to page 1.
        doc.PictureCount = 0;
        doc.CurrentPage = 2;
    }

    void TearDown() override
    {
        // Undoes what the tests change before IoTest::TearDown renews the document.
        doc.CurrentPage = 1;
        doc.PlainTextLines = false;
        IoTest::TearDown();
    }

    // Objects start at index 1; index 0 holds the document defaults, such as the unit set in
    // IoTest.
    const ObjectRecord& record(int index) const { return doc.ObjectTable[static_cast<std::size_t>(index)]; }

    int renders_ = 0;
    tivaro::test::SpyPageView view_{doc, ed, page_image, work};
};

// A 200 x 100 picture is a quarter of the 595-point page wide: 148.75. It keeps its 2:1 shape:
// 74.375. At drop index 0 it lands at 10,10. At index 2 it moves one extent right and down: 10 +
// 148.75 = 158.75 and 10 + 74.375.
TEST_F(LoadFile, PictureIsAQuarterPageWideAndCascadesByTheDropIndex)
{
    const std::string holiday = file("holiday.jpg", png_header(200, 100));
    set_text(doc.ObjectTable[0].unit, "inch");
    load_file(holiday, 0);
    load_file(holiday, 2);
    ASSERT_EQ(doc.ObjectCount, 2);
    EXPECT_TRUE(errors_.empty());
    const ObjectRecord& first = record(1);
    EXPECT_STREQ(first.type_word, "bild");
    EXPECT_EQ(text_of(first.fill_picture), holiday);
    EXPECT_STREQ(first.line_picture, "-");
    EXPECT_STREQ(first.path, "-");
    EXPECT_FLOAT_EQ(first.extent_x, 148.75f);
    EXPECT_FLOAT_EQ(first.extent_y, 74.375f);
    EXPECT_FLOAT_EQ(first.x, 10.0f);
    EXPECT_FLOAT_EQ(first.y, 10.0f);
    EXPECT_EQ(first.page, 2);
    EXPECT_EQ(first.fill_kind, 4);
    EXPECT_EQ(first.stroke_kind, 1);
    EXPECT_EQ(first.fill_repeat, 1);
    EXPECT_EQ(first.fill_alpha, 255);
    EXPECT_EQ(first.stop2_alpha, 255);
    EXPECT_EQ(first.scale, 1.0f);
    EXPECT_STREQ(first.unit, "inch");
    EXPECT_STREQ(first.font_name, "Georgia") << "the panel's attributes";
    EXPECT_EQ(first.line_width, 3);
    EXPECT_EQ(first.all_pages, 1);
    EXPECT_FLOAT_EQ(record(2).x, 158.75f);
    EXPECT_FLOAT_EQ(record(2).y, 10.0f + 74.375f);
    // The last object loaded is selected. The properties are shown once for each object, and each
    // load sets the busy pointer and then clears it.
    EXPECT_EQ(doc.SelectedObject, 2);
    EXPECT_EQ(doc.PictureCount, 2);
    EXPECT_EQ(shown_, (std::vector<int>{1, 2}));
    EXPECT_EQ(renders_, 2);
    EXPECT_EQ(busy_, (std::vector<bool>{true, false, true, false}));
}

// Only the last dot of the name counts, in any case. A dot in a folder name such as old.doc/ does
// not count, and photo.jpg.bak is refused.
TEST_F(LoadFile, KindIsToldByTheEndOfTheNameInAnyCase)
{
    struct Case {
        const char* name;
        const char* type_word;  // of the one object made; nullptr: nothing is loaded
    };
    const Case cases[] = {
        {"Photo.JPG", "bild"},           {"camera.jpeg", "bild"},      {"pic.tif.png", "bild"},
        {"scan.tiff", "bild"},           {"anim.GIF", "bild"},         {"old.doc/pic.png", "bild"},
        {"list.readme.txt", "rechteck"}, {"NOTES.README", "rechteck"}, {"report.docx", nullptr},
        {"photo.jpg.bak", nullptr},      {"noextension", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty document, so the one object it makes is at index 1.
        renew_document(doc);
        errors_.clear();
        const std::string path = file(c.name, png_header(4, 4));
        load_file(path, 0);
        if (c.type_word == nullptr) {
            // A name of no kind is told, with the kinds there are.
            EXPECT_EQ(doc.ObjectCount, 0);
            ASSERT_EQ(errors_.size(), 1u);
            // The whole requester is compared, including the list of every ending that is loaded.
            EXPECT_EQ(errors_[0],
                      "\033cError !\n\n\033cI can't load this file !\n\033c" + path +
                          "\n\033cFiles are loaded by the end of their name:\n\033c"
                          ".jpg .jpeg .png .iff .bmp .tif .tiff .gif .txt .readme .tvo .svg .doc .odg .otg .otp");
        } else {
            ASSERT_EQ(doc.ObjectCount, 1);
            EXPECT_STREQ(record(1).type_word, c.type_word);
            EXPECT_TRUE(errors_.empty());
        }
    }
}

// Text arrives as Windows-1252. The UTF-8 en dash, euro and quotes become 0x96, 0x80, 0x93 and
// 0x94, while Latin-1 and Windows-1252 bytes are kept as they are. Zero bytes are dropped, and an
// empty file still makes a frame.
TEST_F(LoadFile, TextFileBecomesOneFrameOverThePage)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"utf8",
         "Summer Fair \xe2\x80\x93 Gr\xc3\xbc\xc3\x9f"
         "e\n\xe2\x82\xac"
         "5 \xe2\x80\x9cyes\xe2\x80\x9d",
         "Summer Fair \x96 Gr\xfc\xdf"
         "e\n\x80"
         "5 \x93yes\x94"},
        {"latin1",
         "Gr\xfc\xdf"
         "e",
         "Gr\xfc\xdf"
         "e"},
        {"windows-1252", "\x93yes\x94 \x80", "\x93yes\x94 \x80"},
        {"zero bytes", std::string("a\0b\0", 4), "ab"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        renew_document(doc);
        // Both flags are set beforehand, so the checks below show that a text load clears them.
        doc.PlainTextLines = true;
        ed.PendingPlacement = true;
        // Drop index 3 is given to show it does not move a text frame.
        load_file(file(std::string(c.name) + ".txt", c.bytes), 3);
        ASSERT_EQ(doc.ObjectCount, 1);
        const ObjectRecord& r = record(1);
        EXPECT_EQ(text_of(r.text_content), c.text);
        EXPECT_STREQ(r.type_word, "rechteck");
        EXPECT_EQ(r.x, 10.0f);
        EXPECT_EQ(r.y, 10.0f) << "the drop index places pictures only";
        // The frame spans the whole page, 595 x 842 points.
        EXPECT_EQ(r.extent_x, 595.0f);
        EXPECT_EQ(r.extent_y, 842.0f);
        EXPECT_EQ(r.fill_kind, 0);
        EXPECT_EQ(r.line_width, 0);
        EXPECT_STREQ(r.font_name, "Arial");
        EXPECT_EQ(r.font_size, 12);
        EXPECT_EQ(r.marked, -1);
        EXPECT_EQ(r.all_pages, 1);
        EXPECT_EQ(r.text_alpha, 255);
        EXPECT_STREQ(r.fill_picture, "-");
        EXPECT_EQ(doc.SelectedObject, 1);
        EXPECT_FALSE(doc.PlainTextLines);
        EXPECT_FALSE(ed.PendingPlacement);
    }
    EXPECT_TRUE(errors_.empty());
}

TEST_F(LoadFile, OverlongTextIsCutWithAMessage)
{
    // 12000 bytes are cut to 9999, and the single requester names that limit.
    load_file(file("long.txt", std::string(12000, 'x')), 0);
    ASSERT_EQ(doc.ObjectCount, 1);
    EXPECT_EQ(text_of(record(1).text_content).size(), 9999u);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("9999"), std::string::npos) << errors_[0];
}

// A character the text cannot hold is replaced, and the import says so once, with the cut.
TEST_F(LoadFile, ReplacedCharactersAreToldOnce)
{
    // The snowman and the emoji have no Windows-1252 byte and become "?". The euro has one, 0x80,
    // and is kept.
    load_file(file("snow.txt", "snow \xe2\x98\x83 and \xf0\x9f\x98\x80 \xe2\x82\xac"), 0);
    ASSERT_EQ(doc.ObjectCount, 1);
    EXPECT_EQ(text_of(record(1).text_content), "snow ? and ? \x80");
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("replaced by \"?\""), std::string::npos) << errors_[0];

    // Both what was cut and what was replaced, in one requester; a character beyond the cut is
    // neither kept nor replaced.
    for (const bool within : {true, false}) {
        SCOPED_TRACE(within ? "replaced within" : "replaced beyond the cut");
        errors_.clear();
        const std::string snowman = "\xe2\x98\x83";
        // With the snowman first, it falls inside the 9999 kept bytes. At the end it comes after
        // the cut, so the message tells only of the cut.
        load_file(file("long_snow.txt", within ? snowman + std::string(12000, 'x') : std::string(12000, 'x') + snowman),
                  0);
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find("9999"), std::string::npos) << errors_[0];
        EXPECT_EQ(errors_[0].find("replaced by \"?\"") != std::string::npos, within) << errors_[0];
    }
}

// Text files as other programs write them: in UTF-16 or UTF-8 with a byte order mark, with
// Windows line ends; each becomes its text, and nothing is said about replaced characters.
TEST_F(LoadFile, TextFilesOfOtherProgramsAreReadAsTheyAreWritten)
{
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"utf16.txt", std::string("\xFF\xFEG\0r\0\xFC\0\xDF\0\r\0\n\0\xAC\x20", 16)},
        {"utf16be.txt", std::string("\xFE\xFF\0G\0r\0\xFC\0\xDF\0\r\0\n\x20\xAC", 16)},
        {"marked.txt", "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F\r\n\xE2\x82\xAC"},
        {"windows.txt", "Gr\xFC\xDF\r\n\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        renew_document(doc);
        errors_.clear();
        load_file(file(c.name, c.bytes), 0);
        ASSERT_EQ(doc.ObjectCount, 1);
        EXPECT_EQ(text_of(record(1).text_content), "Gr\xFC\xDF\n\x80");
        EXPECT_TRUE(errors_.empty()) << errors_.front();
    }
}

TEST_F(LoadFile, WhatCannotBeLoadedIsRefusedWithAMessage)
{
    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"missing text file", (scratch_.path() / "absent.txt").string()},
        {"text file that is a folder", file("folder.txt/inner", "")},
        {"not a picture", file("fake.png", "not a picture at all")},
        {"picture without pixels", file("empty.png", png_header(0, 0))},
        {"picture name too long", file(std::string(150, 'p') + ".png", png_header(2, 2))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errors_.clear();
        std::string path = c.path;
        if (path.ends_with("/inner")) {
            path = path.substr(0, path.size() - 6);
        }
        // A selection is set before each case; slot 1 must still hold no picture after the
        // refusal.
        doc.SelectedObject = 1;
        load_file(path, 0);
        EXPECT_EQ(doc.ObjectCount, 0);
        EXPECT_EQ(doc.PictureCount, 0);
        EXPECT_EQ(errors_.size(), 1u);
        EXPECT_EQ(doc.ObjectTable[1].fill_pixels, nullptr) << "the slot given back holds no picture";
    }
}

TEST_F(LoadFile, FullTableRefusesTheThousandthObject)
{
    // The table is already full, so both the picture and the text are refused, each with its own
    // requester.
    doc.ObjectCount = MaxObjects;
    load_file(file("one.png", png_header(2, 2)), 0);
    load_file(file("one.txt", "text"), 0);
    EXPECT_EQ(doc.ObjectCount, MaxObjects);
    EXPECT_EQ(errors_.size(), 2u);
}

TEST_F(LoadFile, MissingToolsAreNamed)
{
    struct Case {
        const char* name;
        ExternalTool tool;
        const char* text;
        int renders;
    };
    // Only the start of each message is compared, since the antiword text goes on past its last
    // shown words. SVG alone is not followed by a redraw.
    const Case cases[] = {
        {"project.tvo", ExternalTool::Lha,
         "\033cError !\n\n\033cI can't load TVO-Files !\n\033c\"LHA\" is'nt installed.", 1},
        {"drawing.svg", ExternalTool::Svg2png, MissingSvgConverterText, 0},
        {"letter.doc", ExternalTool::Antiword,
         "\033cError !\n\n\033cI can't load DOC-Files !\n\033c\"antiword\" is'nt installed\n\033cYou can download it "
         "at:  ",
         1},
        {"sheet.odg", ExternalTool::Unpacker,
         "\033cError !\n\n\033cI can't load ODG-Files !\n\033c\"XADUnFile\" is'nt installed.", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errors_.clear();
        renders_ = 0;
        // All tools are reset first, so each case has exactly one missing.
        door_.tools = ToolAvailability::all(true);
        door_.tools.set(c.tool, false);
        load_file(file(c.name, "whatever"), 0);
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_TRUE(errors_[0].starts_with(c.text)) << errors_[0];
        EXPECT_EQ(renders_, c.renders) << "the page is still drawn, except for SVG";
        EXPECT_EQ(doc.ObjectCount, 0);
    }
}

// Both files hold plain text under a document's name. The import is chosen by the ending in any
// case, and it is that import which refuses the file.
TEST_F(LoadFile, DocumentsGoToTheirImports)
{
    // Neither file is what its name says: each import refuses it in its own words, and the page
    // is drawn all the same.
    for (const char* name : {"letter.doc", "drawing.ODG"}) {
        SCOPED_TRACE(name);
        errors_.clear();
        renders_ = 0;
        ed.PendingPlacement = true;
        load_file(file(name, "no document"), 0);
        EXPECT_EQ(errors_.size(), 1u);
        EXPECT_EQ(doc.ObjectCount, 0);
        EXPECT_EQ(renders_, 1);
        EXPECT_FALSE(ed.PendingPlacement);
    }
}

TEST_F(LoadFile, AnImportedDocumentStartsWithNothingSelectedOnItsFirstPage)
{
    // A Word document through a converter that writes two lines of text, and an OpenOffice Draw
    // document: the selection of the old document does not survive, nor the block group grabbed
    // with it, nor the page shown (page 2 of the fixture): the new document shows its first
    // page, and the page gadget says so.
    int page_numbers_shown = 0;
    door_.calls.show_page_number = [&] { ++page_numbers_shown; };
    const std::string antiword =
        file("bin/antiword", "#!/bin/sh\n"
                             "echo '%!PS-Adobe-2.0'; for i in 1 2 3 4 5 6 7 8 9 10; do echo '%%C'; done\n"
                             "echo '%%Page: 1 1'; echo '72 770 moveto'; echo '(One) show'\n"
                             "echo '72 750 moveto'; echo '(Two) show'; echo showpage; echo '%%EOF'\n");
    // Without execute permission the script could not be run as a tool.
    fs::permissions(antiword, fs::perms::owner_all);
    door_.calls.tool_path = [&](ExternalTool tool) {
        return tool == ExternalTool::Antiword ? antiword : default_tool_path(tool);
    };
    const std::string documents[] = {file("letter.doc", "read by the stand-in"),
                                     std::string(TIVARO_IO_FIXTURES) + "/odg/saved_by_libreoffice.odg"};
    for (const std::string& document : documents) {
        SCOPED_TRACE(document);
        // The ODG fixture is unpacked with unzip, so that case is skipped on machines without it.
        if (document.ends_with(".odg") && !tool_present("unzip")) {
            continue;
        }
        renew_document(doc);
        // A text object gives the old document a selection, and a grabbed block group and page 2
        // are set on top of it. All three must be reset by a successful import.
        load_file(file("old.txt", "old text"), 0);
        ASSERT_EQ(doc.SelectedObject, 1);
        ed.GrabbedBlockGroup = 1;
        errors_.clear();
        doc.CurrentPage = 2;
        page_numbers_shown = 0;
        load_file(document, 0);
        EXPECT_TRUE(errors_.empty()) << errors_[0];
        EXPECT_GE(doc.ObjectCount, 2);
        EXPECT_EQ(doc.SelectedObject, 0);
        EXPECT_EQ(doc.CurrentPage, 1);
        EXPECT_EQ(page_numbers_shown, 1);
        if (document.ends_with(".doc")) {
            EXPECT_EQ(ed.GrabbedBlockGroup, 0);
        }
    }
    // A document that is refused leaves the old one as it was, its selection too.
    renew_document(doc);
    load_file(file("old.txt", "old text"), 0);
    // The default antiword is back, so the empty .doc is refused just as the non-zip .odg is;
    // neither refusal may touch the selection or the page.
    door_.calls.tool_path = [](ExternalTool tool) { return default_tool_path(tool); };
    doc.CurrentPage = 2;
    page_numbers_shown = 0;
    load_file(file("empty.doc", ""), 0);
    load_file(file("broken.odg", "no zip"), 0);
    EXPECT_EQ(errors_.size(), 2u);
    EXPECT_EQ(doc.ObjectCount, 1);
    EXPECT_EQ(doc.SelectedObject, 1);
    EXPECT_EQ(doc.CurrentPage, 2);
    EXPECT_EQ(page_numbers_shown, 0);
}

// One line is saved as a project whose ending is in capitals. A picture is then loaded into a
// fresh document, and loading the archive replaces that picture with the line. That gives two
// redraws in all: one for the picture and one for the project.
TEST_F(LoadFile, ProjectReplacesTheDocumentAndIsDrawn)
{
    ObjectRecord line;
    set_text(line.type_word, "line");
    set_text(line.fill_picture, "-");
    set_text(line.line_picture, "-");
    doc.ObjectTable[1] = line;
    doc.ObjectCount = 1;
    const std::string archive = (scratch_.path() / "one line.TVO").string();
    ASSERT_TRUE(save_project(archive));
    renew_document(doc);
    load_file(file("first.png", png_header(2, 2)), 0);
    ed.PendingPlacement = true;
    load_file(archive, 0);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    ASSERT_EQ(doc.ObjectCount, 1);
    EXPECT_STREQ(record(1).type_word, "line");
    EXPECT_FALSE(ed.PendingPlacement);
    EXPECT_EQ(renders_, 2);
    EXPECT_EQ(doc.CurrentPage, 1) << "a project opens on its first page";
}

// A reader that fails by throwing (a size taken from the file that cannot be allocated) refuses
// the project with the reason: the document stays, and the program goes on.
TEST_F(LoadFile, AProjectWhosePictureRunsOutOfMemoryIsRefused)
{
    // After saving, x is changed in the open document. Because the project is refused, 33 must
    // survive, which shows the saved value of 10 was never put back.
    load_file(file("photo.png", png_header(4, 2)), 0);
    ASSERT_EQ(doc.ObjectCount, 1);
    const std::string archive = (scratch_.path() / "album.tvo").string();
    ASSERT_TRUE(save_project(archive));
    doc.ObjectTable[1].x = 33.0f;
    errors_.clear();
    // Every picture read throws std::bad_alloc, as an allocation of a size taken from a file
    // could.
    door_.calls.read_picture = [](const std::string&, ObjectRecord&) -> int { throw std::bad_alloc(); };
    load_file(archive, 0);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("album.tvo"), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[0].find("There is not enough memory to read it."), std::string::npos) << errors_[0];
    ASSERT_EQ(doc.ObjectCount, 1);
    EXPECT_FLOAT_EQ(record(1).x, 33.0f) << "the document stays as it was";
}

// The page size rsvg-convert gives a drawing of its own in PDF: the drawing's size in points.
std::optional<std::pair<double, double>> converter_page_size(const std::string& svg, const fs::path& folder)
{
    // Converts the SVG to PDF with rsvg-convert, then reads pdfinfo's "Page size: W x H" line in
    // points. Any failed run or unparsed line gives nullopt. The same options capture pdfinfo's
    // output into output_text.
    const std::string pdf = (folder / "converter.pdf").string();
    ProcessOptions options;
    options.output = ProcessOutput::capture();
    if (!run_process({"rsvg-convert", "-f", "pdf", "-o", pdf, svg}, options).succeeded()) {
        return std::nullopt;
    }
    const ProcessResult info = run_process({"pdfinfo", pdf}, options);
    double width = 0.0;
    double height = 0.0;
    const std::size_t at = info.output_text.find("Page size:");
    if (!info.succeeded() || at == std::string::npos ||
        std::sscanf(info.output_text.c_str() + at, "Page size: %lf x %lf", &width, &height) != 2) {
        return std::nullopt;
    }
    return std::pair{width, height};
}

// An SVG drawing is placed at its own size, as its width and height (with their units) or its
// viewBox give it: the size rsvg-convert gives it too. Its picture has about a pixel a point.
TEST_F(LoadFile, SvgIsPlacedAtItsOwnSize)
{
    // Both tools are needed to compare against, so without either one the test is skipped rather
    // than failed.
    if (!tool_present(default_tool_path(ExternalTool::Svg2png)) || !tool_present("pdfinfo")) {
        GTEST_SKIP() << "no SVG converter or no pdfinfo";
    }
    const std::string shape = "<rect width='100%' height='100%' fill='red'/></svg>";
    const struct {
        const char* name;
        std::string svg;
        float width;  // points
        float height;
    } cases[] = {
        {"inches.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='2in' height='1.5in'>" + shape, 144.0f, 108.0f},
        {"mm.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='50mm' height='30mm' viewBox='0 0 5 3'>" + shape,
         141.732f, 85.039f},
        {"view-box.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100.5 60.3'>" + shape, 75.375f, 45.225f},
        {"pixels.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='50' height='20'>" + shape, 37.5f, 15.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        renew_document(doc);
        renders_ = 0;
        const std::string svg = file(c.name, c.svg);
        // Drop index 4 is given to show an SVG ignores it and still lands at 10,10.
        load_file(svg, 4);
        ASSERT_EQ(doc.ObjectCount, 1);
        EXPECT_TRUE(errors_.empty());
        const ObjectRecord& r = record(1);
        EXPECT_STREQ(r.type_word, "SVG");
        EXPECT_EQ(text_of(r.fill_picture), svg);
        EXPECT_NEAR(r.extent_x, c.width, 0.001f);
        EXPECT_NEAR(r.extent_y, c.height, 0.001f);
        const auto converter = converter_page_size(svg, scratch_.path());
        ASSERT_TRUE(converter);
        EXPECT_NEAR(r.extent_x, converter->first, 0.001) << "as rsvg-convert has it";
        EXPECT_NEAR(r.extent_y, converter->second, 0.001);
        // The rendered picture has about one pixel per point, so half a pixel of rounding is
        // allowed.
        EXPECT_NEAR(r.fill_pixels_w, c.width, 0.5f) << "a pixel a point";
        EXPECT_NEAR(r.fill_pixels_h, c.height, 0.5f);
        EXPECT_EQ(r.x, 10.0f) << "whatever the index";
        EXPECT_EQ(r.y, 10.0f);
        EXPECT_EQ(r.fill_kind, 4);
        EXPECT_EQ(r.line_width, 0);
        EXPECT_STREQ(r.font_name, "Georgia");
        EXPECT_EQ(doc.SelectedObject, 1);
        EXPECT_EQ(renders_, 1);
        // The converted picture in the SVG work folder must be removed once it has been read.
        EXPECT_TRUE(fs::is_empty(work_folder_path(WorkFolder::Svg))) << "the work picture is removed";
    }
}

TEST_F(LoadFile, BrokenSvgIsNeverShownAsAnOldPicture)
{
    if (!tool_present(default_tool_path(ExternalTool::Svg2png))) {
        GTEST_SKIP() << "no SVG converter";
    }
    // A picture left in the work folder by an earlier run.
    fs::create_directories(work_folder_path(WorkFolder::Svg));
    test::write_file((work_folder_path(WorkFolder::Svg) / "temp.png").string(), png_header(8, 8));
    load_file(file("broken.svg", "<svg this is not"), 0);
    EXPECT_EQ(doc.ObjectCount, 0);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("broken.svg"), std::string::npos);
    EXPECT_EQ(doc.ObjectTable[1].fill_pixels, nullptr);
    // No redraw happens when the SVG is refused, as in the missing-converter case above.
    EXPECT_EQ(renders_, 0);
}

// Stand-ins for the SVG converter that never end or write without end: the load is stopped,
// the user is told which limit stopped it, and the document gains nothing.
TEST_F(LoadFile, AnSvgConverterPastALimitIsStopped)
{
    // Short tool limits keep these cases quick; the messages below quote the time and the size of
    // those limits.
    door_.limits = test::short_tool_limits();
    const struct {
        const char* what;
        // The second script writes "y" lines without end into the output path until the size limit
        // stops it.
        const char* script;  // rsvg-convert -o OUT ... IN: the picture is its second argument
        const char* says;
    } cases[] = {
        {"never ends", "sleep 30", "did not finish within 1.5 seconds"},
        {"writes without end", "yes > \"$2\"", "would write a file larger than 64 KB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        errors_.clear();
        std::string converter = test::write_script(scratch_ / "converter", c.script);
        door_.calls.tool_path = [&](ExternalTool) { return converter; };
        load_file(file("drawing.svg", "<svg/>"), 0);
        EXPECT_EQ(doc.ObjectCount, 0);
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find("I can't load the SVG file !"), std::string::npos) << errors_[0];
        EXPECT_NE(errors_[0].find(c.says), std::string::npos) << errors_[0];
        EXPECT_TRUE(fs::is_empty(work_folder_path(WorkFolder::Svg))) << "nothing is left in the work folder";
        EXPECT_EQ(renders_, 0);
    }
}

TEST_F(LoadFile, DroppedFilesLoadInTheirOrder)
{
    const std::string text = file("notes.txt", "hello");
    const std::string picture = file("pic.png", png_header(100, 100));
    // Each dropped file gets its place in the list as its drop index. The text at 0 is not moved;
    // the picture at 1 moves half an extent, 148.75 / 2; the picture at 2 moves a whole extent
    // both ways. Every file is followed by a redraw.
    EXPECT_EQ(app_message_hook({text, picture, picture}), 0);
    ASSERT_EQ(doc.ObjectCount, 3);
    EXPECT_STREQ(record(1).type_word, "rechteck");
    EXPECT_FLOAT_EQ(record(2).x, 10.0f + 148.75f / 2.0f);
    EXPECT_FLOAT_EQ(record(3).x, 10.0f + 148.75f);
    EXPECT_FLOAT_EQ(record(3).y, 10.0f + 148.75f);
    EXPECT_EQ(renders_, 3);

    // An empty drop changes nothing and still returns 0.
    EXPECT_EQ(app_message_hook({}), 0);
    EXPECT_EQ(doc.ObjectCount, 3);

    // A dropped file of no kind is told, and the others load all the same.
    errors_.clear();
    // The unknown ending is told, naming the file, and the picture after it still loads: the count
    // goes from 3 to 4.
    EXPECT_EQ(app_message_hook({file("notes.xyz", "?"), picture}), 0);
    EXPECT_EQ(doc.ObjectCount, 4);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("notes.xyz"), std::string::npos);
}

}  // namespace
}  // namespace tivaro
