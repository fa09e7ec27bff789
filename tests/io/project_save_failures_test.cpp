// Saves that cannot be made: the message names the real cause (the system's own words, or the
// archiver's), the project file stays as it was, and neither a temporary archive beside it nor
// anything in the work root is left.

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/commands/open_file.h"
#include "io/project_files.h"
#include "project_fixture.h"
#include "tests/platform/sys/short_limits.h"

namespace tivaro {
namespace {

class SaveFailure : public ProjectFiles {
protected:
    void SetUp() override
    {
        ProjectFiles::SetUp();
        ObjectRecord pic = simple("bild");
        set_text(pic.text_content, "a caption");
        set_text(pic.fill_picture, picture("pictures/sun.png", "SUN").string());
        add(pic);
        before_ = doc.ObjectTable[1];
        projects_ = root_ / "projects";
        kept_ = projects_ / "kept.tvo";
        fs::create_directories(projects_);
        test::write_file(kept_.string(), "the old project");
    }

    // The message of the one requester, after checks that hold for every failed save.
    std::string expect_failed_and_nothing_changed()
    {
        EXPECT_EQ(errors_.size(), 1u);
        std::string message = errors_.empty() ? std::string() : errors_[0];
        EXPECT_NE(message.find("I can't save the project !"), std::string::npos) << message;
        EXPECT_EQ(message.find("Success"), std::string::npos) << message;
        EXPECT_EQ(doc.ObjectCount, 1);
        EXPECT_STREQ(doc.ObjectTable[1].text_content, before_.text_content);
        EXPECT_STREQ(doc.ObjectTable[1].fill_picture, before_.fill_picture);
        EXPECT_EQ(test::read_file(kept_.string()), "the old project");
        EXPECT_EQ(files_in(projects_), std::vector<std::string>{"kept.tvo"}) << "no temporary archive is left";
        EXPECT_EQ(work_leftovers(), std::vector<std::string>{});
        return message;
    }

