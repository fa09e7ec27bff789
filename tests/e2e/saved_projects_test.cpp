// Saved projects kept to the bytes: documents opened at start-up (projects, OpenOffice Draw and
// Word documents) or made with the picture command are saved at once through "Save as...", and
// the record file of the saved project must equal the one kept in tests/e2e/saved/. Drawing a
// page leaves working sizes (width, height, extents) in the records it draws, and the record
// file keeps what the records hold, so these files also say which records a drawing touched:
// those of the page shown, never those of pages not shown since the document was opened.
//
// A kept file changes only with a change of what the program saves, never with a change of how
// it is built. When one is missing, the test writes what this build saved into
// build/test-output/saved/ to look at and copy.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/windows/gadgets.h"
#include "core/document.h"
#include "core/text_field.h"
#include "io/project_record_file.h"
#include "platform/sys/lha_archive.h"
#include "platform/sys/process.h"
#include "program_run.h"
#include "tests/support/page_harness.h"

namespace tivaro::app_testing {
namespace {

namespace fs = std::filesystem;

const fs::path Kept = TIVARO_SAVED_PROJECTS;
const fs::path IoFixtures = TIVARO_IO_FIXTURES;
const fs::path Output = fs::path(TIVARO_TEST_OUTPUT_DIR) / "saved";

std::string read_bytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    for (;;) {
        const auto end = text.find(separator, start);
        pieces.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return pieces;
        start = end + 1;
    }
}

// Where two record files differ, by object and field (1..63), at most a few places.
std::string differences(const std::string& kept, const std::string& saved)
{
    const std::vector<std::string> a = split(kept, '\x1f');
    const std::vector<std::string> b = split(saved, '\x1f');
    std::ostringstream out;
    if (a.size() != b.size())
        out << "\n  " << a.size() << " pieces kept, " << b.size() << " saved";
    int shown = 0;
    for (std::size_t piece = 0; piece < std::min(a.size(), b.size()) && shown < 8; ++piece) {
        const std::vector<std::string> fa = split(a[piece], '\n');
        const std::vector<std::string> fb = split(b[piece], '\n');
        for (std::size_t field = 0; field < std::max(fa.size(), fb.size()) && shown < 8; ++field) {
            const std::string va = field < fa.size() ? fa[field] : "(none)";
            const std::string vb = field < fb.size() ? fb[field] : "(none)";
            if (va == vb)
                continue;
            // Two header pieces (the file's size, the number of objects), then one piece an object.
            out << "\n  ";
            if (piece < 2)
                out << "header";
            else
                out << "object " << piece - 1 << " field " << field + 1;
            out << ": kept \"" << va << "\", saved \"" << vb << '"';
            ++shown;
        }
    }
    return out.str();
}

class SavedProjects : public ProgramRun {
protected:
    SavedProjects() { fs::create_directories(folder / "saved"); }

    // Saves the document through "Project" / "Save as..." as saved.tvo in the run's folder.
    void save_as(gui::TestDriver& d)
    {
        d.answer_file_requester((folder / "saved").string(), {"saved.tvo"}, "Save as...");
        d.then([this, &d] { d.choose_menu(*g.main.MainWindow, "Save as..."); });
    }

    // Opens the file at start-up, saves at once and quits.
    void open_and_save(const fs::path& file)
    {
        run(
            [this](gui::TestDriver& d) {
                ASSERT_GT(doc.ObjectCount, 0) << "nothing was opened";
                save_as(d);
                quit(d);
            },
            file.string());
    }

    // The saved project holds the members, and its record file the kept bytes.
    void expect_kept(const std::string& name, const std::vector<std::string>& members)
    {
        std::vector<LhaMember> read;
        ASSERT_TRUE(read_lha_archive((folder / "saved" / "saved.tvo").string(), read)) << "no project was saved";
        std::vector<std::string> names;
        std::string records;
        for (const LhaMember& m : read) {
            names.push_back(m.name);
            if (m.name == RecordFileName)
                records = m.data;
        }
        EXPECT_EQ(names, members);

        const fs::path kept = Kept / (name + ".doc.exe");
        if (!fs::exists(kept)) {
            fs::create_directories(Output);
            std::ofstream(Output / kept.filename(), std::ios::binary) << records;
            FAIL() << "no kept record file " << kept << "; this build saved " << Output / kept.filename();
        }
        const std::string expected = read_bytes(kept);
        if (records != expected) {
            fs::create_directories(Output);
            std::ofstream(Output / kept.filename(), std::ios::binary) << records;
            ADD_FAILURE() << "the saved record file differs from " << kept << " (this build's is in "
                          << Output / kept.filename() << "):" << differences(expected, records);
        }
    }

