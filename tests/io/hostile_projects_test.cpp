// Small project archives that unpack to far more than a project holds: each costs little to
// open and is refused quickly with its reason, the document as it was. The archives are made
// here (a few hundred kilobytes packed), never kept in the tree.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/text_field.h"
#include "io/project_record_file.h"
#include "platform/sys/lha_archive.h"
#include "platform/sys/picture.h"
#include "platform/sys/process.h"
#include "project_fixture.h"
#include "tests/support/measured_child.h"

namespace tivaro {
namespace {

constexpr std::uint64_t MegaByte = 1ull << 20;
// What opening a hostile project may cost at most.
constexpr std::uint64_t MostMemory = 300 * MegaByte;
constexpr std::chrono::seconds MostTime{10};

class HostileProject : public ProjectFiles {
protected:
    // An archive holding a record file of a beginning and then one byte repeated, written and
    // packed piece by piece by the program's archiver: the test never holds it whole.
    fs::path record_file_bomb(const std::string& name, const std::string& start, char repeated, std::uint64_t length)
    {
        const fs::path folder = root_ / ("bomb-" + name);
        fs::create_directories(folder);
        {
            std::ofstream out(folder / RecordFileName, std::ios::binary);
            out << start;
            const std::string piece(MegaByte, repeated);
            for (std::uint64_t written = 0; written < length; written += piece.size()) {
                out.write(piece.data(),
                          static_cast<std::streamsize>(std::min<std::uint64_t>(piece.size(), length - written)));
            }
        }
        fs::path archive = root_ / name;
        ProcessOptions options;
        options.working_directory = folder.string();
        options.output = ProcessOutput::null();
        EXPECT_TRUE(run_process(lha_add_arguments(lha_, archive.string(), {RecordFileName}), options).succeeded());
        fs::remove_all(folder);
        return archive;
    }

