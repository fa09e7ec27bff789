// The Word import end to end: the converter run from its path (a stand-in script that writes
// known PostScript, or the real antiword on documents made for these tests), the requester for
// output that holds no document, and the document left as it was then.

#include "io/word_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "../platform/sys/scratch.h"
#include "../platform/sys/short_limits.h"
#include "app/commands/open_file.h"
#include "core/charset.h"
#include "core/document.h"
#include "core/text_field.h"
#include "core/text_lines.h"
#include "io/line_wrap.h"
#include "io/word_faces.h"
#include "io/word_lists.h"
#include "platform/sys/external_tool.h"
#include "platform/sys/work_folder.h"
#include "tests/io/hostile_word_file.h"
#include "tests/io/io_fixtures.h"
#include "tests/support/door_spies.h"
#include "tests/support/page_harness.h"

namespace tivaro {
namespace {

namespace fs = std::filesystem;

using test::IoFixtures;

// The start of the line of typographic quotes of word_quotes.doc as the import holds it, in
// Windows-1252.
const std::string CurlyQuotesLine = "Curly double \x93quotes\x94";

// The document and editing state the files are read into and the page they are drawn on are the
// test's own.
class WordImport : public ::testing::Test, public test::PageHarness {
protected:
    void SetUp() override
    {
        reset_document();
        door_.calls.show_error = [this](const std::string& message) { errors_.push_back(message); };
        door_.calls.set_busy = [this](bool busy) { busy_changes_.push_back(busy); };
    }

    // Opens the Word document with the converter at antiword, as the program does.
    void import_doc(const std::string& file, const std::string& antiword)
    {
        ToolSession session(door_.tool_waiter(), door_.tool_limits());
        ReadRequest request = read_request(doc, door_, &session);
        request.tools[ExternalTool::Antiword] = antiword;
        open_word_document(doc, ed, door_, file, request);
    }

    void reset_document()
    {
        doc.PageHeight = 842.0;
        for (ObjectRecord& record : doc.ObjectTable) {
            clear_record(record);
        }
        // The document before the import: one rectangle.
        doc.ObjectCount = 1;
        set_text(doc.ObjectTable[1].type_word, "rechteck");
        doc.ObjectTable[1].x = 10.0f;
        doc.DocPageCount = 7;
        errors_.clear();
    }

    // A stand-in for antiword: notes its arguments and environment, then runs the script body.
    std::string stand_in(const std::string& body)
    {
        std::string path = scratch_ / "antiword";
        test::write_file(path, "#!/bin/sh\n"
                               "printf '%s\\n' \"$@\" > '" +
                                   scratch_ / "arguments" +
                                   "'\n"
                                   "printf '%s' \"$ANTIWORDHOME\" >> '" +
                                   scratch_ / "homes" +
                                   "'\n"
                                   "echo >> '" +
                                   scratch_ / "homes" + "'\n" + body);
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
        EXPECT_EQ(doc.ObjectCount, 1);
        EXPECT_EQ(text_of(doc.ObjectTable[1].type_word), "rechteck");
        EXPECT_FLOAT_EQ(doc.ObjectTable[1].x, 10.0f);
        EXPECT_EQ(doc.DocPageCount, 7);
    }

    test::ScratchFolder scratch_;
    test::ScopedEnv cache_{"XDG_CACHE_HOME", scratch_ / "cache"};
    test::ScopedEnv home_{"HOME", scratch_.path().string()};
    test::DoorSpies door_;
    std::vector<std::string> errors_;
    std::vector<bool> busy_changes_;

