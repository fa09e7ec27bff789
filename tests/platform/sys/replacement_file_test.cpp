#include "platform/sys/replacement_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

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
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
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

}  // namespace
}  // namespace tivaro
