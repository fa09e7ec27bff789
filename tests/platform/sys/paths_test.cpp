/*
 * Checks the path helpers against a real file system: where the program and its data are found,
 * how a folder and a file name are joined, how logical device names map to Linux places, where
 * settings, logs and user data go under the XDG variables, and how temporary files are made and
 * removed. Tests that depend on the environment set the variables they read through
 * test::ScopedEnv and work inside a test::ScratchFolder. That way every expected path is built
 * from the scratch folder's own path.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>

#include "platform/sys/logical_names.h"
#include "platform/sys/paths.h"
#include "scratch.h"

namespace tivaro {
namespace {

namespace fs = std::filesystem;

TEST(ProgramDirectory, InTheBuildFolderIsTheAbsoluteFolderOfTheRunningExecutable)
{
    const std::string& dir = program_directory();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.front(), '/');
    // The test binary's own name is looked for, so the check proves that this is the folder the
    // tests run from, not just some absolute folder.
    EXPECT_TRUE(fs::exists(fs::path(dir) / "platform_sys_tests"));
    // In the build folder, where no installed share folder exists, the program folder and the
    // executable folder are expected to be the same text.
    EXPECT_EQ(executable_directory(), dir);
    // Found once: the same text on every call, whatever the current folder does meanwhile.
    test::ScratchFolder scratch;
    // The current folder is saved here and put back after the check, so later tests in the same
    // process start where they did before.
    const fs::path before = fs::current_path();
    fs::current_path(scratch.path());
    // EXPECT rather than ASSERT, because a failing ASSERT would return before the current folder
    // is restored.
    EXPECT_EQ(program_directory(), dir);
    fs::current_path(before);
}

// Installed, the program lies in <prefix>/bin and its data in <prefix>/share/tivaro; run from
// anywhere else (the build folder, a copied folder) its data lies beside it.
TEST(ProgramDirectory, OfAnInstalledProgramIsTheShareFolderOfItsPrefix)
{
    test::ScratchFolder scratch;
    const fs::path installed = scratch.path() / "usr";
    const fs::path lone = scratch.path() / "lone";
    const fs::path other = scratch.path() / "opt" / "tivaro";
    // opt/share/tivaro is created too, so the third case differs from the first only in its folder
    // not being called bin, not in a missing data folder.
    for (const fs::path& folder : {installed / "bin", installed / "share" / "tivaro", lone / "bin", other,
                                   scratch.path() / "opt" / "share" / "tivaro"}) {
        fs::create_directories(folder);
    }
    struct Case {
        fs::path executable_dir;
        fs::path data_dir;
    };
    const Case cases[] = {
        {installed / "bin", installed / "share" / "tivaro"},
        // A bin folder without the installed data: the data is looked for beside the program.
        {lone / "bin", lone / "bin"},
        // Only a bin folder is the program folder of an installation.
        {other, other},
    };
    for (const Case& c : cases) {
        // data_directory_for takes the executable folder as an argument, so the cases need no
        // program actually installed there.
        EXPECT_EQ(data_directory_for(c.executable_dir), c.data_dir) << c.executable_dir;
    }
}

TEST(JoinDrawerFile, FollowsTheRequesterRule)
{
    struct Case {
        const char* drawer;
        const char* file;
        const char* path;
    };
    // A trailing slash on the drawer is not doubled, a space in a file name is kept as it is, and
    // an absolute file name replaces the drawer outright.
    const Case cases[] = {
        {"/home/ann/Pictures", "a.png", "/home/ann/Pictures/a.png"},
        {"/home/ann/Pictures/", "a.png", "/home/ann/Pictures/a.png"},
        {"/", "a.png", "/a.png"},
        {"", "a.png", "a.png"},  // no drawer: the name alone, not "/a.png" at the root
        {"relative/dir", "b c.tvo", "relative/dir/b c.tvo"},
        {"/home/ann", "/etc/passwd", "/etc/passwd"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(join_drawer_file(c.drawer, c.file), c.path) << c.drawer << " + " << c.file;
    }
}

TEST(LogicalNames, MapToTheirLinuxPlaces)
{
    test::ScratchFolder scratch;
    // HOME, TMPDIR, XDG_RUNTIME_DIR and XDG_CONFIG_HOME all point into the scratch folder, so
    // every logical name resolves to a path the test can predict.
    test::ScopedEnv home("HOME", scratch / "home");
    test::ScopedEnv tmp("TMPDIR", scratch.path().string());
    test::ScopedEnv runtime("XDG_RUNTIME_DIR", scratch / "run");
    test::ScopedEnv config("XDG_CONFIG_HOME", scratch / "config");

    struct Case {
        std::string text;
        LogicalPath::Kind kind;
        std::string path;
    };
    // RAM: maps to HOME and T: to TMPDIR, while ENV: and ENVARC: map to a tivaro folder under the
    // runtime and config folders. Names match in any case, NIL: is /dev/null, and PAR: is a print
    // queue with no path. Only these exact names count, so TRAM: stays a plain file path.
    const Case cases[] = {
        {"RAM:", LogicalPath::Kind::File, scratch / "home"},
        {"ram:picture.png", LogicalPath::Kind::File, scratch / "home/picture.png"},
        {"T:01201.ps", LogicalPath::Kind::File, scratch / "01201.ps"},
        {"ENV:Tivaro.prefs", LogicalPath::Kind::File, scratch / "run/tivaro/Tivaro.prefs"},
        {"ENVARC:Tivaro.prefs", LogicalPath::Kind::File, scratch / "config/tivaro/Tivaro.prefs"},
        {"NIL:", LogicalPath::Kind::Null, "/dev/null"},
        {"PAR:print.ps", LogicalPath::Kind::PrintQueue, ""},
        {"par:", LogicalPath::Kind::PrintQueue, ""},
        // Anything else is a Linux path, colons and all.
        {"/home/ann/out.ps", LogicalPath::Kind::File, "/home/ann/out.ps"},
        {"Work:x.pdf", LogicalPath::Kind::File, "Work:x.pdf"},
        {"TRAM:x", LogicalPath::Kind::File, "TRAM:x"},
    };
    for (const Case& c : cases) {
        const LogicalPath mapped = resolve_logical_name(c.text);
        EXPECT_EQ(mapped.kind, c.kind) << c.text;
        EXPECT_EQ(mapped.path, c.path) << c.text;
    }
}

TEST(SettingsStores, FallBackWithoutXdgVariables)
{
    test::ScratchFolder scratch;
    test::ScopedEnv home("HOME", scratch.path().string());
    // An empty value and a relative one are both expected to be treated like an unset variable, so
    // every place falls back to a folder under HOME.
    test::ScopedEnv runtime("XDG_RUNTIME_DIR", "");
    test::ScopedEnv config("XDG_CONFIG_HOME", "relative/is/ignored");
    test::ScopedEnv cache("XDG_CACHE_HOME", "");
    // Current settings and the log both go under HOME/.cache/tivaro, and Persistent settings go
    // under HOME/.config/tivaro.
    EXPECT_EQ(settings_store_directory(SettingsStore::Current), scratch.path() / ".cache/tivaro/settings");
    EXPECT_EQ(settings_store_directory(SettingsStore::Persistent), scratch.path() / ".config/tivaro");
    EXPECT_EQ(log_directory(), scratch.path() / ".cache/tivaro/log");
}

TEST(UserData, UnderXdgDataHomeOrTheHomeFoldersShare)
{
    test::ScratchFolder scratch;
    test::ScopedEnv home("HOME", scratch.path().string());
    {
        test::ScopedEnv data("XDG_DATA_HOME", (scratch.path() / "data").string());
        EXPECT_EQ(user_data_root(), scratch.path() / "data/tivaro");
    }
    for (const char* unset : {"", "relative/is/ignored"}) {
        test::ScopedEnv data("XDG_DATA_HOME", unset);
        EXPECT_EQ(user_data_root(), scratch.path() / ".local/share/tivaro") << unset;
    }
}

TEST(TempFile, IsUniqueAndGoesWithItsHolder)
{
    test::ScratchFolder scratch;
    test::ScopedEnv tmp("TMPDIR", scratch.path().string());
    std::string kept;
    std::set<std::string> names;
    {
        TempFile a(".ps");
        TempFile b(".ps");
        TempFile c(".ps");
        ASSERT_TRUE(a.valid()) << a.error();
        for (const TempFile* f : {&a, &b, &c}) {
            EXPECT_TRUE(fs::exists(f->path()));
            EXPECT_EQ(fs::path(f->path()).parent_path(), scratch.path());
            EXPECT_EQ(fs::path(f->path()).extension(), ".ps");
            names.insert(f->path());
        }
        // Only c is kept. After the block, exactly one entry is expected in the scratch folder,
        // and it is c's file.
        c.keep();
        kept = c.path();
    }
    // The three paths differ, so the set holds three names.
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 1);
    EXPECT_TRUE(fs::exists(kept));
}

TEST(TempFile, ReportsAFolderThatCannotBeWritten)
{
    // Root ignores the permission bits, so the read-only folder would still take the file and the
    // expectation of failure could not hold.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    test::ScratchFolder scratch;
    // The owner may still list and enter the folder but may no longer create files in it.
    fs::permissions(scratch.path(), fs::perms::owner_read | fs::perms::owner_exec);
    test::ScopedEnv tmp("TMPDIR", scratch.path().string());
    TempFile file(".ps");
    EXPECT_FALSE(file.valid());
    EXPECT_NE(file.error().find(scratch.path().string()), std::string::npos);
    // Write permission is given back here, so the folder is writable again when scratch goes out
    // of scope.
    fs::permissions(scratch.path(), fs::perms::owner_all);
}

}  // namespace
}  // namespace tivaro
