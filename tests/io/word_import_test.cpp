// The Word import end to end: the converter run from its path (a stand-in script that writes
// known PostScript, or the real antiword on documents made for these tests), the requester for
// output that holds no document, and the document left as it was then.

#include "io/word_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../platform/sys/scratch.h"
#include "../platform/sys/short_limits.h"
#include "core/document.h"
#include "core/text_field.h"
#include "io/app_services.h"
#include "platform/sys/external_tool.h"
#include "platform/sys/work_folder.h"
#include "tests/support/page_harness.h"

namespace tivaro {
namespace {

namespace fs = std::filesystem;

const std::string Fixtures = TIVARO_IO_FIXTURES;

std::string text(int index)
{
    return std::string(text_of(ObjectTable[index].text_content));
}

class WordImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_document();
        saved_services_ = app_services();
        app_services().show_error = [this](const std::string& message) { errors_.push_back(message); };
        app_services().set_busy = [this](bool busy) { busy_changes_.push_back(busy); };
    }

    void TearDown() override { app_services() = saved_services_; }

    void reset_document()
    {
        PageHeight = 842.0;
        for (ObjectRecord& record : ObjectTable) {
            clear_record(record);
        }
        // The document before the import: one rectangle.
        ObjectCount = 1;
        set_text(ObjectTable[1].type_word, "rechteck");
        ObjectTable[1].x = 10.0f;
        DocPageCount = 7;
        errors_.clear();
    }

    // A stand-in for antiword: notes its arguments and environment, then runs the script body.
    std::string stand_in(const std::string& body)
    {
        const std::string path = scratch_ / "antiword";
        test::write_file(path, "#!/bin/sh\n"
                               "printf '%s\\n' \"$@\" > '" + scratch_ / "arguments" + "'\n"
                               "printf '%s' \"$ANTIWORDHOME\" >> '" + scratch_ / "homes" + "'\n"
                               "echo >> '" + scratch_ / "homes" + "'\n" + body);
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }

    std::vector<std::string> lines_of_file(const std::string& path)
    {
        std::vector<std::string> lines;
        std::istringstream in(test::read_file(path));
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    void expect_document_unchanged()
    {
        EXPECT_EQ(ObjectCount, 1);
        EXPECT_EQ(text_of(ObjectTable[1].type_word), "rechteck");
        EXPECT_FLOAT_EQ(ObjectTable[1].x, 10.0f);
        EXPECT_EQ(DocPageCount, 7);
    }

    test::ScratchFolder scratch_;
    test::ScopedEnv cache_{"XDG_CACHE_HOME", scratch_ / "cache"};
    test::ScopedEnv home_{"HOME", scratch_.path().string()};
    AppServices saved_services_;
    std::vector<std::string> errors_;
    std::vector<bool> busy_changes_;
};

TEST_F(WordImport, RunsTheConverterAndMakesBlocksOfItsOutput)
{
    const std::string antiword = stand_in("cat '" + Fixtures + "/antiword_two_pages.ps'\n");
    // A name a shell would act on reaches the converter as it stands.
    const std::string document = scratch_ / "my letter $(touch PWNED).doc";
    test::write_file(document, "not read by the stand-in");

    import_doc(document, antiword);

    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(lines_of_file(scratch_ / "arguments"),
              (std::vector<std::string>{"-p", "a4", "-m", "8859-1.txt", "-i", "1", document}));
    EXPECT_FALSE(fs::exists(scratch_ / "PWNED"));
    EXPECT_TRUE(fs::exists(work_folder_path(WorkFolder::Doc) / "doc.ps"));
    EXPECT_EQ(busy_changes_, (std::vector<bool>{true, false}));

    ASSERT_EQ(ObjectCount, 5);
    EXPECT_EQ(DocPageCount, 3);
    const struct {
        const char* type_word;
        int page;
        const char* text;
        const char* font;
        int bold;
        int underline;
    } expected[] = {
        {"1+kasten", 1, "Dear reader,", "Arial", 1, 0},
        {"1kasten", 1, "Gr\xFC\xDF" "e aus K\xF6ln (am Rhein).A red note", "Arial", 0, 0},
        {"1kasten", 1, " ", "Arial", 0, 1},
        {"2+kasten", 2, "Second page.", "Times New Roman", 0, 0},
        {"2kasten", 2, "The end.", "Times New Roman", 0, 0},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const ObjectRecord& block = ObjectTable[i + 1];
        EXPECT_EQ(text_of(block.type_word), expected[i].type_word);
        EXPECT_EQ(block.page, expected[i].page);
        EXPECT_EQ(text(i + 1), expected[i].text);
        EXPECT_EQ(text_of(block.font_name), expected[i].font);
        EXPECT_EQ(block.font_weight, expected[i].bold);
        EXPECT_EQ(block.underline, expected[i].underline);
    }
    EXPECT_EQ(ObjectTable[3].text_rgb, (Rgb{0xFF000000u, 0u, 0u}));
    EXPECT_FLOAT_EQ(ObjectTable[2].extent_y, 70.0f);
}

TEST_F(WordImport, OutputOfTenLinesOrFewerIsRefused)
{
    struct Case {
        int lines;
        bool imported;
    };
    for (const Case c : {Case{10, false}, Case{11, true}}) {
        SCOPED_TRACE(c.lines);
        reset_document();
        // Header lines, then a page with one string; the last line is "%%EOF".
        std::string body = "echo '%!PS-Adobe-2.0'\n";
        for (int i = 0; i < c.lines - 6; ++i) {
            body += "echo '%%Comment'\n";
        }
        body += "echo '%%Page: 1 1'\necho '72 770 moveto'\necho '(Text) show'\necho 'showpage'\necho '%%EOF'\n";
        import_doc(scratch_ / "x.doc", stand_in(body));
        if (c.imported) {
            EXPECT_TRUE(errors_.empty());
            EXPECT_EQ(ObjectCount, 1);
            EXPECT_EQ(text(1), "Text");
        } else {
            EXPECT_EQ(errors_, (std::vector<std::string>{"Error !\nThis file going failed!"}));
            expect_document_unchanged();
        }
    }
}

TEST_F(WordImport, AnEarlierOutputNeverPassesForThisDocument)
{
    const std::string good = stand_in("cat '" + Fixtures + "/antiword_two_pages.ps'\n");
    import_doc(scratch_ / "first.doc", good);
    ASSERT_EQ(ObjectCount, 5);
    reset_document();

    // This converter writes nothing, and keeps its standard output closed.
    import_doc(scratch_ / "second.doc", stand_in("exec >&-\nexit 1\n"));
    EXPECT_EQ(errors_, (std::vector<std::string>{"Error !\nThis file going failed!"}));
    expect_document_unchanged();
}

TEST_F(WordImport, AConverterThatCannotRunIsReported)
{
    import_doc(scratch_ / "x.doc", scratch_ / "no-such-antiword");
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("cannot be run"), std::string::npos) << errors_[0];
    expect_document_unchanged();
}

