// Two programs at once: each works in its own work root, so what one opens, imports or saves
// never takes the place of the other's pictures. One process holds both programs' state here
// (their documents and work roots, switched as the two would run); a second test runs two real
// processes that save at the same moments.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/commands/open_file.h"
#include "io/project_files.h"
#include "io/svg_import.h"
#include "platform/sys/lha_archive.h"
#include "platform/sys/work_root.h"
#include "project_fixture.h"

namespace tivaro {
namespace {

// One program's document: its records, kept while the other program runs.
struct Program {
    explicit Program(const fs::path& base) : root(base) {}
    WorkRoot root;
    std::vector<ObjectRecord> records;

    void keep(const Document& doc)
    {
        records.assign(doc.ObjectTable.begin(), doc.ObjectTable.begin() + doc.ObjectCount + 1);
    }
    void resume(Document& doc) const
    {
        renew_document(doc);
        std::copy(records.begin(), records.end(), doc.ObjectTable.begin());
        doc.ObjectCount = static_cast<int>(records.size()) - 1;
    }
};

class TwoPrograms : public ProjectFiles {
protected:
    // The members of an archive by name.
    static std::map<std::string, std::string> members_of(const fs::path& archive)
    {
        std::vector<LhaMember> members;
        EXPECT_TRUE(read_lha_archive(archive.string(), members));
        std::map<std::string, std::string> by_name;
        for (LhaMember& m : members) {
            by_name[m.name] = std::move(m.data);
        }
        return by_name;
    }

    // A project of pictures under the same names in every program, each with its own bytes.
    fs::path project(const std::string& name, const std::string& a_png, const std::string& logo_png)
    {
        std::vector<ObjectRecord> objects;
        for (const char* picture : {"a.png", "logo.png"}) {
            ObjectRecord pic = simple("bild");
            set_text(pic.fill_picture, picture);
            objects.push_back(pic);
        }
        return pack(name,
                    {{"doc.exe", write_record_file(objects, page_, 0)}, {"a.png", a_png}, {"logo.png", logo_png}});
    }
};

TEST_F(TwoPrograms, EachSavesItsOwnPicturesByteForByte)
{
    const std::string a_of_a = test::noise_bytes(1, 30000);
    const std::string logo_of_a = test::noise_bytes(2, 5000);
    const std::string a_of_b = test::noise_bytes(3, 30000);
    const fs::path project_a = project("a.tvo", a_of_a, logo_of_a);
    const fs::path project_b = project("b.tvo", a_of_b, test::noise_bytes(4, 5000));

    Program a(work_roots_folder());
    Program b(work_roots_folder());
    ASSERT_TRUE(a.root.valid() && b.root.valid());
    {
        const WorkRootInUse running(a.root);
        ASSERT_TRUE(load_project(project_a.string()));
        // A also has a picture of an OpenOffice Draw document it imported, kept by absolute path.
        StagingFolder office(WorkFolder::Office);
        test::write_file((office.path() / "drawn.png").string(), "DRAWN IN A");
        ASSERT_TRUE(office.commit());
        ObjectRecord drawn = simple("bild");
        set_text(drawn.fill_picture, (work_folder_path(WorkFolder::Office) / "drawn.png").string());
        add(drawn);
        a.keep(doc);
    }
    {
        // B opens a project with pictures of the same names, and imports a drawing of its own.
        const WorkRootInUse running(b.root);
        ASSERT_TRUE(load_project(project_b.string()));
        StagingFolder office(WorkFolder::Office);
        test::write_file((office.path() / "drawn.png").string(), "DRAWN IN B");
        ASSERT_TRUE(office.commit());
        b.keep(doc);
    }
    const fs::path saved = root_ / "a saved.tvo";
    {
        const WorkRootInUse running(a.root);
        a.resume(doc);
        ASSERT_TRUE(save_project(saved.string())) << errors_.front();
    }
    const auto members = members_of(saved);
    ASSERT_EQ(members.size(), 4u);
    EXPECT_TRUE(members.at("a.png") == a_of_a) << "A's own picture, byte for byte";
    EXPECT_TRUE(members.at("logo.png") == logo_of_a);
    EXPECT_EQ(members.at("drawn.png"), "DRAWN IN A");
    EXPECT_TRUE(errors_.empty());
}

// Two real processes, each with its own document and pictures of the same names, save again and
// again at the same moments: every archive holds its own program's pictures.
TEST_F(TwoPrograms, SavingAtTheSameMomentsKeepsEachProgramsPictures)
{
    constexpr int Saves = 8;
    const std::string pictures[2] = {test::noise_bytes(5, 40000), test::noise_bytes(6, 40000)};
    std::vector<pid_t> children;
    for (int p = 0; p < 2; ++p) {
        const fs::path source = root_ / ("program" + std::to_string(p)) / "a.png";
        fs::create_directories(source.parent_path());
        test::write_file(source.string(), pictures[p]);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // A program of its own: its own work root, its own document.
            const WorkRoot root(work_roots_folder());
            const WorkRootInUse running(root);
            renew_document(doc);
            ObjectRecord pic = simple("bild");
            set_text(pic.fill_picture, source.string());
            add(pic);
            int failures = 0;
            for (int i = 0; i < Saves; ++i) {
                const fs::path archive = root_ / ("p" + std::to_string(p) + "-" + std::to_string(i) + ".tvo");
                failures += save_project(archive.string()) ? 0 : 1;
            }
            ::_exit(failures);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int p = 0; p < 2; ++p) {
        for (int i = 0; i < Saves; ++i) {
            const auto members = members_of(root_ / ("p" + std::to_string(p) + "-" + std::to_string(i) + ".tvo"));
            ASSERT_EQ(members.count("a.png"), 1u);
            EXPECT_TRUE(members.at("a.png") == pictures[p]) << "program " << p << ", save " << i;
        }
    }
}

// Two real processes import SVG drawings of different sizes at the same moments: each gets the
// picture of its own drawing, every time.
TEST_F(TwoPrograms, SvgImportsAtTheSameMomentsEachGetTheirOwnPicture)
{
    if (!tool_present(default_tool_path(ExternalTool::Svg2png))) {
        GTEST_SKIP() << "no SVG converter";
    }
    constexpr int Imports = 10;
    const int widths[2] = {40, 70};
    std::vector<pid_t> children;
    for (int p = 0; p < 2; ++p) {
        const std::string width = std::to_string(widths[p]);
        const std::string svg =
            file("drawing" + std::to_string(p) + ".svg", "<svg xmlns='http://www.w3.org/2000/svg' width='" + width +
                                                             "' height='10'>"
                                                             "<rect width='" +
                                                             width + "' height='10' fill='red'/></svg>");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const WorkRoot root(work_roots_folder());
            const WorkRootInUse running(root);
            int wrong = 0;
            for (int i = 0; i < Imports; ++i) {
                // The stand-in loader keeps the PNG's bytes: its width stands at bytes 16 to 19.
                const bool loaded = import_svg(svg, doc.ObjectTable[1], read_request()).status.ok;
                const std::string png = fill_bytes(1);
                const int got = loaded && png.size() > 20
                                    ? static_cast<unsigned char>(png[18]) * 256 + static_cast<unsigned char>(png[19])
                                    : -1;
                // One pixel a point: three quarters of the drawing's pixels, rounded.
                wrong += got == (widths[p] * 3 + 2) / 4 ? 0 : 1;
            }
            ::_exit(wrong);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "imports that got another picture: " << WEXITSTATUS(status);
    }
}

}  // namespace
}  // namespace tivaro
