/*
 * Tests WorkRoot, a private folder made for one running program below a shared base folder and
 * removed along with the object. It also tests remove_abandoned_work_roots, which clears the roots
 * of ended programs only, and the link, owner and permission checks on the path to base. A forked
 * child plays a second live program. The fixture points XDG_CACHE_HOME into a scratch folder and
 * names base as the folder that holds the roots, the same folder in which work_root lies.
 */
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
    // Must stay declared after scratch: members are built in declaration order, and this one is
    // built from scratch's path.
    fs::path base = scratch.path() / "cache/tivaro/work";
};

fs::perms permissions_of(const fs::path& path)
{
    // symlink_status judges a link by itself, not by its target. The mask keeps the set-id and
    // sticky bits, so equality with owner_all (0700) also requires those bits to be clear.
    return fs::symlink_status(path).permissions() & fs::perms::mask;
}

std::ptrdiff_t entries_in(const fs::path& folder)
{
    // Counts direct entries only. The throwing directory_iterator constructor used here needs the
    // folder to exist.
    return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
}

TEST_F(WorkRootTest, EachProgramGetsAPrivateRootOfItsOwnThatGoesWithIt)
{
    fs::path first_path;
    {
        // Two roots on the same base in one process still get distinct folders.
        const WorkRoot first(base);
        const WorkRoot second(base);
        ASSERT_TRUE(first.valid()) << first.error();
        ASSERT_TRUE(second.valid()) << second.error();
        EXPECT_NE(first.path(), second.path());
        for (const fs::path& folder : {first.path(), second.path(), base}) {
            // base is checked as a child of the tivaro cache folder, each root as a child of base,
            // and all three must be exactly 0700.
            EXPECT_EQ(folder.parent_path(), folder == base ? base.parent_path() : base);
            EXPECT_EQ(permissions_of(folder), fs::perms::owner_all) << folder;
        }
        first_path = first.path();
        test::write_file((first.path() / "picture.png").string(), "pixels");
    }
    // Leaving the scope removed the root with its file in it, and no other entry is left in base.
    EXPECT_FALSE(fs::exists(first_path));
    EXPECT_EQ(entries_in(base), 0);
}

TEST_F(WorkRootTest, AStartingProgramRemovesOnlyTheRootsOfEndedPrograms)
{
    const WorkRoot ours(base);
    ASSERT_TRUE(ours.valid());

    // Another program, alive until it is killed, with a root of its own.
    int ready[2];
    // The pipe lets the parent wait until the child's root exists before it counts entries.
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        // The child makes its root, writes into it and reports whether it is valid. It then sleeps
        // in pause until it is killed, so its root stays in use.
        const WorkRoot root(base);
        test::write_file((root.path() / "doc.exe").string(), "its project");
        const char done = root.valid() ? 'y' : 'n';
        [[maybe_unused]] const auto written = ::write(ready[1], &done, 1);
        ::pause();
        ::_exit(0);
    }
    char done = 0;
    // Blocks until the child has written its one byte; 'y' means its root was valid.
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ASSERT_EQ(done, 'y');
    ::close(ready[0]);
    ::close(ready[1]);
    // The two entries are this process's root and the child's.
    ASSERT_EQ(entries_in(base), 2);

    remove_abandoned_work_roots(base);
    EXPECT_EQ(entries_in(base), 2) << "a running program keeps its root";

    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    // SIGKILL runs no destructors, so the child's root outlives it.
    EXPECT_EQ(entries_in(base), 2) << "a killed program cannot clean up after itself";
    // Only now, with the child reaped, is its root removed, while ours remains.
    remove_abandoned_work_roots(base);
    EXPECT_EQ(entries_in(base), 1);
    EXPECT_TRUE(fs::exists(ours.path()));
}

// Below the cache root nothing is followed: a link in place of the roots' folder is refused,
// even the user's own.
TEST_F(WorkRootTest, APlantedSymlinkBelowTheCacheRootIsNeverFollowed)
{
    const fs::path elsewhere = scratch.path() / "elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directories(base.parent_path());
    // base itself becomes a link to a folder the test owns. WorkRoot must refuse it and create
    // nothing in the target.
    fs::create_directory_symlink(elsewhere, base);
    const WorkRoot root(base);
    EXPECT_FALSE(root.valid());
    EXPECT_NE(root.error().find("not a folder"), std::string::npos) << root.error();
    EXPECT_EQ(entries_in(elsewhere), 0);
}