// Stand-ins for antiword that never end or write without end: each run is stopped by its
// limit, the user is told which, and the document and the work folder keep nothing of it.
TEST_F(WordImport, AConverterPastALimitIsStoppedAndTheDocumentStays)
{
    const test::ShortToolLimits limits;
    const struct {
        const char* body;
        const char* says;
    } cases[] = {
        {"sleep 30\n", "did not finish within 1.5 seconds"},
        {"yes '%%Page: 1 1'\n", "would write a file larger than 64 KB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        reset_document();
        import_doc(scratch_ / "x.doc", stand_in(c.body));
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find(c.says), std::string::npos) << errors_[0];
        expect_document_unchanged();
        EXPECT_TRUE(fs::is_empty(work_folder_path(WorkFolder::Doc)));
    }
}

// A stand-in with the fault of Debian 12's antiword: it writes no document unless its font-name
// table maps a font to Courier. Mapping "Times New Roman" (a font the text uses) brings Courier
// into the text; mapping "Liberation Serif" (a style's font) does not.
std::string table_font_stand_in(bool clean_run_possible)
{
    std::string body =
        "table=\"$ANTIWORDHOME/fontnames\"\n"
        "page() { echo '%!PS-Adobe-2.0'; for i in 1 2 3 4 5 6 7 8 9 10; do echo '%%Comment'; done;\n"
        "  echo '%%Page: 1 1'; echo \"$1\"; echo '72 770 moveto'; echo \"($2) show\"; echo showpage; echo '%%EOF'; }\n"
        "if [ -f \"$table\" ] && grep -q '^Times New Roman,.0,.0,.Courier' \"$table\"; then\n"
        "  page '12.0 /Courier /Courier-ISO-8859-x ChgFnt' 'courier run'; exit 0; fi\n";
    if (clean_run_possible) {
        body += "if [ -f \"$table\" ] && grep -q '^Liberation Serif,.0,.0,.Courier' \"$table\" &&\n"
                "   grep -q '^Arial,' \"$table\"; then\n"
                "  page '12.0 /Helvetica /Helvetica-ISO-8859-x ChgFnt' 'clean run'; exit 0; fi\n";
    }
    body += "echo '%!PS-Adobe-2.0'; echo '%%EOF'; echo 'More font entries than expected' >&2; exit 1\n";
    return body;
}

TEST_F(WordImport, RetriesWithTheDocumentsFontsMappedToCourier)
{
    // word_fonts.doc names Times New Roman, Symbol, Arial and Liberation Serif among its fonts.
    import_doc(Fixtures + "/word_fonts.doc", stand_in(table_font_stand_in(true)));
    EXPECT_TRUE(errors_.empty());
    ASSERT_EQ(ObjectCount, 1);
    EXPECT_EQ(text(1), "clean run");
    EXPECT_EQ(text_of(ObjectTable[1].font_name), "Arial");
    // The first run used the user's own configuration; the retries a private one in the work
    // folder, built on antiword's own table.
    const std::vector<std::string> homes = lines_of_file(scratch_ / "homes");
    ASSERT_GE(homes.size(), 2u);
    EXPECT_EQ(homes[0], "");
    EXPECT_EQ(homes[1], (work_folder_path(WorkFolder::Doc) / "antiword").string());
}