    // A project archive of the program's own kind, made from these files.
    fs::path pack(const std::string& name, const std::vector<std::pair<std::string, fs::path>>& files)
    {
        std::vector<LhaMember> members;
        members.reserve(files.size());
        for (const auto& [member, source] : files)
            members.push_back({member, read_bytes(source)});
        fs::path archive = folder / name;
        std::ofstream(archive, std::ios::binary) << encode_lha_archive(members);
        return archive;
    }

    // The fixture folder zipped into a document, as an office program would.
    fs::path zip(const fs::path& source, const std::string& name)
    {
        fs::path document = folder / name;
        ProcessOptions options;
        options.working_directory = source.string();
        options.output = ProcessOutput::null();
        const ProcessResult zipped = run_process({"zip", "-q", "-X", "-r", document.string(), "."}, options);
        EXPECT_TRUE(zipped.succeeded()) << zipped.message;
        return document;
    }
};

// Projects opened and saved at once: their pictures travel again.
TEST_F(SavedProjects, ProjectOfAnotherArchiver)
{
    open_and_save(IoFixtures / "other_lha.tvo");
    expect_kept("other_lha", {"doc.exe", "dot.png"});
}

// input/working_sizes.doc.exe holds the same sixteen objects on pages 1 and 2, each with working
// sizes that no drawing writes: two rectangles (one of scale 0 and extents 0.5), a circle, an
// ellipse of extent_y 0.5 and one of extent_x 0.25 at scale 2, a line, a star, a polygon, a
// "polyline" (a polygon and a line at once), a picture, an "SVGbild" with a PNG (an SVG picture
// and a picture at once), a text of extent_y 0.5, two table cells and two magnet lines (one of
// scale 2). Those of page 1 are saved with what drawing the page wrote (the ellipse's extent_y
// becomes 1), those of page 2 as the file held them.
TEST_F(SavedProjects, ProjectWithPagesNeverShown)
{
    open_and_save(pack("working_sizes.tvo",
                       {{"doc.exe", Kept / "input" / "working_sizes.doc.exe"}, {"dot.png", IoFixtures / "dot.png"}}));
    expect_kept("working_sizes", {"doc.exe", "dot.png"});
}

// Ten pictures inserted four to a page fill pages 1 to 3; only page 1, the page shown, was
// drawn, so only its pictures have working sizes.
TEST_F(SavedProjects, PicturesFourToAPage)
{
    std::vector<std::string> files;
    for (int i = 1; i <= 10; ++i) {
        files.push_back("p" + std::to_string(i) + ".png");
        test::write_plain_png(folder / files.back(), 100 + 30 * i, 200 - 10 * i, 0.1 * i, 0.5, 1.0 - 0.1 * i);
    }
    run([&](gui::TestDriver& d) {
        open_settings(d);
        d.then([this, &d] { d.pick(*g.settings.PicturesPerPageCycle, 3); });  // "4"
        d.answer_file_requester(folder.string(), files);
        d.then([this, &d] { d.choose_menu(*g.main.MainWindow, "PIcture..."); });
        d.then([this] {
            ASSERT_EQ(doc.ObjectCount, 10);
            EXPECT_EQ(doc.ObjectTable[10].page, 3);
        });
        save_as(d);
        quit(d);
    });
    std::vector<std::string> members = {"doc.exe"};
    for (int i : {1, 10, 2, 3, 4, 5, 6, 7, 8, 9})
        members.push_back("p" + std::to_string(i) + ".png");
    expect_kept("pictures_four_to_a_page", members);
}

// The line in a UTF-8 text file, imported at start-up and saved: the record file holds
// each character Windows-1252 adds as its one byte, and the project opened in a second run has
// the same text and draws the same page.
TEST_F(SavedProjects, Windows1252TextSavedAndOpenedAgain)
{
    const fs::path text = folder / "fair.txt";
    std::ofstream(text, std::ios::binary) << "Summer Fair \xE2\x80\x93 Gr\xC3\xBC\xC3\x9F"
                                             "e \xE2\x82\xAC"
                                             "5 \xE2\x80\x9Cyes\xE2\x80\x9D";
    const std::string kept_text = "Summer Fair \x96 Gr\xFC\xDF"
                                  "e \x80"
                                  "5 \x93yes\x94";
    std::vector<std::uint8_t> first_page;
    run(
        [&](gui::TestDriver& d) {
            ASSERT_EQ(doc.ObjectCount, 1);
            EXPECT_EQ(text_of(doc.ObjectTable[1].text_content), kept_text);
            first_page = page_image.pixels;
            save_as(d);
            quit(d);
        },
        text.string());
    expect_kept("windows_1252_text", {"doc.exe"});

    run(
        [&](gui::TestDriver& d) {
            ASSERT_EQ(doc.ObjectCount, 1);
            EXPECT_EQ(text_of(doc.ObjectTable[1].text_content), kept_text);
            EXPECT_TRUE(page_image.pixels == first_page) << "the opened project draws another page";
            quit(d);
        },
        (folder / "saved" / "saved.tvo").string());
}

struct OpenedDocument {
    const char* name;
    const char* file;  // in tests/io/fixtures
    std::vector<std::string> members;
};

void PrintTo(const OpenedDocument& document, std::ostream* out)
{
    *out << document.file;
}

class SavedDocuments : public SavedProjects, public ::testing::WithParamInterface<OpenedDocument> {};

// OpenOffice Draw and Word documents imported at start-up and saved at once.
TEST_P(SavedDocuments, ImportedAndSaved)
{
    const OpenedDocument& document = GetParam();
    const fs::path file = IoFixtures / document.file;
    open_and_save(fs::is_directory(file) ? zip(file, std::string(document.name) + ".odg") : file);
    expect_kept(document.name, document.members);
}

const OpenedDocument Documents[] = {
    {"odg_basic", "odg/basic", {"doc.exe", "red.png"}},
    {"odg_saved_by_libreoffice",
     "odg/saved_by_libreoffice.odg",
     {"100000000000000800000008018F32B37F5D968F.png", "doc.exe"}},
    {"odg_characters", "odg/libreoffice/characters.odg", {"doc.exe"}},
    {"odg_custom_shapes", "odg/libreoffice/custom_shapes.odg", {"doc.exe"}},
    {"odg_fonts", "odg/libreoffice/fonts.odg", {"doc.exe"}},
    {"odg_hairlines", "odg/libreoffice/hairlines.odg", {"doc.exe"}},
    {"odg_markers_opacity", "odg/libreoffice/markers_opacity.odg", {"doc.exe"}},
    {"odg_paths", "odg/libreoffice/paths.odg", {"doc.exe"}},
    {"odg_styles", "odg/libreoffice/styles.odg", {"doc.exe"}},
    {"odg_text_lines", "odg/libreoffice/text_lines.odg", {"doc.exe"}},
    {"word6", "word6.doc", {"doc.exe"}},
    {"word_courier", "word_courier.doc", {"doc.exe"}},
    {"word_fonts", "word_fonts.doc", {"doc.exe"}},
    {"word_headings", "word_headings.doc", {"doc.exe"}},
    {"word_letter", "word_letter.doc", {"doc.exe"}},
    {"word_scripts", "word_scripts.doc", {"doc.exe"}},
    {"word_one_face", "word_one_face.doc", {"doc.exe"}},
    {"word_layout", "word_layout.doc", {"doc.exe"}},
};

INSTANTIATE_TEST_SUITE_P(Fixtures, SavedDocuments, ::testing::ValuesIn(Documents),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tivaro::app_testing