    // The text of a record of the document.
    std::string text(int index) { return std::string(text_of(doc.ObjectTable[index].text_content)); }
};

TEST_F(WordImport, RunsTheConverterAndMakesBlocksOfItsOutput)
{
    const std::string antiword = stand_in("cat '" + IoFixtures + "/antiword_two_pages.ps'\n");
    // A name a shell would act on reaches the converter as it stands.
    const std::string document = scratch_ / "my letter $(touch PWNED).doc";
    test::write_file(document, "not read by the stand-in");

    import_doc(document, antiword);

    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(lines_of_file(scratch_ / "arguments"),
              (std::vector<std::string>{"-p", "a4", "-m", "document-characters.txt", "-i", "1", document}));
    EXPECT_FALSE(fs::exists(scratch_ / "PWNED"));
    EXPECT_TRUE(fs::exists(work_folder_path(WorkFolder::Doc) / "doc.ps"));
    EXPECT_EQ(busy_changes_, (std::vector<bool>{true, false}));

    ASSERT_EQ(doc.ObjectCount, 5);
    EXPECT_EQ(doc.DocPageCount, 3);
    // A string that continues a line keeps its own text, face and underline.
    const struct {
        const char* type_word;
        int page;
        const char* text;
        const char* font;
        int bold;
        int underline;
    } expected[] = {
        {"1+kasten", 1, "Dear reader,", "Arial", 1, 0},
        {"1kasten", 1,
         "Gr\xFC\xDF"
         "e aus K\xF6ln (am Rhein).",
         "Arial", 0, 0},
        {"1kasten", 1, "A red note", "Arial", 0, 1},
        {"2+kasten", 2, "Second page.", "Times New Roman", 0, 0},
        {"2kasten", 2, "The end.", "Times New Roman", 0, 0},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const ObjectRecord& block = doc.ObjectTable[i + 1];
        EXPECT_EQ(text_of(block.type_word), expected[i].type_word);
        EXPECT_EQ(block.page, expected[i].page);
        EXPECT_EQ(text(i + 1), expected[i].text);
        EXPECT_EQ(text_of(block.font_name), expected[i].font);
        EXPECT_EQ(block.font_weight, expected[i].bold);
        EXPECT_EQ(block.underline, expected[i].underline);
    }
    EXPECT_EQ(doc.ObjectTable[3].text_rgb, (Rgb{0xFF000000u, 0u, 0u}));
    EXPECT_FLOAT_EQ(doc.ObjectTable[2].extent_y, 70.0f);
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
        import_doc(IoFixtures + "/word_fonts.doc", stand_in(body));
        if (c.imported) {
            EXPECT_TRUE(errors_.empty());
            EXPECT_EQ(doc.ObjectCount, 1);
            EXPECT_EQ(text(1), "Text");
        } else {
            EXPECT_EQ(errors_, (std::vector<std::string>{"Error !\nThis file going failed!\n"
                                                         "The converter wrote no document."}));
            expect_document_unchanged();
        }
    }
}

TEST_F(WordImport, AnEarlierOutputNeverPassesForThisDocument)
{
    const std::string good = stand_in("cat '" + IoFixtures + "/antiword_two_pages.ps'\n");
    import_doc(scratch_ / "first.doc", good);
    ASSERT_EQ(doc.ObjectCount, 5);
    reset_document();

    // This converter writes nothing, keeps its standard output closed and says why on its
    // standard error; its first line with text reaches the requester.
    import_doc(IoFixtures + "/word_fonts.doc",
               stand_in("exec >&-\necho >&2\necho 'I can'\\''t find the text of this document' >&2\n"
                        "echo 'a second line' >&2\nexit 1\n"));
    EXPECT_EQ(errors_, (std::vector<std::string>{"Error !\nThis file going failed!\n"
                                                 "antiword: I can't find the text of this document"}));
    expect_document_unchanged();
    // Each import runs the converter twice (its text, then its PostScript): only the font fault of
    // Debian's build is worth another run.
    EXPECT_EQ(lines_of_file(scratch_ / "homes").size(), 3u);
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
    door_.limits = test::short_tool_limits();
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
// table maps "Liberation Serif" (the one face the stand-in's document uses) to Courier.
std::string table_font_stand_in()
{
    return "table=\"$ANTIWORDHOME/fontnames\"\n"
           "if [ -f \"$table\" ] && grep -q '^Liberation Serif,.0,.0,.Courier,' \"$table\" && grep -q '^Arial,' "
           "\"$table\"; then\n"
           "  echo '%!PS-Adobe-2.0'; for i in 1 2 3 4 5 6 7 8 9 10; do echo '%%Comment'; done\n"
           "  echo '%%Page: 1 1'; echo '12.0 /Helvetica /Helvetica-ISO-8859-x ChgFnt'; echo '72 770 moveto'\n"
           "  echo '(clean run) show'; echo showpage; echo '%%EOF'; exit 0\n"
           "fi\n"
           "echo '%!PS-Adobe-2.0'; echo '%%EOF'; echo 'More font entries than expected' >&2; exit 1\n";
}

TEST_F(WordImport, RetriesWithAFaceOfTheDocumentsFontsMappedToCourier)
{
    // word_fonts.doc names Times New Roman, Symbol, Arial and Liberation Serif among its fonts.
    import_doc(IoFixtures + "/word_fonts.doc", stand_in(table_font_stand_in()));
    EXPECT_TRUE(errors_.empty()) << errors_[0];
    ASSERT_EQ(doc.ObjectCount, 1);
    EXPECT_EQ(text(1), "clean run");
    EXPECT_EQ(text_of(doc.ObjectTable[1].font_name), "Arial");
    // The first run used the user's own configuration; the retries a private one in the work
    // folder, built on antiword's own table.
    const std::vector<std::string> homes = lines_of_file(scratch_ / "homes");
    ASSERT_GE(homes.size(), 2u);
    EXPECT_EQ(homes[0], "");
    EXPECT_EQ(homes[1], (work_folder_path(WorkFolder::Doc) / "antiword").string());
}

TEST_F(WordImport, ARetryPastALimitEndsTheRetries)
{
    // The first run gives up on the fonts; the first retry never ends.
    door_.limits = test::short_tool_limits();
    import_doc(IoFixtures + "/word_fonts.doc", stand_in("if [ -n \"$ANTIWORDHOME\" ]; then sleep 30; fi\n"
                                                        "echo 'More font entries than expected' >&2; exit 1\n"));
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("did not finish within"), std::string::npos) << errors_[0];
    EXPECT_EQ(lines_of_file(scratch_ / "homes").size(), 2u) << "no run after the stopped one";
    expect_document_unchanged();
    EXPECT_FALSE(fs::exists(work_folder_path(WorkFolder::Doc) / "doc.ps"));
}

TEST_F(WordImport, NoRunThatMarksFacesPassesForTheDocument)
{
    // This converter writes a document whenever a run marks faces in other fonts, and only then:
    // every run that writes is a survey, and none of them may pass for the import.
    const std::string antiword = stand_in(
        "if [ -f \"$ANTIWORDHOME/fontnames\" ] && grep -q '^Times New Roman,.*Palatino' \"$ANTIWORDHOME/fontnames\"; "
        "then\n"
        "  echo '%!PS-Adobe-2.0'; for i in 1 2 3 4 5 6 7 8 9 10; do echo '%%Comment'; done\n"
        "  echo '%%Page: 1 1'; echo '72 770 moveto'; echo '(survey) show'; echo showpage; echo '%%EOF'; exit 0\n"
        "fi\n"
        "echo 'More font entries than expected' >&2; exit 1\n");
    import_doc(IoFixtures + "/word_fonts.doc", antiword);
    EXPECT_EQ(errors_, (std::vector<std::string>{"Error !\nThis file going failed!\n"
                                                 "antiword: More font entries than expected"}));
    expect_document_unchanged();
}

// A converter that sets the whole document in Courier, as antiword does for a document whose
// fonts it does not read: the text takes the body face the document's font table names, bold
// and slanted as it was, unless the document has a font that antiword sets in Courier itself.
TEST_F(WordImport, ADocumentWhollyInCourierTakesItsBodyFace)
{
    const std::string antiword =
        stand_in("echo '%!PS-Adobe-2.0'; echo '%%DocumentFonts: Courier'; echo '%%+ Courier-Bold'\n"
                 "for i in 1 2 3 4 5 6 7 8; do echo '%%Comment'; done\n"
                 "echo '%%Page: 1 1'; echo '12.0 /Courier /Courier-ISO-8859-x ChgFnt'; echo '72 770 moveto'\n"
                 "echo '(Body text) show'; echo '12.0 /Courier-Bold /Courier-Bold-ISO-8859-x ChgFnt'\n"
                 "echo '72 750 moveto'; echo '(Bold text) show'; echo showpage; echo '%%EOF'\n");
    const struct {
        const char* file;
        const char* family;
    } cases[] = {
        // Times New Roman and Arial; the standard style's font is Times New Roman.
        {"word6.doc", "Times New Roman"},
        // Names Courier New, which antiword sets in Courier: the Courier may be the document's.
        {"word_courier.doc", "Courier New"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        reset_document();
        import_doc(IoFixtures + "/" + c.file, antiword);
        ASSERT_TRUE(errors_.empty()) << errors_[0];
        ASSERT_EQ(doc.ObjectCount, 2);
        EXPECT_EQ(text_of(doc.ObjectTable[1].font_name), c.family);
        EXPECT_EQ(doc.ObjectTable[1].font_weight, 0);
        EXPECT_EQ(text_of(doc.ObjectTable[2].font_name), c.family);
        EXPECT_EQ(doc.ObjectTable[2].font_weight, 1);
    }
}

// The lines of a document set wholly in Courier are set anew in its body face where antiword's
// text output shows them run on; when that output cannot be had, the lines stay as the
// PostScript breaks them and the document is still read.
TEST_F(WordImport, CourierLinesAreSetAnewWhereTheTextOutputRunsThemOn)
{
    const std::string postscript =
        "echo '%!PS-Adobe-2.0'; echo '%%BoundingBox: 0 0 595 842'; echo '%%DocumentFonts: Courier'\n"
        "for i in 1 2 3 4 5 6 7 8; do echo '%%Comment'; done\n"
        "echo '%%Page: 1 1'; echo '12.0 /Courier /Courier-ISO-8859-x ChgFnt'\n"
        "echo '72.00 770.00 moveto'; echo '(One paragraph that antiword broke with the widths of) show'\n"
        "echo '72.00 755.12 moveto'; echo '(Courier.) show'; echo showpage; echo '%%EOF'\n";
    const struct {
        const char* text_run;
        std::vector<std::string> lines;
    } cases[] = {
        {"echo 'One paragraph that antiword broke with the widths of Courier.'; exit 0",
         {"One paragraph that antiword broke with the widths of Courier."}},
        {"echo 'Cannot read the document' >&2; exit 1",
         {"One paragraph that antiword broke with the widths of", "Courier."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text_run);
        reset_document();
        import_doc(IoFixtures + "/word6.doc",
                   stand_in(std::string("case \" $* \" in *' -w '*) ") + c.text_run + ";; esac\n" + postscript));
        ASSERT_TRUE(errors_.empty()) << errors_[0];
        ASSERT_EQ(doc.ObjectCount, static_cast<int>(c.lines.size()));
        for (std::size_t k = 0; k < c.lines.size(); ++k) {
            EXPECT_EQ(text(static_cast<int>(k) + 1), c.lines[k]);
            EXPECT_EQ(text_of(doc.ObjectTable[k + 1].font_name), "Times New Roman");
        }
    }
}

// Lines that follow each other on a page of a fixture's document.
struct FixtureLines {
    const char* file;
    std::vector<std::string> lines;
};

// A line of text as the page shows it: the blocks of one page on one baseline, left to right
// (each run of the line is a block of its own).
struct SeenLine {
    int page = 0;
    float y = 0.0f;
    std::string text;
    std::vector<const ObjectRecord*> blocks;
};

std::vector<SeenLine> seen_lines(const Document& doc)
{
    std::vector<const ObjectRecord*> blocks;
    for (int i = 1; i <= doc.ObjectCount; ++i) {
        blocks.push_back(&doc.ObjectTable[i]);
    }
    std::stable_sort(blocks.begin(), blocks.end(), [](const ObjectRecord* a, const ObjectRecord* b) {
        return std::tie(a->page, a->y, a->x) < std::tie(b->page, b->y, b->x);
    });
    std::vector<SeenLine> lines;
    for (const ObjectRecord* block : blocks) {
        if (lines.empty() || lines.back().page != block->page || std::abs(lines.back().y - block->y) > 0.5f) {
            lines.push_back({block->page, block->y, {}, {}});
        }
        lines.back().text += text_of(block->text_content);
        lines.back().blocks.push_back(block);
    }
    return lines;
}

// The document's lines shown on its pages hold these lines, one after the other.
void expect_lines(const Document& doc, const std::vector<std::string>& lines)
{
    ASSERT_FALSE(lines.empty());
    const std::vector<SeenLine> seen = seen_lines(doc);
    const auto first =
        std::find_if(seen.begin(), seen.end(), [&](const SeenLine& line) { return line.text == lines[0]; });
    ASSERT_NE(first, seen.end()) << "no line reads " << lines[0];
    for (std::size_t k = 1; k < lines.size(); ++k) {
        ASSERT_LT(static_cast<std::size_t>(first - seen.begin()) + k, seen.size());
        EXPECT_EQ(first[static_cast<std::ptrdiff_t>(k)].text, lines[k]);
    }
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

    // antiword behind a script that counts its runs: those that write PostScript, which find the
    // face to map to Courier, and those that write the unbroken text (see word_rewrap.h).
    std::string counted_antiword()
    {
        std::string path = scratch_ / "counted-antiword";
        test::write_file(path, "#!/bin/sh\ncase \" $* \" in *' -p '*) echo run >> '" + scratch_ / "runs" +
                                   "';; *) echo run >> '" + scratch_ / "text-runs" +
                                   "';; esac\nexec antiword \"$@\"\n");
        fs::permissions(path, fs::perms::owner_all);
        fs::remove(scratch_ / "runs");
        fs::remove(scratch_ / "text-runs");
        return path;
    }

    int runs() { return static_cast<int>(lines_of_file(scratch_ / "runs").size()); }
    int text_runs() { return static_cast<int>(lines_of_file(scratch_ / "text-runs").size()); }

    // Imports a fixture through the counted antiword into a fresh page (no ruler, so that every
    // mark on it is the document's own), noting the runs in the test's report.
    void import_fixture(const std::string& name)
    {
        PageHarness::reset_document();
        ed.HideRuler = true;
        import_doc(IoFixtures + "/" + name, counted_antiword());
        RecordProperty("antiword_runs", runs());
        RecordProperty("antiword_text_runs", text_runs());
    }

    // The lines shown whose text begins with the given text.
    std::vector<SeenLine> lines_starting(const std::string& start)
    {
        std::vector<SeenLine> found = seen_lines(doc);
        std::erase_if(found, [&](const SeenLine& line) { return !line.text.starts_with(start); });
        return found;
    }

    // The blocks whose text begins with the given text.
    std::vector<const ObjectRecord*> blocks_starting(const std::string& start)
    {
        std::vector<const ObjectRecord*> found;
        for (int i = 1; i <= doc.ObjectCount; ++i) {
            if (text(i).starts_with(start)) {
                found.push_back(&doc.ObjectTable[i]);
            }
        }
        return found;
    }

    void expect_no_courier()
    {
        for (int i = 1; i <= doc.ObjectCount; ++i) {
            EXPECT_NE(text_of(doc.ObjectTable[i].font_name), "Courier New") << i << ": " << text(i);
        }
    }

    // Imports each fixture, finds its lines in consecutive blocks and nothing in Courier; the
    // last stays imported.
    void expect_fixture_lines(const std::vector<FixtureLines>& cases);
};

TEST_F(RealAntiword, ImportsAMultiPageDocument)
{
    import_fixture("word_fonts.doc");
    ASSERT_TRUE(errors_.empty()) << errors_[0];
    EXPECT_LE(runs(), 5);
    ASSERT_GT(doc.ObjectCount, 100);
    EXPECT_EQ(doc.DocPageCount, 4);  // three pages
    EXPECT_EQ(text_of(doc.ObjectTable[1].type_word), "1+kasten");
    const std::vector<SeenLine> lines = seen_lines(doc);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].text, "Hello bold and red italic and underlined words.");
    // Each run of the line is a block in its own look, standing where the run before it ends.
    const struct {
        const char* text;
        int bold;
        int italic;
        int underline;
        bool red;
    } runs_of_line[] = {
        {"Hello ", 0, 0, 0, false},    {"bold", 1, 0, 0, false},  {" and ", 0, 0, 0, false},
        {"red italic", 0, 1, 0, true}, {" and ", 0, 0, 0, false}, {"underlined", 0, 0, 1, false},
        {" words.", 0, 0, 0, false},
    };
    ASSERT_EQ(lines[0].blocks.size(), std::size(runs_of_line));
    for (std::size_t k = 0; k < std::size(runs_of_line); ++k) {
        SCOPED_TRACE(runs_of_line[k].text);
        const ObjectRecord& run = *lines[0].blocks[k];
        EXPECT_EQ(text_of(run.text_content), runs_of_line[k].text);
        EXPECT_EQ(text_of(run.font_name), "Arial");
        EXPECT_EQ(run.font_size, 12);
        EXPECT_EQ(run.font_weight, runs_of_line[k].bold);
        EXPECT_EQ(run.font_slant, runs_of_line[k].italic);
        EXPECT_EQ(run.underline, runs_of_line[k].underline);
        EXPECT_EQ(run.text_rgb[0] == 0xFF000000u && run.text_rgb[1] == 0u, runs_of_line[k].red);
        if (k > 0) {
            const ObjectRecord& before = *lines[0].blocks[k - 1];
            LineMeasure measure(before, LineMeasure::Metrics::Unhinted);
            EXPECT_NEAR(run.x, before.x + measure.width(text_of(before.text_content)), 0.01);
        }
    }

    bool umlauts = false;
    bool quotes = false;
    for (const SeenLine& line : lines) {
        umlauts |= line.text == "Gr\xFC\xDF"
                                "e aus K\xF6ln: \xC4pfel, \xD6l, \xDC"
                                "bermut (in Klammern) \\ R\xFC"
                                "ckstrich.";
        quotes |= line.text == "\x84"
                               "Deutsch\x93 and \x93"
                               "English\x94 quotes \x96 with a dash.";
    }
    int last_page = 0;
    for (int i = 1; i <= doc.ObjectCount; ++i) {
        const ObjectRecord& block = doc.ObjectTable[i];
        EXPECT_NE(text_of(block.font_name), "Courier New") << i;
        EXPECT_GE(block.page, last_page);
        last_page = block.page;
        EXPECT_GE(block.y, 0.0f);
        EXPECT_LE(block.y, 842.0f);
    }
    EXPECT_TRUE(umlauts);
    EXPECT_TRUE(quotes);
    EXPECT_EQ(last_page, 3);
    EXPECT_EQ(lines.back().text, "The last line.");
}

TEST_F(RealAntiword, TheTextStandsOnItsPages)
{
    PageHarness::reset_document();
    ed.HideRuler = true;  // every mark on the page is the document's own
    import_doc(IoFixtures + "/word_fonts.doc", "antiword");
    ASSERT_TRUE(errors_.empty()) << errors_[0];

    // Page 1: the first line's block lies at (72, 87); its text starts 5 points in, on a baseline
    // one font size (12) below the block's top. Nothing stands above the first line.
    render(1);
    save_page_png("word_import_page1");
    const test::InkBox first_line = ink_box(60, 85, 500, 104);
    ASSERT_FALSE(first_line.empty());
    EXPECT_NEAR(first_line.left, 77, 2);
    EXPECT_GE(first_line.width(), 200);
    EXPECT_TRUE(ink_box(0, 0, 595, 84).empty());
    // The line's first letter shows whole: the blocks that continue the line lie over its start
    // and must not paint it over.
    EXPECT_GE(ink_box(74, 85, 80, 104).height(), 8);
    // Text all the way down the page.
    EXPECT_FALSE(ink_box(60, 700, 500, 842).empty());

    // The last page holds the document's end, and there is no fourth.
    render(3);
    save_page_png("word_import_page3");
    EXPECT_FALSE(ink_box(60, 85, 500, 104).empty());
    render(4);
    EXPECT_TRUE(ink_box(0, 0, 595, 842).empty());
}

TEST_F(RealAntiword, ImportsADocumentThatUsesCourier)
{
    import_doc(IoFixtures + "/word_courier.doc", "antiword");
    ASSERT_TRUE(errors_.empty()) << errors_[0];
    bool courier = false;
    for (int i = 1; i <= doc.ObjectCount; ++i) {
        courier |=
            text_of(doc.ObjectTable[i].font_name) == "Courier New" && text(i) == "Courier New text in ten points.";
    }
    EXPECT_TRUE(courier);
    EXPECT_GE(doc.DocPageCount, 3);
}

TEST_F(RealAntiword, HeadingsAndBodyKeepTheirOwnFonts)
{
    // A letter with its body in Times New Roman, headings in bold Arial and two words in italic:
    // no face of it is unused, and the one that goes to Courier is a style's, with no text.
    import_fixture("word_headings.doc");
    ASSERT_TRUE(errors_.empty()) << errors_[0];
    EXPECT_LE(runs(), 5);
    expect_no_courier();

    const struct {
        const char* start;
        const char* font;
        int bold;
        int size;
    } lines[] = {
        {"Invitation to the summer meeting", "Arial", 1, 16},
        {"Dear members", "Times New Roman", 0, 12},
        {"Please bring", "Times New Roman", 0, 12},
        {"How to get there", "Arial", 1, 16},
        {"Take the train", "Times New Roman", 0, 12},
        {"With kind regards, the committee", "Times New Roman", 0, 12},
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(line.start);
        const auto found = lines_starting(line.start);
        ASSERT_EQ(found.size(), 1u);
        const ObjectRecord& first = *found[0].blocks[0];
        EXPECT_EQ(text_of(first.font_name), line.font);
        EXPECT_EQ(first.font_weight, line.bold);
        EXPECT_EQ(first.font_slant, 0);
        EXPECT_EQ(first.font_size, line.size);
    }
    // The italic words end the last line in a run of their own.
    const auto closing = lines_starting("With kind regards");
    ASSERT_EQ(closing.size(), 1u);
    ASSERT_EQ(closing[0].blocks.size(), 2u);
    EXPECT_EQ(closing[0].blocks[0]->font_slant, 0);
    EXPECT_EQ(text_of(closing[0].blocks[1]->text_content), "the committee");
    EXPECT_EQ(closing[0].blocks[1]->font_slant, 1);
    EXPECT_EQ(text_of(closing[0].blocks[1]->font_name), "Times New Roman");

    // The heading stands at the top of the page, the body below it.
    render(1);
    save_page_png("word_import_headings");
    EXPECT_FALSE(ink_box(60, 80, 500, 110).empty());
    EXPECT_TRUE(ink_box(0, 0, 595, 75).empty());
}

TEST_F(RealAntiword, ALetterKeepsItsBodyOutOfCourier)
{
    // Every face that antiword sees used in this letter sets text: the body (Times New Roman),
    // the headings (bold Arial) and two words in italic. The italic words, the fewest characters,
    // are the face set in Courier for Debian's antiword, and are read back in their own face:
    // nothing of the letter is in Courier. (Mapping the regular face first, as once, set the
    // whole body in Courier after 25 runs.)
    import_fixture("word_letter.doc");
    ASSERT_TRUE(errors_.empty()) << errors_[0];
    EXPECT_LE(runs(), 5);
    expect_no_courier();
    const auto body = blocks_starting("Dear members");
    ASSERT_EQ(body.size(), 1u);
    EXPECT_EQ(text_of(body[0]->font_name), "Times New Roman");
    const auto heading = blocks_starting("How to get there");
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_EQ(text_of(heading[0]->font_name), "Arial");
    render(1);
    save_page_png("word_import_letter");
    EXPECT_FALSE(ink_box(60, 80, 500, 110).empty());
}

TEST_F(RealAntiword, RaisedAndLoweredTextStaysInItsLine)
{
    import_fixture("word_scripts.doc");
    ASSERT_TRUE(errors_.empty()) << errors_[0];
    expect_no_courier();

    // The raised and lowered characters are runs of their own, in a smaller size, a little
    // above or below the line's baseline, between the runs of the line they interrupt.
    const struct {
        const char* line;
        std::vector<std::pair<std::string, int>> scripts;  // after which run, raised (-1) or lowered (1)
    } cases[] = {
        {"Energy: E = mc and water: HO in one line.", {{"Energy: E = mc", -1}, {" and water: H", 1}}},
        {"The area is 12 m, the note mark follows.", {{"The area is 12 m", -1}, {", the note mark", -1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto found = lines_starting(c.line);
        ASSERT_EQ(found.size(), 1u);
        const SeenLine& line = found[0];
        EXPECT_EQ(line.text, c.line);
        EXPECT_FLOAT_EQ(line.blocks[0]->x, 72.0f);
        ASSERT_EQ(line.blocks.size(), c.scripts.size() + 1);
        for (std::size_t k = 0; k < c.scripts.size(); ++k) {
            const ObjectRecord& before = *line.blocks[k];
            const ObjectRecord& after = *line.blocks[k + 1];
            EXPECT_EQ(text_of(before.text_content), c.scripts[k].first);
            auto* const script =
                std::find_if(doc.ObjectTable.begin() + 1, doc.ObjectTable.begin() + doc.ObjectCount + 1,
                             [&](const ObjectRecord& block) {
                                 return text_of(block.text_content).size() == 1 && block.x > before.x &&
                                        block.x < after.x && std::abs(block.y - line.y) < 6.0f;
                             });
            ASSERT_NE(script, doc.ObjectTable.begin() + doc.ObjectCount + 1) << "after " << c.scripts[k].first;
            EXPECT_LT(script->font_size, before.font_size);
            EXPECT_EQ(script->y < line.y ? -1 : 1, c.scripts[k].second);
        }
    }
    EXPECT_FLOAT_EQ(lines_starting("Energy")[0].y, 87.0f);
    // Every block stands in the text area of its page: none at the left edge or the foot.
    for (int i = 1; i <= doc.ObjectCount; ++i) {
        const ObjectRecord& block = doc.ObjectTable[i];
        EXPECT_GE(block.x, 72.0f) << i;
        EXPECT_GE(block.y, 72.0f) << i;
        EXPECT_LE(block.y, 842.0f - 72.0f) << i;
    }
    render(1);
    save_page_png("word_import_scripts");
    EXPECT_TRUE(ink_box(0, 0, 60, 842).empty());
    EXPECT_TRUE(ink_box(0, 800, 595, 842).empty());
    EXPECT_FALSE(ink_box(60, 75, 500, 95).empty());
}

TEST_F(RealAntiword, ImportsAWord6Document)
{
    import_fixture("word6.doc");
    ASSERT_TRUE(errors_.empty()) << errors_[0];
    ASSERT_EQ(doc.ObjectCount, 7);
    EXPECT_EQ(text(1), "A Word 6 document");
    EXPECT_EQ(text_of(doc.ObjectTable[1].font_name), "Arial");
    EXPECT_EQ(doc.ObjectTable[1].font_weight, 1);
    EXPECT_EQ(doc.ObjectTable[1].font_size, 16);
    for (int i = 2; i <= 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(text(i).starts_with("Line " + std::to_string(i - 1) + " of a document written by Word 6"));
        EXPECT_EQ(text_of(doc.ObjectTable[i].font_name), "Times New Roman");
        EXPECT_EQ(doc.ObjectTable[i].font_size, 12);
    }
    // Every face of it is used: the one with the fewest characters, the italic signature, is
    // the one set in Courier, and is read back in its own face.
    EXPECT_EQ(text(7), "W. Six");
    EXPECT_EQ(text_of(doc.ObjectTable[7].font_name), "Times New Roman");
    EXPECT_EQ(doc.ObjectTable[7].font_slant, 1);
    expect_no_courier();
}

// Documents written for these tests by LibreOffice Writer, and one byte by byte as Word 6 writes
// it: every line stands in the face the document sets it in. None is in Courier that the document
// does not set in a Courier face, though Debian's antiword sets the body of the one-face letters,
// the italic words and every table row in Courier.
TEST_F(RealAntiword, EveryLineIsInTheFaceTheDocumentSetsItIn)
{
    struct Line {
        const char* start;
        const char* font;
        int bold;
        int size;
    };
    const struct {
        const char* file;
        std::vector<Line> lines;
        bool uses_courier;
    } cases[] = {
        {"word_one_face.doc",
         {{"Paragraph 1 of a letter", "Times New Roman", 0, 12},
          {"Paragraph 12 of a letter", "Times New Roman", 0, 12}},
         false},
        {"word6_one_face.doc", {{"Line 1 of a Word 6 letter", "Times New Roman", 0, 12}}, false},
        {"word_heading_face.doc",
         {{"Annual report of the garden club", "Arial", 1, 16},
          {"Paragraph 1 of the report", "Times New Roman", 0, 12}},
         false},
        {"word_quotes.doc", {{"Straight double", "Times New Roman", 0, 12}}, false},
        {"word_table.doc",
         {{"Item", "Times New Roman", 0, 12}, {"Prices are in francs", "Times New Roman", 0, 12}},
         false},
        {"word_courier_new.doc",
         {{"int main(void)", "Courier New", 0, 10},
          {"make hello", "Courier New", 1, 10},
          {"The program below", "Times New Roman", 0, 12}},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        import_fixture(c.file);
        ASSERT_TRUE(errors_.empty()) << errors_[0];
        EXPECT_LE(runs(), 5);
        for (const Line& line : c.lines) {
            SCOPED_TRACE(line.start);
            const auto blocks = blocks_starting(line.start);
            ASSERT_FALSE(blocks.empty());
            EXPECT_EQ(text_of(blocks[0]->font_name), line.font);
            EXPECT_EQ(blocks[0]->font_weight, line.bold);
            EXPECT_EQ(blocks[0]->font_slant, 0);
            EXPECT_EQ(blocks[0]->font_size, line.size);
        }
        if (!c.uses_courier) {
            expect_no_courier();
        }
    }
}

// antiword writes each line of a table row as one string of "|"-separated, blank-filled cells in
// its fixed-width table font, five sixths of the text's size. The cells stand at their columns, in
// the body face at the text's own size, and no separator is drawn.
TEST_F(RealAntiword, TableCellsStandInTheirColumns)
{
    import_fixture("word_table.doc");
    ASSERT_TRUE(errors_.empty()) << errors_[0];
    for (int i = 1; i <= doc.ObjectCount; ++i) {
        EXPECT_EQ(text(i).find('|'), std::string::npos) << text(i);
    }
    const auto cell = [this](const std::string& content) {
        std::vector<const ObjectRecord*> blocks = blocks_starting(content);
        std::erase_if(blocks, [&](const ObjectRecord* block) { return text_of(block->text_content) != content; });
        EXPECT_EQ(blocks.size(), 1u) << content;
        return blocks.empty() ? ObjectRecord() : *blocks[0];
    };
    const ObjectRecord item = cell("Item");
    const ObjectRecord town = cell("Town");
    const ObjectRecord price = cell("Price");
    EXPECT_EQ(text_of(item.text_content), "Item");
    EXPECT_EQ(item.font_size, 12);
    EXPECT_EQ(text_of(item.font_name), "Times New Roman");
    // The header row: one line, three columns left to right across the text width.
    EXPECT_FLOAT_EQ(town.y, item.y);
    EXPECT_FLOAT_EQ(price.y, item.y);
    EXPECT_GT(town.x, item.x + 100.0f);
    EXPECT_GT(price.x, town.x + 100.0f);
    // The rows below, each cell in its column; a cell of two lines keeps its column on both.
    const ObjectRecord apples = cell("Apples");
    const ObjectRecord pears = cell("Pears from the old orchard");
    const ObjectRecord river = cell("by the river");
    EXPECT_FLOAT_EQ(apples.x, item.x);
    EXPECT_GT(apples.y, item.y);
    EXPECT_FLOAT_EQ(pears.x, item.x);
    EXPECT_FLOAT_EQ(river.x, item.x);
    EXPECT_GT(river.y, pears.y);
    EXPECT_FLOAT_EQ(cell("Genf").x, town.x);
    EXPECT_FLOAT_EQ(cell("7.00").x, price.x);
    // Two cells merged into one: its text in the first column, the next cell in the last.
    EXPECT_FLOAT_EQ(cell("Cherries, sold out").x, item.x);
    EXPECT_FLOAT_EQ(cell("-").x, price.x);

    // On the page the header row's ink begins with the first cell's text, 5 points into its
    // block, where a separator drawn as text would stand a character's width before it.
    render(1);
    save_page_png("word_import_table");
    const int top = static_cast<int>(item.y);
    const test::InkBox header = ink_box(0, top + 2, 595, top + 15);
    ASSERT_FALSE(header.empty());
    EXPECT_NEAR(header.left, item.x + 5.0f, 2.0);
    EXPECT_FALSE(ink_box(static_cast<int>(town.x) + 4, top + 2, static_cast<int>(town.x) + 30, top + 15).empty());
}

// The document's own quotation marks: straight ones stay straight (no quote style turns them
// into another language's), typographic ones keep their form.
TEST_F(RealAntiword, TheDocumentsOwnQuotesStay)
{
    import_fixture("word_quotes.doc");
    ASSERT_TRUE(errors_.empty()) << errors_[0];
    for (int i = 1; i <= doc.ObjectCount; ++i) {
        EXPECT_EQ(doc.ObjectTable[i].quote_style, 0) << i;
    }
    const auto straight = blocks_starting("Straight double");
    ASSERT_EQ(straight.size(), 1u);
    const std::string line = text_line_at(text_of(straight[0]->text_content), 0);
    EXPECT_NE(line.find("\"quotes\""), std::string::npos) << line;
    EXPECT_NE(line.find("'quotes'"), std::string::npos) << line;
    TextWorkArea area;
    prepare_text_line(area, line, straight[0]->quote_style, straight[0]->bullet_style, 0);
    EXPECT_NE(text_line(area).find("\"quotes\""), std::string::npos) << text_line(area);
    const auto curly = blocks_starting("Curly double");
    ASSERT_EQ(curly.size(), 1u);
    EXPECT_EQ(text_of(curly[0]->text_content).substr(0, CurlyQuotesLine.size()), CurlyQuotesLine);
    EXPECT_NE(std::string(text_of(curly[0]->text_content)).find("\x91quotes\x92, it\x92s said."), std::string::npos);
    const auto german = blocks_starting("German");
    ASSERT_EQ(german.size(), 1u);
    EXPECT_EQ(text_of(german[0]->text_content), "German \x84quotes\x93 and an en dash \x96 here.");
    // Drawn as the characters they are.
    prepare_text_line(area, text_of(german[0]->text_content), 0, 4, 0);
    EXPECT_EQ(text_line(area), "German \u201Equotes\u201C and an en dash \u2013 here.");
}

void RealAntiword::expect_fixture_lines(const std::vector<FixtureLines>& cases)
{
    for (const FixtureLines& c : cases) {
        SCOPED_TRACE(c.file);
        import_fixture(c.file);
        ASSERT_TRUE(errors_.empty()) << errors_[0];
        expect_lines(doc, c.lines);
        expect_no_courier();
        EXPECT_LE(text_runs(), 1);
    }
}

// Debian's antiword breaks the lines of the face mapped to Courier with Courier's widths, which
// left them ending at about 60% of the column. They are set anew in the widths of the face drawn,
// in antiword's column (72 to 545.6 points), paragraph ends and explicit breaks where the document
// has them. LibreOffice's column is 8 points wider (its PDF of word_one_face.doc ends the first
// line with "nothing", 475.7 points long), so a line that only fits its column breaks earlier.
TEST_F(RealAntiword, LinesOfTheFaceMappedToCourierAreBrokenInTheWidthsOfTheirFace)
{
    expect_fixture_lines({
        {"word_one_face.doc",
         {"Paragraph 1 of a letter written in one face from its first line to its last, with nothing in bold,",
          "nothing slanted and no other font.",
          "Paragraph 2 of a letter written in one face from its first line to its last, with nothing in bold,"}},
        {"word6_one_face.doc",
         {"Line 1 of a Word 6 letter in one face, without bold or italic words.",
          "Line 2 of a Word 6 letter in one face, without bold or italic words."}},
        {"word_table.doc",
         {"Prices are in francs and change every Monday.",
          "Line 1 after the table, so that the document is long enough for the converter to read it.",
          "Line 2 after the table, so that the document is long enough for the converter to read it."}},
        // The first paragraph's end has no room for the next one's first word in Courier: it stays.
        {"word_quotes.doc",
         {"Straight double \"quotes\" and straight single 'quotes' stay as they are.",
          CurlyQuotesLine + " and curly single \x91quotes\x92, it\x92s said.",
          "German \x84quotes\x93 and an en dash \x96 here."}},
        {"word_layout.doc",
         {"A left-aligned paragraph set in one face from its first word to its last, long enough to take three",
          "lines in the fixed-width face the converter breaks it with, and two in its own face.",
          "An address broken by hand:", "Old Mill Road 12",
          "and a last line of the same paragraph that runs on, set in one face from its first word to its last,",
          "long enough to take three lines in the fixed-width face the converter breaks it with, and two in its",
          "own face.",
          "A centred paragraph set in one face from its first word to its last, long enough to take three lines in",
          "the fixed-width face the converter breaks it with, and two in its own face."}},
    });

    // The lines are placed as a file (PDF, PostScript) sets their text: the right-aligned line
    // ends at the column's right edge (545.6 points) and the centred lines stand about its
    // middle, as the file output measures them.
    const auto line_of = [this](const std::string& start) {
        const auto found = lines_starting(start);
        EXPECT_EQ(found.size(), 1u) << start;
        return found.empty() ? SeenLine{} : found[0];
    };
    const auto set_width = [](const SeenLine& line) {
        double width = 0.0;
        for (const ObjectRecord* block : line.blocks) {
            LineMeasure measure(*block, LineMeasure::Metrics::Unhinted);
            width += measure.width(text_of(block->text_content));
        }
        return width;
    };
    // No line of the page runs past the column.
    for (const SeenLine& line : seen_lines(doc)) {
        EXPECT_LE(line.blocks[0]->x + set_width(line), 72 + 473.6 + 0.01) << line.text;
    }
    const SeenLine centred_line =
        line_of("the fixed-width face the converter breaks it with, and two in its own face.");
    ASSERT_FALSE(centred_line.blocks.empty());
    EXPECT_NEAR(centred_line.blocks[0]->x + set_width(centred_line) / 2, 72 + 473.6 / 2, 0.5);
    const SeenLine right_line = line_of("A right-aligned closing line.");
    ASSERT_FALSE(right_line.blocks.empty());
    EXPECT_NEAR(right_line.blocks[0]->x + set_width(right_line), 72 + 473.6, 0.5);

    // On the page: a paragraph's first line reaches across the column (its right edge 545.6
    // points, and the 5 points a block sets its text in), where in Courier's breaks it ended near
    // 400; the centred lines stand about the column's middle and the right-aligned one ends near
    // its edge (the screen's hinted advances differ a little from the file's).
    render(1);
    save_page_png("word_import_layout");
    const auto line_ink = [&](const std::string& start) {
        const int top = static_cast<int>(line_of(start).y);
        return ink_box(0, top + 3, 595, top + 14);
    };
    const test::InkBox left = line_ink("A left-aligned paragraph");
    EXPECT_NEAR(left.left, 77, 2);
    EXPECT_GT(left.left + left.width(), 520);
    EXPECT_LE(left.left + left.width(), 552);
    const test::InkBox centred =
        line_ink("the fixed-width face the converter breaks it with, and two in its own face.");
    EXPECT_NEAR(centred.left + centred.width() / 2.0, 72 + 473.6 / 2 + 5, 6);
    const test::InkBox right = line_ink("A right-aligned closing line.");
    EXPECT_NEAR(right.left + right.width(), 72 + 473.6 + 5, 6);

    // What follows a paragraph set in fewer lines moves up into the room left: no blank line
    // opens between paragraphs, each line one pitch below the last, as LibreOffice sets them.
    const auto y_of = [&](const std::string& start) { return line_of(start).y; };
    const float first = y_of("A left-aligned paragraph");
    const float pitch =
        y_of("lines in the fixed-width face the converter breaks it with, and two in its own face.") - first;
    EXPECT_NEAR(pitch, 15.0f, 1.0f);
    EXPECT_NEAR(y_of("An address broken by hand:"), first + 2 * pitch, 1.0f);
    EXPECT_NEAR(y_of("Line 1 of the document"), y_of("A right-aligned closing line.") + pitch, 1.0f);
    EXPECT_NEAR(y_of("Line 2 of the document"), y_of("Line 1 of the document") + pitch, 1.0f);
}

// What antiword set in faces of their own keeps antiword's breaks: they were made with the
// widths of the face drawn. So does a heading or a signature set in the mapped face.
TEST_F(RealAntiword, LinesInOtherFacesKeepAntiwordsBreaks)
{
    expect_fixture_lines({
        {"word_heading_face.doc",
         {"Annual report of the garden club",
          "Paragraph 1 of the report: the club met every month, planted the new beds and kept the paths in", "order."}},
        {"word_letter.doc",
         {"Please bring your drawings of the new gardens; we will hang them in the great hall, where",
          "everyone can see them during the day."}},
        {"word6.doc", {"Line 5 of a document written by Word 6 for Windows, in its body font.", "W. Six"}},
    });
    // antiword's unbroken text is asked for once, also where no line is broken anew: it tells
    // which characters the PostScript must carry.
    import_fixture("word_headings.doc");
    EXPECT_EQ(text_runs(), 1);
}

TEST_F(RealAntiword, RefusalsSayWhy)
{
    const std::string failed = "Error !\nThis file going failed!\n";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"word_encrypted.doc", failed + "The document is encrypted."},
        {"word_before_6.doc", failed + "It was written by a Word version before Word 6."},
        {"broken.doc", failed + "The document is damaged."},
        {"looping_chains.doc", failed + "The document is damaged."},
        {"workbook.doc", failed + "It is not a Word document.\nantiword: Sorry, but this is an Excel spreadsheet"},
        {"make_word_fixtures.py", failed + "It is not a Word document.\nantiword: " + IoFixtures +
                                      "/make_word_fixtures.py is not a Word Document."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_document();
        import_doc(IoFixtures + "/" + c.name, counted_antiword());
        EXPECT_EQ(errors_, (std::vector<std::string>{c.text}));
        expect_document_unchanged();
        EXPECT_EQ(runs(), 1) << "a document the converter refuses is not tried again";
        EXPECT_EQ(text_runs(), 0);
    }
}

// A directory that names one stream of a megabyte hundreds of times would have the copy made for
// the converter hold it as often: the file is refused as damaged, and nothing is written.
TEST_F(RealAntiword, AFileNamingOneStreamManyTimesIsRefusedAsDamaged)
{
    const std::string letter = test::read_file(IoFixtures + "/word_short_letter.doc");
    const std::optional<Bytes> hostile =
        test::word_file_naming_one_stream(Bytes(letter.begin(), letter.end()), 500, std::size_t{1} << 20);
    ASSERT_TRUE(hostile);
    const std::string path = scratch_ / "one_stream_500_times.doc";
    test::write_file(path, std::string(hostile->begin(), hostile->end()));
    reset_document();
    import_doc(path, counted_antiword());
    EXPECT_EQ(errors_, (std::vector<std::string>{"Error !\nThis file going failed!\nThe document is damaged."}));
    expect_document_unchanged();
    const std::optional<std::filesystem::path> folder = work_folder(WorkFolder::Doc);
    ASSERT_TRUE(folder);
    EXPECT_FALSE(std::filesystem::exists(*folder / "short.doc")) << "no copy of the streams is made";
}

}  // namespace
}  // namespace tivaro

namespace tivaro {
namespace {

// The words of the document's lines, in order, each with the look of its run (bold + 2 x italic):
// a word is what lies between blanks inside one run.
using LookedWords = std::vector<std::pair<std::string, int>>;

void add_words(LookedWords& words, std::string_view text, int look)
{
    std::string word;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ' ') {
            word += text[i];
        } else if (!word.empty()) {
            words.emplace_back(std::move(word), look);
            word.clear();
        }
    }
}

LookedWords words_as_shown(const Document& doc)
{
    LookedWords words;
    for (const SeenLine& line : seen_lines(doc)) {
        for (const ObjectRecord* block : line.blocks) {
            add_words(words, text_of(block->text_content), block->font_weight + 2 * block->font_slant);
        }
    }
    return words;
}

// The words of a text marked up with its runs: "{b ...}" bold, "{i ...}" italic, "{bi ...}" both.
LookedWords marked_words(std::string_view marked)
{
    LookedWords words;
    for (std::size_t at = 0; at < marked.size();) {
        if (marked[at] == '{') {
            const std::size_t blank = marked.find(' ', at);
            const std::size_t end = marked.find('}', at);
            const std::string_view look = marked.substr(at + 1, blank - at - 1);
            add_words(words, marked.substr(blank + 1, end - blank - 1),
                      (look == "b" || look == "bi" ? 1 : 0) + (look == "i" || look == "bi" ? 2 : 0));
            at = end + 1;
        } else {
            const std::size_t end = std::min(marked.find('{', at), marked.size());
            add_words(words, marked.substr(at, end - at), 0);
            at = end;
        }
    }
    return words;
}

// Short documents, whose text stream LibreOffice keeps in the compound file's mini stream where
// antiword does not read it, open from a copy made for the converter; the user's file stays as
// it was. An empty document opens as an empty page.
TEST_F(RealAntiword, ShortDocumentsOpen)
{
    const struct {
        const char* file;
        std::vector<std::string> lines;
    } cases[] = {
        {"word_short_letter.doc", {"Dear Anna,", "thank you for the seeds; the garden is in bloom."}},
        {"word_bullets.doc", {"The fruit of this year:"}},
        {"word_empty.doc", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string before = test::read_file(IoFixtures + "/" + c.file);
        import_fixture(c.file);
        EXPECT_TRUE(errors_.empty()) << errors_[0];
        EXPECT_EQ(test::read_file(IoFixtures + "/" + c.file), before);
        if (c.lines.empty()) {
            EXPECT_EQ(doc.ObjectCount, 0);
            render(1);
            EXPECT_TRUE(ink_box(0, 0, 595, 842).empty());
        } else {
            expect_lines(doc, c.lines);
        }
    }
}

// The characters of Windows-1252 arrive, the euro sign among them, though antiword's PostScript
// has no byte for some; a character outside it becomes "?" and the user is told once.
TEST_F(RealAntiword, TheCharactersOfWindows1252Arrive)
{
    import_fixture("word_euro.doc");
    EXPECT_TRUE(errors_.empty()) << errors_[0];
    expect_lines(doc,
                 {"The book costs 15 \x80 \x96 \x93quoted\x94 text\x85 \x95 bullet and \x91single\x92 \x97 dash.",
                  "\x8A \x9A \x8E \x9E \x9F \x83 \x88 \x98 \x89 \x99 \x8C \x9C \x86 \x87 \x8B \x9B \x84 \x82 and the "
                  "plain letters."});

    import_fixture("word_outside_1252.doc");
    EXPECT_EQ(errors_, (std::vector<std::string>{"Error !\n" + std::string(ReplacedCharactersNotice)}));
    expect_lines(doc, {"Polish: Za?\xF3?? g??l? ja??, and a question? Yes."});
}

// Each run keeps its face, weight and slant where lines are broken anew (Times New Roman, the
// face Debian's antiword sets in Courier here; DejaVu Serif, which antiword does not know) or
// kept (Liberation Sans, which has Helvetica's widths), and no line runs past the column.
TEST_F(RealAntiword, EachRunKeepsItsLookAndNoLineRunsPastTheColumn)
{
    const std::string dejavu = system_has_family("DejaVu Serif") ? "DejaVu Serif" : "serif";
    const struct {
        const char* file;
        std::string family;
        const char* paragraph;  // %d: its number, 1 to 6
    } cases[] = {
        {"word_mixed_runs.doc", "Times New Roman",
         "Paragraph %d mixes {b bold words} with plain ones and {i a phrase in italic} in the middle of its lines, "
         "then goes on in the plain face for a while, so that the line breaks fall inside the runs, and ends with "
         "{bi bold italic} and one last {b bold} word."},
        {"word_liberation_sans.doc", "Arial",
         "Paragraph %d is set in one family from its first word to its last, with {b a bold phrase} and "
         "{i an italic one}, long enough to take two or three lines on the page."},
        {"word_dejavu_serif.doc", dejavu,
         "Paragraph %d is set in one family from its first word to its last, with {b a bold phrase} and "
         "{i an italic one}, long enough to take two or three lines on the page."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        import_fixture(c.file);
        ASSERT_TRUE(errors_.empty()) << errors_[0];
        LookedWords expected;
        for (int n = 1; n <= 6; ++n) {
            char paragraph[400];
            std::snprintf(paragraph, sizeof paragraph, c.paragraph, n);
            const LookedWords words = marked_words(paragraph);
            expected.insert(expected.end(), words.begin(), words.end());
        }
        EXPECT_EQ(words_as_shown(doc), expected);
        const std::vector<SeenLine> lines = seen_lines(doc);
        EXPECT_GE(lines.size(), 12u);
        for (const SeenLine& line : lines) {
            double right = 0.0;
            for (const ObjectRecord* block : line.blocks) {
                EXPECT_EQ(text_of(block->font_name), c.family) << line.text;
                LineMeasure measure(*block, LineMeasure::Metrics::Unhinted);
                right = std::max(right, block->x + measure.width(text_of(block->text_content)));
            }
            EXPECT_LE(right, 72 + 473.6 + 0.01) << line.text;
        }
        // Each paragraph's first line reaches well across the column.
        for (const SeenLine& line : lines) {
            if (line.text.starts_with("Paragraph")) {
                const ObjectRecord& last = *line.blocks.back();
                LineMeasure measure(last, LineMeasure::Metrics::Unhinted);
                EXPECT_GT(last.x + measure.width(text_of(last.text_content)), 72 + 0.8 * 473.6) << line.text;
            }
        }
    }
}

// The items of a bulleted list (the Symbol font's private-use bullet, which antiword drops) begin
// with a bullet, hanging left of the item's text.
TEST_F(RealAntiword, ListItemsKeepTheirBullets)
{
    import_fixture("word_bullets.doc");
    ASSERT_TRUE(errors_.empty()) << errors_[0];
    const std::string bullet = "\x95";  // in Windows-1252
    expect_lines(doc, {"The fruit of this year:", bullet + "Apples from the old orchard",
                       bullet + "Pears, ripe in September", bullet + "Plums for the jam",
                       bullet + "Cherries, if the birds leave any", "All of it is sold at the market."});
    for (const SeenLine& line : lines_starting(bullet)) {
        ASSERT_EQ(line.blocks.size(), 2u);
        EXPECT_FLOAT_EQ(line.blocks[0]->x, line.blocks[1]->x - static_cast<float>(BulletHang));
        EXPECT_EQ(line.blocks[0]->page, line.blocks[1]->page);
    }
    // Drawn: a dot left of each item's text.
    render(1);
    save_page_png("word_import_bullets");
    const SeenLine apples = lines_starting(bullet + "Apples")[0];
    const int top = static_cast<int>(apples.y);
    const test::InkBox dot =
        ink_box(static_cast<int>(apples.blocks[0]->x), top + 2, static_cast<int>(apples.blocks[1]->x) + 3, top + 14);
    ASSERT_FALSE(dot.empty());
    EXPECT_LE(dot.width(), 6);
}

// The box a block's letters take up on its page, as the page draws it.
struct InkSpan {
    double left, right, top, bottom;
};
InkSpan ink_span(const ObjectRecord& block)
{
    LineMeasure measure(block, LineMeasure::Metrics::Unhinted);
    const double baseline = static_cast<double>(block.y) + block.font_size;
    return {block.x, block.x + measure.width(text_of(block.text_content)), baseline - measure.design().ascent,
            baseline + measure.design().descent};
}

// Documents LibreOffice wrote (see make_word_layout_fixtures.py), each beside LibreOffice's PDF
// of it: no text stands over other text, nothing below the page's foot, and as many pages.
TEST_F(RealAntiword, NoTextStandsOverOtherTextAndPagesAreTheDocuments)
{
    const struct {
        const char* file;
        int pages;  // as LibreOffice sets them
    } cases[] = {{"word_grows.doc", 2},    {"word_bold_cells.doc", 1},    {"word_numbered.doc", 1},
                 {"word_sections.doc", 3}, {"word_heading_style.doc", 1}, {"word_fonts.doc", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        import_fixture(c.file);
        ASSERT_TRUE(errors_.empty()) << errors_[0];
        EXPECT_EQ(doc.DocPageCount, c.pages + 1);
        std::vector<InkSpan> spans;
        for (int i = 1; i <= doc.ObjectCount; ++i) {
            spans.push_back(ink_span(doc.ObjectTable[i]));
            EXPECT_LE(spans.back().bottom, 842.0) << text(i);
        }
        for (int a = 1; a <= doc.ObjectCount; ++a) {
            for (int b = a + 1; b <= doc.ObjectCount; ++b) {
                const InkSpan& one = spans[static_cast<std::size_t>(a) - 1];
                const InkSpan& other = spans[static_cast<std::size_t>(b) - 1];
                const bool apart = doc.ObjectTable[a].page != doc.ObjectTable[b].page ||
                                   std::min(one.right, other.right) - std::max(one.left, other.left) <= 1.0 ||
                                   std::min(one.bottom, other.bottom) - std::max(one.top, other.top) <= 0.5;
                EXPECT_TRUE(apart) << text(a) << " | " << text(b);
            }
        }
    }
}

TEST_F(RealAntiword, SectionsAndPageBreaksStartTheirPages)
{
    import_fixture("word_sections.doc");
    ASSERT_TRUE(errors_.empty()) << errors_[0];
    const struct {
        const char* start;
        int page;
    } cases[] = {{"First page", 1}, {"Column text 1", 1}, {"Column text 3", 1}, {"Second page", 2}, {"Third page", 3}};
    for (const auto& c : cases) {
        const std::vector<SeenLine> lines = lines_starting(c.start);
        ASSERT_EQ(lines.size(), 1u) << c.start;
        EXPECT_EQ(lines[0].page, c.page) << c.start;
    }
    // Each page's first line stands at the top of its page.
    EXPECT_FLOAT_EQ(lines_starting("Second page")[0].y, lines_starting("First page")[0].y);
}

TEST_F(RealAntiword, TableCellsAndHeadingsLookAsTheFileSays)
{
    import_fixture("word_bold_cells.doc");
    ASSERT_TRUE(errors_.empty()) << errors_[0];
    const struct {
        const char* cell;
        int bold;
    } cells[] = {{"Item", 1}, {"Town", 1}, {"Price", 1}, {"Apples", 1}, {"Plums", 1}, {"Bern", 0}, {"12.50", 0}};
    for (const auto& c : cells) {
        std::vector<const ObjectRecord*> found = blocks_starting(c.cell);
        std::erase_if(found, [&](const ObjectRecord* r) { return text_of(r->text_content) != c.cell; });
        ASSERT_EQ(found.size(), 1u) << c.cell;
        EXPECT_EQ(found[0]->font_weight, c.bold) << c.cell;
    }

    import_fixture("word_heading_style.doc");
    ASSERT_TRUE(errors_.empty()) << errors_[0];
    const ObjectRecord& heading = *blocks_starting("Annual report").at(0);
    const ObjectRecord& body = *blocks_starting("The quick").at(0);
    EXPECT_EQ(heading.font_weight, 1);
    EXPECT_GT(heading.font_size, body.font_size);
    EXPECT_NE(heading.text_rgb, body.text_rgb);
    EXPECT_EQ(body.font_weight, 0);
}

TEST_F(RealAntiword, ListItemsKeepTheirNumbersAndMarks)
{
    import_fixture("word_numbered.doc");
    ASSERT_TRUE(errors_.empty()) << errors_[0];
    const std::string dash = "\x96";  // in Windows-1252
    expect_lines(doc, {"The steps of the recipe:", "1.Wash the apples", "2.Cut them into quarters",
                       "3.Cook them slowly", "4.Let the jam cool", "The choices for the dessert:", "a)Apple pie",
                       "b)Pear sorbet", "c)Plum cake", "What to bring:", dash + "Sugar", dash + "Lemons",
                       dash + "Jars with lids", "That is all for this week."});
    // Each mark hangs left of its item's text, clear of it.
    for (const SeenLine& line : lines_starting("4.")) {
        ASSERT_EQ(line.blocks.size(), 2u);
        EXPECT_LE(ink_span(*line.blocks[0]).right, line.blocks[1]->x);
    }
}

TEST_F(RealAntiword, HeadersAndFootersStandOnEveryPage)
{
    import_fixture("word_header.doc");
    ASSERT_TRUE(errors_.empty()) << errors_[0];
    ASSERT_GE(doc.DocPageCount, 3);
    for (int page = 1; page < doc.DocPageCount; ++page) {
        SCOPED_TRACE(page);
        const auto on_page = [&](const std::string& start) {
            const std::vector<const ObjectRecord*> found = blocks_starting(start);
            return std::count_if(found.begin(), found.end(), [&](const ObjectRecord* r) { return r->page == page; });
        };
        EXPECT_EQ(on_page("Garden club - newsletter"), 1);
        EXPECT_EQ(on_page("Printed for the members"), 1);
    }
    const ObjectRecord& header = *blocks_starting("Garden club").at(0);
    const ObjectRecord& footer = *blocks_starting("Printed for").at(0);
    for (int i = 1; i <= doc.ObjectCount; ++i) {
        const ObjectRecord& block = doc.ObjectTable[i];
        if (&block != &header && &block != &footer && block.page == 1) {
            EXPECT_GT(block.y, header.y) << text(i);
            EXPECT_LT(block.y, footer.y) << text(i);
        }
    }
}

}  // namespace
}  // namespace tivaro
