#include "platform/sys/replacement_file.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/platform/sys/scratch.h"

namespace tivaro {
namespace {

namespace fs = std::filesystem;

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::size_t entries(const fs::path& folder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(ReplacementFile, TargetAppearsOnlyWhenCommitted)
{
    test::ScratchFolder scratch;
    const std::string target = scratch / "out.pdf";
    {
        ReplacementFile file(target);
        ASSERT_TRUE(file.valid()) << file.error();
        EXPECT_TRUE(file.write("half", 4));
        EXPECT_FALSE(fs::exists(target));
    }
    EXPECT_EQ(entries(scratch.path()), 0u) << "an abandoned file leaves nothing behind";

    ReplacementFile file(target);
    ASSERT_TRUE(file.write("whole", 5));
    EXPECT_EQ(entries(scratch.path()), 0u) << "the file has no name while it is written";
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(read_file(target), "whole");
    EXPECT_EQ(entries(scratch.path()), 1u);
    // A new file gets the permissions the user's umask gives.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(static_cast<mode_t>(fs::status(target).permissions()), 0666 & ~mask);
}

TEST(ReplacementFile, ReplacesAnExistingFileKeepingItsPermissions)
{
    test::ScratchFolder scratch;
    const std::string target = scratch / "out.ps";
    std::ofstream(target) << "earlier";
    fs::permissions(target, fs::perms(0600));
    ReplacementFile file(target);
    ASSERT_TRUE(file.write("later", 5));
    EXPECT_EQ(read_file(target), "earlier") << "until the commit the earlier file is whole";
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(read_file(target), "later");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0600));
}

// A target that is a symbolic link stays a link: the file it ends at is replaced, atomically in
// that file's own folder (nothing is left beside the link), and keeps its permissions.
TEST(ReplacementFile, ALinkStaysALinkAndItsFileIsReplaced)
{
    const struct {
        const char* name;
        std::string link_to;  // where the link in "desk" points
        const char* file;     // the file that must be written, in the scratch folder
        bool file_exists;     // the file is there before the save
    } cases[] = {
        {"absolute", "", "disk/flyer.tvo", true},
        {"relative", "../disk/flyer.tvo", "disk/flyer.tvo", true},
        {"chain of two", "second", "disk/flyer.tvo", true},
        {"dangling", "../disk/new.tvo", "disk/new.tvo", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScratchFolder scratch;
        fs::create_directory(scratch / "desk");
        fs::create_directory(scratch / "disk");
        const std::string file = scratch / c.file;
        if (c.file_exists) {
            std::ofstream(file) << "old";
            fs::permissions(file, fs::perms(0640));
        }
        const std::string link = scratch / "desk/flyer.tvo";
        if (c.link_to.empty()) {
            fs::create_symlink(file, link);
        } else if (c.link_to == "second") {
            fs::create_symlink(file, scratch / "desk/second");
            fs::create_symlink("second", link);
        } else {
            fs::create_symlink(c.link_to, link);
        }
        const std::size_t desk_entries = entries(scratch / "desk");

        ReplacementFile out(link);
        ASSERT_TRUE(out.valid()) << out.error();
        ASSERT_TRUE(out.write("new", 3));
        ASSERT_TRUE(out.commit()) << out.error();

        EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
        EXPECT_EQ(read_file(file), "new");
        EXPECT_EQ(read_file(link), "new");
        EXPECT_EQ(entries(scratch / "desk"), desk_entries) << "nothing is left beside the link";
        EXPECT_EQ(entries(scratch / "disk"), 1u) << "nothing is left beside the file";
        if (c.file_exists) {
            EXPECT_EQ(fs::status(file).permissions(), fs::perms(0640));
        }
    }
}

TEST(ReplacementFile, ALoopOfLinksIsRefusedAndChangesNothing)
{
    test::ScratchFolder scratch;
    const std::string a = scratch / "a.tvo";
    fs::create_symlink("b.tvo", a);
    fs::create_symlink("a.tvo", scratch / "b.tvo");
    ReplacementFile out(a);
    EXPECT_FALSE(out.valid());
    const Status status = out.commit();
    EXPECT_FALSE(status);
    EXPECT_NE(status.message.find(a), std::string::npos) << status.message;
    EXPECT_NE(status.message.find("Too many levels of symbolic links"), std::string::npos) << status.message;
    EXPECT_TRUE(fs::is_symlink(a));
    EXPECT_EQ(entries(scratch.path()), 2u);
}

// In a folder that everyone writes to and only owners delete from (as /tmp), another user's
// link is not followed: a save there must not become a write over a file that user chose.
TEST(ReplacementFile, AnotherUsersLinkInASharedFolderIsNotFollowed)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only the superuser can give a link to another user";
    }
    test::ScratchFolder scratch;
    const std::string shared = scratch / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms(01777));
    const std::string victim = scratch / "victim.txt";
    std::ofstream(victim) << "mine";
    const std::string link = shared + "/out.pdf";
    fs::create_symlink(victim, link);
    ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);

    ReplacementFile out(link);
    EXPECT_FALSE(out.valid());
    EXPECT_FALSE(out.write("evil", 4));
    const Status status = out.commit();
    EXPECT_FALSE(status);
    EXPECT_NE(status.message.find("link of another user"), std::string::npos) << status.message;
    EXPECT_EQ(read_file(victim), "mine");

    // The user's own link there is followed.
    ASSERT_EQ(::lchown(link.c_str(), 0, 0), 0);
    ReplacementFile own(link);
    ASSERT_TRUE(own.write("new", 3));
    ASSERT_TRUE(own.commit()) << own.error();
    EXPECT_EQ(read_file(victim), "new");
}