    fs::path projects_;
    fs::path kept_;
    ObjectRecord before_;
};

TEST_F(SaveFailure, TheMessageNamesTheRealCause)
{
    fs::create_directories(root_ / "folder.tvo");
    const struct {
        const char* what;
        fs::path target;
        std::string archiver;  // empty: the program's own
        const char* cause;
    } cases[] = {
        {"onto a folder", root_ / "folder.tvo", "", "Is a directory"},
        {"into a missing folder", projects_ / "missing" / "x.tvo", "", "No such file or directory"},
        // Not even the superuser may make a file here.
        {"into a folder nobody may write", "/sys/tivaro-test.tvo", "", "Permission denied"},
        {"an archiver that fails with its own words", kept_,
         test::write_script(
             (root_ / "failing-lha").string(),
             "echo 'packing doc.exe'; echo 'lha: cannot write the archive: No space left on device' >&2; "
             "exit 1"),
         "lha: cannot write the archive: No space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        errors_.clear();
        lha_ = c.archiver.empty() ? default_tool_path(ExternalTool::Lha) : c.archiver;
        EXPECT_FALSE(save_project(c.target.string()));
        const std::string message = expect_failed_and_nothing_changed();
        EXPECT_NE(message.find(c.cause), std::string::npos) << message;
        EXPECT_TRUE(fs::is_empty(root_ / "folder.tvo"));
    }
}

// Stand-in archivers that never end or write without end, and pictures larger than a project may
// hold: each save is stopped within its limit and says which limit stopped it.
TEST_F(SaveFailure, EachLimitStopsTheSaveWithAClearMessage)
{
    door_.limits = test::short_tool_limits();
    const struct {
        const char* what;
        std::string archiver;
        std::vector<std::string> pictures;  // sizes in KB of extra pictures
        const char* says;
    } cases[] = {
        {"an archiver that never ends",
         test::write_script((root_ / "sleeper").string(), "sleep 30"),
         {},
         "did not finish within 1.5 seconds"},
        // The archive it is asked for is its second argument.
        {"an archiver that writes without end",
         test::write_script((root_ / "writer").string(), "yes > \"$2\""),
         {},
         "would write a file larger than 128 KB"},
        {"a picture larger than a member may be", "", {"100"}, "\"big0.png\" is larger than 64 KB"},
        {"pictures larger together than an archive may be",
         "",
         {"60", "60", "60", "60", "60"},
         "pictures together are larger than 256 KB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        renew_document(doc);
        add(before_);
        for (std::size_t i = 0; i < c.pictures.size(); ++i) {
            ObjectRecord pic = simple("bild");
            set_text(pic.text_content, "x");
            const std::string kilobytes(static_cast<std::size_t>(std::stoi(c.pictures[i])) * 1024, 'b');
            set_text(pic.fill_picture, picture("big" + std::to_string(i) + ".png", kilobytes).string());
            add(pic);
        }
        errors_.clear();
        lha_ = c.archiver.empty() ? default_tool_path(ExternalTool::Lha) : c.archiver;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(save_project(kept_.string()));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find(c.says), std::string::npos) << errors_[0];
        EXPECT_EQ(test::read_file(kept_.string()), "the old project");
        EXPECT_EQ(files_in(projects_), std::vector<std::string>{"kept.tvo"});
        EXPECT_EQ(work_leftovers(), std::vector<std::string>{});
    }
}

// A disk that fills while the project is written, in a mount namespace of a child process with
// a small file system of its own: under the project's folder, or under the work root.
TEST_F(SaveFailure, AFullDiskIsNamed)
{
    // A picture that does not compress, larger than the small disk.
    set_text(doc.ObjectTable[1].fill_picture, picture("noise.png", test::noise_bytes(99, 200 * 1024)).string());
    const fs::path small = root_ / "small";
    fs::create_directories(small);
    for (const bool work_root_on_small_disk : {false, true}) {
        SCOPED_TRACE(work_root_on_small_disk ? "work root on the full disk" : "project folder on the full disk");
        int pipe_ends[2];
        ASSERT_EQ(::pipe(pipe_ends), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::string answer = "skip";
            if (::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                ::mount("tivaro-test", small.c_str(), "tmpfs", 0, "size=128k") == 0) {
                if (work_root_on_small_disk) {
                    ::setenv("XDG_CACHE_HOME", (small / "cache").c_str(), 1);
                }
                errors_.clear();
                answer = save_project((small / "project.tvo").string()) ? "saved" : errors_.at(0);
                ::umount(small.c_str());
            }
            [[maybe_unused]] const auto written = ::write(pipe_ends[1], answer.data(), answer.size());
            ::_exit(0);
        }
        ::close(pipe_ends[1]);
        std::string answer;
        char buffer[4096];
        for (ssize_t n; (n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
            answer.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(pipe_ends[0]);
        ::waitpid(child, nullptr, 0);
        if (answer == "skip") {
            GTEST_SKIP() << "no mount namespace for a small disk (the test needs to run as root)";
        }
        EXPECT_NE(answer.find("I can't save the project !"), std::string::npos) << answer;
        EXPECT_NE(answer.find("No space left on device"), std::string::npos) << answer;
        EXPECT_EQ(answer.find("Success"), std::string::npos) << answer;
        EXPECT_TRUE(fs::is_empty(small)) << "the small disk was the child's alone";
    }
}

TEST_F(ProjectFiles, ANameAsLongAsTheFileSystemAllowsIsSaved)
{
    add(simple("line"));
    const long longest = ::pathconf(root_.c_str(), _PC_NAME_MAX);
    ASSERT_GT(longest, 20);
    fs::create_directories(root_ / "projects");
    const fs::path archive = root_ / "projects" / (std::string(static_cast<std::size_t>(longest) - 4, 'n') + ".tvo");
    ASSERT_TRUE(save_project(archive.string())) << errors_.front();
    EXPECT_EQ(files_in(root_ / "projects"), std::vector<std::string>{archive.filename().string()});
    renew_document(doc);
    ASSERT_TRUE(load_project(archive.string()));
    EXPECT_EQ(doc.ObjectCount, 1);
}

}  // namespace
}  // namespace tivaro