    // Opens the archive in a child process of its own, measured; the child reports whether the
    // project opened, the requesters shown and what the picture reader said.
    test::MeasuredRun open_measured(const fs::path& archive)
    {
        return test::run_measured([&] {
            std::string picture_said;
            door_.calls.read_picture = [&](const std::string& path, ObjectRecord& record) {
                PictureFile picture = read_picture_file(path);
                picture_said += picture.message;
                if (picture.outcome != PictureOutcome::Loaded) {
                    return -1;
                }
                record.fill_pixels = make_picture(picture.width, picture.height, std::move(picture.pixels));
                return 0;
            };
            const bool opened = load_project(archive.string());
            std::string report = opened ? "opened " + std::to_string(doc.ObjectCount) + " objects\n" : "refused\n";
            for (const std::string& error : errors_) {
                report += error + "\n";
            }
            return report + picture_said;
        });
    }
};

// A record file of 250 MB of one separator packs into a quarter of a megabyte.
TEST_F(HostileProject, RecordFileOfSeparatorsIsRefusedQuicklyAndCheaply)
{
    constexpr std::uint64_t Bomb = 250 * MegaByte;
    const struct {
        const char* what;
        const char* name;
        std::string start;
        char repeated;
    } cases[] = {
        {"line breaks", "newlines.tvo",
         std::string("4\x1f"
                     "1\x1f"),
         '\n'},
        {"record separators after an empty project", "separators.tvo",
         std::string("4\x1f"
                     "0\x1f"),
         '\x1f'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        errors_.clear();
        const fs::path archive = record_file_bomb(c.name, c.start, c.repeated, Bomb);
        EXPECT_LT(fs::file_size(archive), 300 * 1024u);
        const test::MeasuredRun run = open_measured(archive);
        ASSERT_TRUE(run.ended) << "the opening ran out of memory or crashed";
        EXPECT_TRUE(run.report.starts_with("refused\n")) << run.report;
        EXPECT_NE(run.report.find("I can't open the project !"), std::string::npos) << run.report;
        EXPECT_NE(run.report.find("holds 250.0 MB, more than the"), std::string::npos) << run.report;
        EXPECT_LE(run.peak_bytes, MostMemory) << run.peak_bytes / MegaByte << " MB";
        EXPECT_LT(run.took, MostTime);
        RecordProperty(std::string(c.name) + "_peak_MB", static_cast<int>(run.peak_bytes / MegaByte));
        RecordProperty(std::string(c.name) + "_ms", static_cast<int>(run.took.count() * 1000));
    }
    EXPECT_EQ(doc.ObjectCount, 0) << "the document here was never touched";
}

// An IFF picture of 20000 x 20000 pixels in 8 planes, ByteRun1: 6 MB of runs of 128 bytes, a
// few kilobytes once packed, that would unpack to 2 GB of rows and pixels.
std::string ilbm_bomb()
{
    constexpr unsigned Side = 20000;
    constexpr unsigned Planes = 8;
    const auto be16 = [](unsigned v) { return std::string{static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)}; };
    const auto be32 = [](std::size_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    const auto chunk = [&](const char* id, const std::string& data) {
        return std::string(id, 4) + be32(data.size()) + data + (data.size() % 2 != 0 ? std::string(1, '\0') : "");
    };
    const std::string bmhd = be16(Side) + be16(Side) + be16(0) + be16(0) + static_cast<char>(Planes) + '\0' + '\1' +
                             '\0' + be16(0) + "\x0a\x0b" + be16(Side) + be16(Side);
    const std::size_t rows = std::size_t{(Side + 15) / 16 * 2} * Planes * Side;
    std::string body;
    body.reserve(rows / 64);
    for (std::size_t made = 0; made < rows; made += 128) {
        body += "\x81";  // the next byte 128 times
        body += '\x55';
    }
    return chunk("FORM", "ILBM" + chunk("BMHD", bmhd) + chunk("CMAP", std::string(768, '\x40')) + chunk("BODY", body));
}

TEST_F(HostileProject, AnIffPictureTooLargeIsRefusedFromItsHeader)
{
    ObjectRecord pic = simple("bild");
    set_text(pic.fill_picture, "bomb.iff");
    const fs::path archive =
        pack("iff.tvo", {{RecordFileName, write_record_file(std::vector<ObjectRecord>{pic}, page_, 0)},
                         {"bomb.iff", ilbm_bomb()}});
    EXPECT_LT(fs::file_size(archive), 16 * 1024u);
    const test::MeasuredRun run = open_measured(archive);
    ASSERT_TRUE(run.ended) << "the opening ran out of memory or crashed";
    EXPECT_NE(run.report.find("too large: 20000 x 20000 pixels"), std::string::npos) << run.report;
    EXPECT_LE(run.peak_bytes, MostMemory) << run.peak_bytes / MegaByte << " MB";
    EXPECT_LT(run.took, MostTime);
    RecordProperty("iff_peak_MB", static_cast<int>(run.peak_bytes / MegaByte));
    RecordProperty("iff_ms", static_cast<int>(run.took.count() * 1000));
}

// A project whose three SVG pictures go to a converter that never ends: the tools of one opening
// share one budget, so the opening is refused once it is spent, not after a minute for each
// picture, and the document stays as it was.
TEST_F(HostileProject, ConvertersThatNeverEndShareOneBudget)
{
    door_.limits.document_time = std::chrono::milliseconds(2000);
    const std::string runs = (root_ / "converter runs").string();
    const std::string converter =
        test::write_script((root_ / "stuck-converter").string(), "echo run >> '" + runs + "'\nexec sleep 300");
    door_.calls.tool_path = [&](ExternalTool tool) {
        return tool == ExternalTool::Lha ? lha_ : tool == ExternalTool::Svg2png ? converter : default_tool_path(tool);
    };
    std::vector<ObjectRecord> objects;
    std::map<std::string, std::string> files;
    for (const char* name : {"a.svg", "b.svg", "c.svg"}) {
        ObjectRecord svg = simple("SVG");
        set_text(svg.fill_picture, name);
        objects.push_back(svg);
        files[name] = "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>";
    }
    files[RecordFileName] = write_record_file(objects, page_, 0);
    const fs::path archive = pack("slow pictures.tvo", files);
    add(simple("line"));

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(load_project(archive.string()));
    EXPECT_LT(std::chrono::steady_clock::now() - start, MostTime);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("did not finish within 2 seconds in all"), std::string::npos) << errors_[0];
    EXPECT_EQ(test::read_file(runs), "run\n") << "no converter starts once the budget is spent";
    ASSERT_EQ(doc.ObjectCount, 1);
    EXPECT_STREQ(doc.ObjectTable[1].type_word, "line");
    EXPECT_EQ(work_leftovers(), std::vector<std::string>{"svg"}) << "nothing unpacked is left";
    EXPECT_EQ(files_in(work_folder_path(WorkFolder::Svg)), std::vector<std::string>{});
}

}  // namespace
}  // namespace tivaro