TEST_F(WordImport, TakesACourierRunWhenNoOtherWritesTheDocument)
{
    import_doc(Fixtures + "/word_fonts.doc", stand_in(table_font_stand_in(false)));
    EXPECT_TRUE(errors_.empty());
    ASSERT_EQ(ObjectCount, 1);
    EXPECT_EQ(text(1), "courier run");
}

class RealAntiword : public WordImport {
protected:
    void SetUp() override
    {
        WordImport::SetUp();
        if (!tool_present("antiword")) {
            GTEST_SKIP() << "antiword is not installed";
        }
    }
};

TEST_F(RealAntiword, ImportsAMultiPageDocument)
{
    import_doc(Fixtures + "/word_fonts.doc", "antiword");
    ASSERT_TRUE(errors_.empty()) << errors_[0];
    ASSERT_GT(ObjectCount, 100);
    EXPECT_EQ(DocPageCount, 4);  // three pages
    EXPECT_EQ(text_of(ObjectTable[1].type_word), "1+kasten");
    EXPECT_EQ(text(1), "Hello bold and red italic and underlined words.");
    EXPECT_EQ(text_of(ObjectTable[1].font_name), "Arial");
    EXPECT_EQ(ObjectTable[1].font_size, 12);

    bool umlauts = false;
    bool quotes = false;
    bool underlined = false;
    bool red_italic = false;
    int last_page = 0;
    for (int i = 1; i <= ObjectCount; ++i) {
        const ObjectRecord& block = ObjectTable[i];
        const std::string t = text(i);
        umlauts |= t == "Gr\xFC\xDF" "e aus K\xF6ln: \xC4pfel, \xD6l, \xDC" "bermut (in Klammern) \\ R\xFC" "ckstrich.";
        quotes |= t == "\"Deutsch\" and \"English\" quotes - with a dash.";
        underlined |= block.underline == 1;
        red_italic |= block.font_slant == 1 && block.text_rgb[0] == 0xFF000000u && block.text_rgb[1] == 0u;
        EXPECT_NE(text_of(block.font_name), "Courier New") << i;
        EXPECT_GE(block.page, last_page);
        last_page = block.page;
        EXPECT_GE(block.y, 0.0f);
        EXPECT_LE(block.y, 842.0f);
    }
    EXPECT_TRUE(umlauts);
    EXPECT_TRUE(quotes);
    EXPECT_TRUE(underlined);
    EXPECT_TRUE(red_italic);
    EXPECT_EQ(last_page, 3);
    EXPECT_EQ(text(ObjectCount), "The last line.");
}

TEST_F(RealAntiword, TheTextStandsOnItsPages)
{
    test::reset_document();
    HideRuler = 1;  // every mark on the page is the document's own
    import_doc(Fixtures + "/word_fonts.doc", "antiword");
    ASSERT_TRUE(errors_.empty()) << errors_[0];

    // Page 1: the first line's block lies at (72, 87); its text starts 5 points in, on a baseline
    // one font size (12) below the block's top. Nothing stands above the first line.
    test::render(1);
    test::save_page_png("word_import_page1");
    const test::InkBox first_line = test::ink_box(60, 85, 500, 104);
    ASSERT_FALSE(first_line.empty());
    EXPECT_NEAR(first_line.left, 77, 2);
    EXPECT_GE(first_line.width(), 200);
    EXPECT_TRUE(test::ink_box(0, 0, 595, 84).empty());
    // The line's first letter shows whole: the blocks that continue the line lie over its start
    // and must not paint it over.
    EXPECT_GE(test::ink_box(74, 85, 80, 104).height(), 8);
    // Text all the way down the page.
    EXPECT_FALSE(test::ink_box(60, 700, 500, 842).empty());

    // The last page holds the document's end, and there is no fourth.
    test::render(3);
    test::save_page_png("word_import_page3");
    EXPECT_FALSE(test::ink_box(60, 85, 500, 104).empty());
    test::render(4);
    EXPECT_TRUE(test::ink_box(0, 0, 595, 842).empty());
}

TEST_F(RealAntiword, ImportsADocumentThatUsesCourier)
{
    import_doc(Fixtures + "/word_courier.doc", "antiword");
    ASSERT_TRUE(errors_.empty()) << errors_[0];
    bool courier = false;
    for (int i = 1; i <= ObjectCount; ++i) {
        courier |= text_of(ObjectTable[i].font_name) == "Courier New" && text(i) == "Courier New text in ten points.";
    }
    EXPECT_TRUE(courier);
    EXPECT_GE(DocPageCount, 3);
}

TEST_F(RealAntiword, ABrokenDocumentShowsTheRequesterAndChangesNothing)
{
    for (const char* name : {"/broken.doc", "/make_word_fixtures.py"}) {
        SCOPED_TRACE(name);
        reset_document();
        import_doc(Fixtures + name, "antiword");
        EXPECT_EQ(errors_, (std::vector<std::string>{"Error !\nThis file going failed!"}));
        expect_document_unchanged();
    }
}

}  // namespace
}  // namespace tivaro
