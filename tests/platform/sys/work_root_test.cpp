#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>

#include "platform/sys/work_folder.h"
#include "platform/sys/work_root.h"
#include "scratch.h"

namespace tivaro {
namespace {

namespace fs = std::filesystem;

class WorkRootTest : public ::testing::Test {
protected:
    test::ScratchFolder scratch;
    test::ScopedEnv cache{"XDG_CACHE_HOME", scratch / "cache"};
    fs::path base = scratch.path() / "cache/tivaro/work";
};

fs::perms permissions_of(const fs::path& path)
{
    return fs::symlink_status(path).permissions() & fs::perms::mask;
}

std::ptrdiff_t entries_in(const fs::path& folder)
{
    return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
}

TEST_F(WorkRootTest, EachProgramGetsAPrivateRootOfItsOwnThatGoesWithIt)
{
    fs::path first_path;
    {
        const WorkRoot first(base);
        const WorkRoot second(base);
        ASSERT_TRUE(first.valid()) << first.error();
        ASSERT_TRUE(second.valid()) << second.error();
        EXPECT_NE(first.path(), second.path());
        for (const fs::path& folder : {first.path(), second.path(), base}) {
            EXPECT_EQ(folder.parent_path(), folder == base ? base.parent_path() : base);
            EXPECT_EQ(permissions_of(folder), fs::perms::owner_all) << folder;
        }
        first_path = first.path();
        test::write_file((first.path() / "picture.png").string(), "pixels");
    }
    EXPECT_FALSE(fs::exists(first_path));
    EXPECT_EQ(entries_in(base), 0);
}

TEST_F(WorkRootTest, AStartingProgramRemovesOnlyTheRootsOfEndedPrograms)
{
    const WorkRoot ours(base);
    ASSERT_TRUE(ours.valid());

    // Another program, alive until it is killed, with a root of its own.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        const WorkRoot root(base);
        test::write_file((root.path() / "doc.exe").string(), "its project");
        const char done = root.valid() ? 'y' : 'n';
        [[maybe_unused]] const auto written = ::write(ready[1], &done, 1);
        ::pause();
        ::_exit(0);
    }
    char done = 0;
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ASSERT_EQ(done, 'y');
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_EQ(entries_in(base), 2);

    remove_abandoned_work_roots(base);
    EXPECT_EQ(entries_in(base), 2) << "a running program keeps its root";

    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    EXPECT_EQ(entries_in(base), 2) << "a killed program cannot clean up after itself";
    remove_abandoned_work_roots(base);
    EXPECT_EQ(entries_in(base), 1);
    EXPECT_TRUE(fs::exists(ours.path()));
}

TEST_F(WorkRootTest, APlantedSymlinkIsNeverFollowed)
{
    const fs::path elsewhere = scratch.path() / "elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directories(base.parent_path().parent_path());
    for (const fs::path& planted : {base.parent_path(), base}) {
        SCOPED_TRACE(planted.string());
        fs::remove_all(base.parent_path());
        fs::create_directories(planted.parent_path());
        fs::create_directory_symlink(elsewhere, planted);
        const WorkRoot root(base);
        EXPECT_FALSE(root.valid());
        EXPECT_NE(root.error().find("not a folder"), std::string::npos) << root.error();
        EXPECT_EQ(entries_in(elsewhere), 0);
    }
}

TEST_F(WorkRootTest, AFolderOthersCouldWriteIsMadePrivate)
{
    fs::create_directories(base);
    fs::permissions(base, fs::perms::all);
    const WorkRoot root(base);
    ASSERT_TRUE(root.valid()) << root.error();
    EXPECT_EQ(permissions_of(base), fs::perms::owner_all);
}

TEST_F(WorkRootTest, WorkFoldersLieInTheRootInUse)
{
    const fs::path own = work_root();
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(own.parent_path(), base);
    EXPECT_EQ(work_folder_path(WorkFolder::Load), own / "l");
    {
        const WorkRoot other(base);
        const WorkRootInUse in_use(other);
        EXPECT_EQ(work_folder_path(WorkFolder::Load), other.path() / "l");
    }
    EXPECT_EQ(work_folder_path(WorkFolder::Load), own / "l");
}

}  // namespace
}  // namespace tivaro