// A cache moved to another disk and linked into place by its user works; the roots made through
// the link keep their checks (private, real folders of the user's, in the folder linked to).
TEST_F(WorkRootTest, ACacheRootLinkedByItsUserIsUsed)
{
    const fs::path moved = scratch.path() / "other-disk/tivaro-cache";
    fs::create_directories(moved);
    fs::permissions(moved, fs::perms(0755));
    fs::create_directories(base.parent_path().parent_path());
    // The tivaro cache folder, the parent of base, is replaced by a link to a folder with mode
    // 0755.
    fs::create_directory_symlink(moved, base.parent_path());
    {
        const WorkRoot root(base);
        ASSERT_TRUE(root.valid()) << root.error();
        EXPECT_TRUE(fs::is_symlink(base.parent_path())) << "the link stays";
        EXPECT_TRUE(fs::is_directory(moved / "work" / root.path().filename()));
        // The linked-to folder is tightened from 0755 to 0700, and so are the work folder and the
        // root made through the link.
        for (const fs::path& folder : {moved, moved / "work", moved / "work" / root.path().filename()}) {
            EXPECT_EQ(permissions_of(folder), fs::perms::owner_all) << folder;
        }
    }
    // Destroying the root removes it from the linked-to folder, leaving work empty.
    EXPECT_EQ(entries_in(moved / "work"), 0);
}

// The link must be the user's, and so must the folder it leads to.
TEST_F(WorkRootTest, ACacheRootLinkOfAnotherUserOrToTheirFolderIsRefused)
{
    // Giving a link or a folder to another user needs root, so every other user skips the test.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only the superuser can give a link or a folder to another user";
    }
    const fs::path elsewhere = scratch.path() / "elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directories(base.parent_path().parent_path());
    const fs::path link = base.parent_path();
    fs::create_directory_symlink(elsewhere, link);
    const struct {
        const char* name;
        uid_t link_owner;
        uid_t folder_owner;
        const char* says;
    } cases[] = {
        {"link of another user", 65534, 0, "not a folder"},
        {"own link to another user's folder", 0, 65534, "belongs to another user"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // lchown changes the link's own owner; chown follows the link and changes the folder it
        // leads to.
        ASSERT_EQ(::lchown(link.c_str(), c.link_owner, c.link_owner), 0);
        ASSERT_EQ(::chown(elsewhere.c_str(), c.folder_owner, c.folder_owner), 0);
        const WorkRoot root(base);
        EXPECT_FALSE(root.valid());
        EXPECT_NE(root.error().find(c.says), std::string::npos) << root.error();
        EXPECT_EQ(entries_in(elsewhere), 0);
    }
}

TEST_F(WorkRootTest, AFolderOthersCouldWriteIsMadePrivate)
{
    fs::create_directories(base);
    // base is opened to everyone (0777). WorkRoot must narrow it to 0700 rather than fail.
    fs::permissions(base, fs::perms::all);
    const WorkRoot root(base);
    ASSERT_TRUE(root.valid()) << root.error();
    EXPECT_EQ(permissions_of(base), fs::perms::owner_all);
}

TEST_F(WorkRootTest, WorkFoldersLieInTheRootInUse)
{
    // work_root() is this process's own root, which lies directly in base.
    const fs::path own = work_root();
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(own.parent_path(), base);
    EXPECT_EQ(work_folder_path(WorkFolder::Load), own / "l");
    {
        const WorkRoot other(base);
        // While in_use lives, work_folder_path resolves against other; once it is gone, paths
        // return to the process's own root.
        const WorkRootInUse in_use(other);
        EXPECT_EQ(work_folder_path(WorkFolder::Load), other.path() / "l");
    }
    EXPECT_EQ(work_folder_path(WorkFolder::Load), own / "l");
}

}  // namespace
}  // namespace tivaro
