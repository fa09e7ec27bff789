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
    EXPECT_TRUE(copy_file(scratch / "a.png", scratch.path().string() + "/./a.png"));
    EXPECT_EQ(test::read_file(scratch / "a.png"), "picture");
}

TEST(CopyFile, ReportsAMissingSourceOrTarget)
{
    test::ScratchFolder scratch;
    const Status missing = copy_file(scratch / "missing.png", scratch / "x.png");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.message.find("missing.png"), std::string::npos);
    EXPECT_FALSE(fs::exists(scratch / "x.png"));

    test::write_file(scratch / "a.png", "picture");
    EXPECT_FALSE(copy_file(scratch / "a.png", scratch / "no/folder/a.png"));
}

TEST(DeleteTree, RemovesEverythingAndAcceptsWhatIsGone)
{
    test::ScratchFolder scratch;
    fs::create_directories(scratch.path() / "t/s/deep");
    test::write_file(scratch / "t/s/doc.exe", "x");
    test::write_file(scratch / "t/s/deep/a.png", "x");
    EXPECT_TRUE(delete_tree(scratch / "t/s"));
    EXPECT_FALSE(fs::exists(scratch / "t/s"));
    EXPECT_TRUE(fs::exists(scratch / "t"));
    EXPECT_TRUE(delete_tree(scratch / "t/s"));
}

TEST(DeleteFilesWithPrefix, TakesOnlyTheMatchingFiles)
{
    test::ScratchFolder scratch;
    for (const char* name : {"temp.png", "temp.png.1", "temp.pn", "other.png", "xtemp.png"}) {
        test::write_file(scratch / name, "x");
    }
    EXPECT_TRUE(delete_files_with_prefix(scratch.path().string(), "temp.png"));
    EXPECT_FALSE(fs::exists(scratch / "temp.png"));
    EXPECT_FALSE(fs::exists(scratch / "temp.png.1"));
    EXPECT_TRUE(fs::exists(scratch / "temp.pn"));
    EXPECT_TRUE(fs::exists(scratch / "other.png"));
    EXPECT_TRUE(fs::exists(scratch / "xtemp.png"));
    EXPECT_TRUE(delete_files_with_prefix(scratch / "missing", "temp.png"));
}

}  // namespace
}  // namespace tivaro