TEST(ReplacementFile, FolderThatCannotTakeTheFileIsReported)
{
    test::ScratchFolder scratch;
    std::ofstream(scratch / "plain") << "x";
    for (const std::string& target : {scratch / "missing/out.svg", scratch / "plain/out.svg"}) {
        ReplacementFile file(target);
        EXPECT_FALSE(file.valid());
        EXPECT_NE(file.error().find(target), std::string::npos) << file.error();
        EXPECT_FALSE(file.write("x", 1));
        const Status status = file.commit();
        EXPECT_FALSE(status);
        EXPECT_FALSE(status.message.empty());
    }
}

TEST(ReplacementFile, NamesTheRealCauseWhenTheFileCannotBeWritten)
{
    test::ScratchFolder scratch;
    fs::create_directory(scratch / "folder.tvo");
    const struct {
        std::string target;
        const char* cause;
    } cases[] = {
        {scratch / "folder.tvo", "Is a directory"},
        {scratch / "missing/out.tvo", "No such file or directory"},
        // Not even the superuser may make a file here.
        {"/sys/tivaro-test.tvo", "Permission denied"},
    };
    for (const auto& c : cases) {
        ReplacementFile file(c.target);
        const Status status = file.commit();
        EXPECT_FALSE(status);
        EXPECT_NE(status.message.find(c.target), std::string::npos) << status.message;
        EXPECT_NE(status.message.find(c.cause), std::string::npos) << status.message;
        EXPECT_EQ(status.message.find("Success"), std::string::npos) << status.message;
    }
    EXPECT_TRUE(fs::is_directory(scratch / "folder.tvo")) << "the folder stays a folder";
}

TEST(ReplacementFile, TakesANameAsLongAsTheFileSystemAllows)
{
    test::ScratchFolder scratch;
    const long longest = ::pathconf(scratch.path().c_str(), _PC_NAME_MAX);
    ASSERT_GT(longest, 20);
    const std::string target = scratch / (std::string(static_cast<std::size_t>(longest) - 4, 'n') + ".tvo");
    ReplacementFile file(target);
    ASSERT_TRUE(file.write("whole", 5));
    ASSERT_TRUE(file.commit()) << file.error();
    EXPECT_EQ(read_file(target), "whole");
}

TEST(ReplacementFile, AWriterKilledBeforeItsCommitLeavesNothing)
{
    test::ScratchFolder scratch;
    const std::string target = scratch / "out.tvo";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        ReplacementFile file(target);
        const std::string half(200000, 'x');
        file.write(half.data(), half.size());
        [[maybe_unused]] const auto written = ::write(ready[1], "w", 1);
        ::pause();
        ::_exit(0);
    }
    char w = 0;
    ASSERT_EQ(::read(ready[0], &w, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    EXPECT_EQ(entries(scratch.path()), 0u);
}

}  // namespace
}  // namespace tivaro
