/*
 * Tests the work folders below the program's work root: their paths, their creation on demand, and
 * the error when the root cannot be made. It also tests StagingFolder, which keeps new files apart
 * until commit puts them in place of the named folder. Each fixture points XDG_CACHE_HOME into a
 * fresh scratch folder, so work_root and every folder below it resolve inside that scratch folder
 * and are removed with it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sys/work_folder.h"
#include "scratch.h"

namespace tivaro {
namespace {

namespace fs = std::filesystem;

class WorkFolderTest : public ::testing::Test {
protected:
    // Declared before cache, so it exists when the variable is set to a path inside it. Members
    // are destroyed in reverse order, so it is removed only after the variable has been restored.
    test::ScratchFolder scratch;
    test::ScopedEnv cache{"XDG_CACHE_HOME", scratch / "cache"};
};

TEST_F(WorkFolderTest, FoldersLieInTheProgramsWorkRootAndAreCreatedWhenMissing)
{
    const struct {
        WorkFolder folder;
        const char* name;
    } cases[] = {
        {WorkFolder::Save, "s"},  {WorkFolder::Load, "l"},  {WorkFolder::Office, "office"},
        {WorkFolder::Doc, "doc"}, {WorkFolder::Svg, "svg"},
    };
    for (const auto& c : cases) {
        // The cache variable fixes only the parent of the root. The root itself is a folder of
        // this program's own inside it, so only the parent is compared.
        ASSERT_EQ(work_root().parent_path(), scratch.path() / "cache/tivaro/work");
        const fs::path expected = work_root() / c.name;
        EXPECT_EQ(work_folder_path(c.folder), expected);
        // work_folder_path only computes the path; the folder appears only when work_folder is
        // called.
        EXPECT_FALSE(fs::exists(expected));
        std::string error;
        const auto made = work_folder(c.folder, &error);
        ASSERT_TRUE(made.has_value()) << error;
        EXPECT_EQ(*made, expected);
        EXPECT_TRUE(fs::is_directory(expected));
        EXPECT_TRUE(work_folder(c.folder).has_value()) << "an existing folder is no error";
    }
}

TEST_F(WorkFolderTest, ReportsAWorkRootThatCannotBeCreated)
{
    // A plain file now sits where the cache folder belongs, so no folder can be created below it.
    // work_folder must fail with a message that names the work folder.
    test::write_file(scratch / "cache", "a file where the folder should be");
    std::string error;
    EXPECT_FALSE(work_folder(WorkFolder::Load, &error).has_value());
    EXPECT_NE(error.find("work folder"), std::string::npos);
}

TEST_F(WorkFolderTest, StagedFilesReplaceThePreviousOnesOnlyOnCommit)
{
    const fs::path load = *work_folder(WorkFolder::Load);
    test::write_file((load / "doc.exe").string(), "previous project");
    test::write_file((load / "old.png").string(), "old picture");

    {
        // Dropped without commit: the load folder must keep its files, and the staging folder must
        // go with the object.
        StagingFolder failed(WorkFolder::Load);
        ASSERT_TRUE(failed.valid()) << failed.error();
        test::write_file((failed.path() / "half.png").string(), "cut short");
        // Never committed: an extraction that failed.
    }
    EXPECT_EQ(test::read_file((load / "doc.exe").string()), "previous project");
    EXPECT_TRUE(fs::exists(load / "old.png"));
    // Afterwards the work root holds only the load folder. The staging folder lay inside the work
    // root and has been removed.
    EXPECT_EQ(std::distance(fs::directory_iterator(work_root()), fs::directory_iterator()), 1)
        << "the staging folder went with its holder";

    StagingFolder staged(WorkFolder::Load);
    ASSERT_TRUE(staged.valid());
    // Writes go to a separate path, so the load folder is untouched until commit.
    EXPECT_NE(staged.path(), load);
    test::write_file((staged.path() / "doc.exe").string(), "new project");
    // Commit replaces the folder as a whole rather than merging into it. The new file appears,
    // old.png disappears, and no staging folder is left beside it.
    ASSERT_TRUE(staged.commit());
    EXPECT_EQ(test::read_file((load / "doc.exe").string()), "new project");
    EXPECT_FALSE(fs::exists(load / "old.png"));
    EXPECT_EQ(std::distance(fs::directory_iterator(work_root()), fs::directory_iterator()), 1);
}

TEST_F(WorkFolderTest, CommitWorksWhenTheWorkFolderIsGone)
{
    // Staging starts while the office folder may exist. Removing it before commit shows that
    // commit does not need a folder to replace.
    StagingFolder staged(WorkFolder::Office);
    ASSERT_TRUE(staged.valid());
    fs::remove_all(work_folder_path(WorkFolder::Office));
    test::write_file((staged.path() / "content.xml").string(), "<x/>");
    ASSERT_TRUE(staged.commit());
    EXPECT_EQ(test::read_file((work_folder_path(WorkFolder::Office) / "content.xml").string()), "<x/>");
}

}  // namespace
}  // namespace tivaro
