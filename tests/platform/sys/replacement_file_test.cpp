#include "platform/sys/replacement_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <vector>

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

std::set<std::string> names_in(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Runs body in a child process that reports when it is ready and then waits to be killed; the
// child is killed before this returns.
template <typename Body>
void run_and_kill(Body body)
{
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        body();
        [[maybe_unused]] const auto written = ::write(ready[1], "r", 1);
        ::pause();
        ::_exit(0);
    }
    char r = 0;
    EXPECT_EQ(::read(ready[0], &r, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

// A file as a writer holds it while it places it: with a temporary name and locked.
int locked_file(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0 && ::flock(fd, LOCK_EX) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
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
    run_and_kill([&] {
        // Kept past the body: the child waits to be killed with the file half written.
        static ReplacementFile file(target);
        const std::string half(200000, 'x');
        file.write(half.data(), half.size());
    });
    EXPECT_EQ(entries(scratch.path()), 0u);
}

// A writer killed in the moment between naming its file and renaming it leaves the temporary
// name behind. The next commit into that folder removes what dead writers left, and never the
// file of a writer that is still at work, whose lock marks it as taken.
TEST(ReplacementFile, ACommitRemovesTheTemporaryFilesOfKilledWritersOnly)
{
    test::ScratchFolder scratch;
    std::ofstream(scratch / ".tivaro-a1B2c3") << "left without a lock";
    run_and_kill([&] {
        // Held until the child is killed, as a writer holds its file.
        [[maybe_unused]] static const int held = locked_file(scratch / ".tivaro-Zz9yX8");
        std::ofstream(scratch / ".tivaro-Zz9yX8") << "locked until the writer was killed";
    });
    ASSERT_TRUE(fs::exists(scratch / ".tivaro-Zz9yX8"));
    const int live = locked_file(scratch / ".tivaro-live01");
    ASSERT_GE(live, 0);
    ASSERT_EQ(::write(live, "mine", 4), 4);

    ReplacementFile file(scratch / "out.tvo");
    ASSERT_TRUE(file.write("whole", 5));
    ASSERT_TRUE(file.commit()) << file.error();
    EXPECT_EQ(names_in(scratch.path()), (std::set<std::string>{"out.tvo", ".tivaro-live01"}));
    EXPECT_EQ(read_file(scratch / ".tivaro-live01"), "mine") << "a live writer's file is left alone";
    ::close(live);

    // Once its writer is gone, the next commit takes it too.
    ReplacementFile next(scratch / "other.tvo");
    ASSERT_TRUE(next.commit()) << next.error();
    EXPECT_EQ(names_in(scratch.path()), (std::set<std::string>{"out.tvo", "other.tvo"}));
}

// Only a regular file of the user's own with exactly a temporary name is taken: whatever merely
// looks like one stays, and a link is not followed to its file.
TEST(ReplacementFile, WhatOnlyLooksLikeATemporaryFileStays)
{
    test::ScratchFolder scratch;
    const std::string kept = scratch / "kept.txt";
    std::ofstream(kept) << "kept";
    const std::set<std::string> files = {".tivaro-abc",        ".tivaro-abcdefg", ".tivaro-abc_12",
                                         ".tivaro-abc-12",     "tivaro-abcdef",   ".Tivaro-abcdef",
                                         ".tivaro-abcdef.tvo", "x.tivaro-abcdef", ".tivaro-"};
    for (const std::string& name : files) {
        std::ofstream(scratch / name) << name;
    }
    fs::create_directory(scratch / ".tivaro-dir123");
    std::ofstream(scratch / ".tivaro-dir123/inside") << "inside";
    fs::create_symlink(kept, scratch / ".tivaro-lnk123");
    // A pipe must not hold the save up: opening one waits for a writer.
    ASSERT_EQ(::mkfifo((scratch / ".tivaro-fifo12").c_str(), 0600), 0);
    if (::geteuid() == 0) {
        std::ofstream(scratch / ".tivaro-other1") << "another user's";
        ASSERT_EQ(::chown((scratch / ".tivaro-other1").c_str(), 65534, 65534), 0);
    }
    const std::set<std::string> before = names_in(scratch.path());

    ReplacementFile file(scratch / "out.tvo");
    ASSERT_TRUE(file.commit()) << file.error();
    std::set<std::string> expected = before;
    expected.insert("out.tvo");
    EXPECT_EQ(names_in(scratch.path()), expected);
    for (const std::string& name : files) {
        EXPECT_EQ(read_file(scratch / name), name);
    }
    EXPECT_EQ(read_file(kept), "kept");
    EXPECT_EQ(read_file(scratch / ".tivaro-dir123/inside"), "inside");
}

// Several files committed together (an export of a file a page): every one placed with its own
// bytes, a killed writer's temporary file cleared as by a single commit, and the first file that
// cannot be placed stops the rest and says why.
TEST(ReplacementFile, CommittedTogetherEachFileIsPlacedAndAKilledWritersFileCleared)
{
    test::ScratchFolder scratch;
    std::ofstream(scratch / ".tivaro-q1W2e3") << "left without a lock";
    std::vector<std::unique_ptr<ReplacementFile>> files;
    for (const char* name : {"flyer-1.svg", "flyer-2.svg", "flyer-3.svg"}) {
        files.push_back(std::make_unique<ReplacementFile>(scratch / name));
        ASSERT_TRUE(files.back()->write(name, 11));
    }
    ASSERT_TRUE(ReplacementFile::commit_all(files));
    EXPECT_EQ(names_in(scratch.path()), (std::set<std::string>{"flyer-1.svg", "flyer-2.svg", "flyer-3.svg"}));
    EXPECT_EQ(read_file(scratch / "flyer-2.svg"), "flyer-2.svg");

    files.clear();
    files.push_back(std::make_unique<ReplacementFile>(scratch / "a.eps"));
    fs::create_directory(scratch / "b.eps");
    files.push_back(std::make_unique<ReplacementFile>(scratch / "b.eps"));
    files.push_back(std::make_unique<ReplacementFile>(scratch / "c.eps"));
    const Status status = ReplacementFile::commit_all(files);
    EXPECT_FALSE(status);
    EXPECT_NE(status.message.find("b.eps"), std::string::npos) << status.message;
    EXPECT_FALSE(fs::exists(scratch / "c.eps")) << "nothing is placed after the file that failed";
}

}  // namespace
}  // namespace tivaro
