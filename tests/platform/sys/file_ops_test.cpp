/*
 * Checks the file helpers. copy_file replaces a target's contents and keeps the source, survives
 * copying a file onto itself under another spelling, and reports a missing source or folder
 * without creating anything. In a world-writable sticky folder, it refuses to write through a
 * symbolic link and makes a new file that only the owner can read and write. delete_tree and
 * delete_files_with_prefix succeed when there is nothing left to remove.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sys/file_ops.h"
#include "scratch.h"

namespace tivaro {
namespace {

namespace fs = std::filesystem;

TEST(CopyFile, ReplacesTheTargetAndKeepsTheSource)
{
    test::ScratchFolder scratch;
    // The source name holds a space and shell syntax. The target is longer than the source, so the
    // old tail would show if the copy did not truncate.
    test::write_file(scratch / "a b$(x).png", "new");
    test::write_file(scratch / "target.png", "older and longer");
    ASSERT_TRUE(copy_file(scratch / "a b$(x).png", scratch / "target.png"));
    EXPECT_EQ(test::read_file(scratch / "target.png"), "new");
    EXPECT_EQ(test::read_file(scratch / "a b$(x).png"), "new");
}

TEST(CopyFile, OntoItselfLeavesTheFileWhole)
{
    test::ScratchFolder scratch;
    test::write_file(scratch / "a.png", "picture");
    EXPECT_TRUE(copy_file(scratch / "a.png", scratch / "a.png"));
    // "/./" names the same file with a different string, so a plain comparison of the two texts
    // would not show that they are one file.
    EXPECT_TRUE(copy_file(scratch / "a.png", scratch.path().string() + "/./a.png"));
    EXPECT_EQ(test::read_file(scratch / "a.png"), "picture");
}

TEST(CopyFile, ReportsAMissingSourceOrTarget)
{
    test::ScratchFolder scratch;
    const Status missing = copy_file(scratch / "missing.png", scratch / "x.png");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.message.find("missing.png"), std::string::npos);
    // A failed copy leaves no target behind.
    EXPECT_FALSE(fs::exists(scratch / "x.png"));

    test::write_file(scratch / "a.png", "picture");
    // A target inside a folder that does not exist fails; the folder is not created.
    EXPECT_FALSE(copy_file(scratch / "a.png", scratch / "no/folder/a.png"));
}

// A folder that everyone may write into, as the temporary folder is: a name there may be a link
// that someone else planted towards a file of the user's.
TEST(CopyFile, InASharedFolderMakesANewFileAndNeverFollowsALink)
{
    test::ScratchFolder scratch;
    const fs::path shared = scratch.path() / "tmp";
    fs::create_directory(shared);
    // Everyone may write into this folder and the sticky bit is set, as on /tmp.
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    test::write_file(scratch / "precious.txt", "the user's own");
    test::write_file(scratch / "print.ps", "%!PS new");
    // One link points at an existing file of the user's and the other at a name that does not
    // exist; the copy must follow neither.
    fs::create_symlink(scratch.path() / "precious.txt", shared / "print.ps");
    fs::create_symlink(scratch.path() / "nowhere.txt", shared / "dangling.ps");

    for (const char* name : {"print.ps", "dangling.ps"}) {
        SCOPED_TRACE(name);
        const Status copied = copy_file(scratch / "print.ps", (shared / name).string());
        EXPECT_FALSE(copied);
        EXPECT_NE(copied.message.find("a link, which was left as it is"), std::string::npos) << copied.message;
        EXPECT_TRUE(fs::is_symlink(shared / name));
    }
    // The link keeps its target, the linked file keeps its contents, and the dangling link's
    // target is never created.
    EXPECT_EQ(fs::read_symlink(shared / "print.ps"), scratch.path() / "precious.txt");
    EXPECT_EQ(test::read_file(scratch / "precious.txt"), "the user's own");
    EXPECT_FALSE(fs::exists(scratch.path() / "nowhere.txt"));

    // A file of the user's own by that name is replaced by a new one, which only the user reads.
    test::write_file((shared / "old.ps").string(), "an earlier print, longer than this one");
    ASSERT_TRUE(copy_file(scratch / "print.ps", (shared / "old.ps").string()));
    EXPECT_EQ(test::read_file((shared / "old.ps").string()), "%!PS new");
    // The replaced file ends up readable and writable by its owner alone.
    EXPECT_EQ(fs::status(shared / "old.ps").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(DeleteTree, RemovesEverythingAndAcceptsWhatIsGone)
{
    test::ScratchFolder scratch;
    fs::create_directories(scratch.path() / "t/s/deep");
    test::write_file(scratch / "t/s/doc.exe", "x");
    test::write_file(scratch / "t/s/deep/a.png", "x");
    // Deleting the inner folder leaves its parent in place, and deleting it again, once it is
    // gone, still succeeds.
    EXPECT_TRUE(delete_tree(scratch / "t/s"));
    EXPECT_FALSE(fs::exists(scratch / "t/s"));
    EXPECT_TRUE(fs::exists(scratch / "t"));
    EXPECT_TRUE(delete_tree(scratch / "t/s"));
}

TEST(DeleteFilesWithPrefix, TakesOnlyTheMatchingFiles)
{
    test::ScratchFolder scratch;
    // "temp.pn" is shorter than the prefix, and "xtemp.png" holds the prefix only further in, so
    // both must stay.
    for (const char* name : {"temp.png", "temp.png.1", "temp.pn", "other.png", "xtemp.png"}) {
        test::write_file(scratch / name, "x");
    }
    EXPECT_TRUE(delete_files_with_prefix(scratch.path().string(), "temp.png"));
    EXPECT_FALSE(fs::exists(scratch / "temp.png"));
    EXPECT_FALSE(fs::exists(scratch / "temp.png.1"));
    EXPECT_TRUE(fs::exists(scratch / "temp.pn"));
    EXPECT_TRUE(fs::exists(scratch / "other.png"));
    EXPECT_TRUE(fs::exists(scratch / "xtemp.png"));
    // A folder that does not exist counts as success.
    EXPECT_TRUE(delete_files_with_prefix(scratch / "missing", "temp.png"));
}

}  // namespace
}  // namespace tivaro
