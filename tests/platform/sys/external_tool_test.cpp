/*
 * Checks how the program finds and calls external tools. A tool counts as present when its path,
 * or its bare name looked up on PATH, is an executable file. find_tools turns a list of paths into
 * availability flags by position. The argument builders produce fixed argument vectors. A print
 * destination is a copy to a file, NIL:, or a hand-over to the lp found on PATH, whose error text
 * becomes one sentence. The tools are small shell scripts written into a scratch folder, and PATH
 * changes last only as long as a ScopedEnv.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sys/external_tool.h"
#include "platform/sys/paths.h"
#include "platform/sys/print_destination.h"
#include "scratch.h"

namespace tivaro {
namespace {

namespace fs = std::filesystem;

// Writes a shell script and sets its mode to owner read, write and execute only, replacing the
// mode it had; without the execute bit tool_present would not count it.
void make_program(const std::string& path, const std::string& script)
{
    test::write_file(path, "#!/bin/sh\n" + script);
    fs::permissions(path, fs::perms::owner_all);
}

TEST(ToolPresent, MeansAnExecutableFile)
{
    test::ScratchFolder scratch;
    make_program(scratch / "tool", "exit 0\n");
    test::write_file(scratch / "plain", "not executable");
    // The file exists but has no execute bit, so it must not count as a tool.
    fs::permissions(scratch / "plain", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directory(scratch.path() / "folder");
    // The scratch folder comes first so the bare name "tool" resolves there, while /usr/bin and
    // /bin keep "sh" findable.
    test::ScopedEnv path("PATH", scratch.path().string() + ":/usr/bin:/bin");

    const struct {
        std::string path;
        bool present;
    } cases[] = {
        {scratch / "tool", true},
        {"tool", true},  // found on PATH
        {scratch / "plain", false},
        {scratch / "folder", false},
        {scratch / "missing", false},
        {"folder", false},
        {"", false},
        {"sh", true},
    };
    // A bare name that resolves to a folder on PATH does not count, and an empty path is never
    // present.
    for (const auto& c : cases) {
        EXPECT_EQ(tool_present(c.path), c.present) << c.path;
    }
    // For a bare name, resolve_tool_path gives the full path of the executable found on PATH.
    EXPECT_EQ(resolve_tool_path("tool"), scratch / "tool");
}

TEST(ToolPresent, SetsTheAvailabilityFlags)
{
    test::ScratchFolder scratch;
    make_program(scratch / "lha", "exit 0\n");
    // The flags are filled by position: the script made here, a path that does not exist, sh from
    // PATH and an empty path, so only the first and third flags are set.
    const ToolAvailability tools = find_tools({scratch / "lha", scratch / "missing", "sh", ""});
    EXPECT_TRUE(tools[ExternalTool::Lha]);
    EXPECT_FALSE(tools[ExternalTool::Unpacker]);
    EXPECT_TRUE(tools[ExternalTool::Antiword]);
    EXPECT_FALSE(tools[ExternalTool::Svg2png]);
}

TEST(DefaultToolPaths, PointAtOurArchiverAndTheDebianTools)
{
    // Only the archiver is looked for beside the running program; the other three are bare names
    // left to PATH.
    EXPECT_EQ(default_tool_path(ExternalTool::Lha), executable_directory() + "/tivaro-lha");
    EXPECT_EQ(default_tool_path(ExternalTool::Unpacker), "unzip");
    EXPECT_EQ(default_tool_path(ExternalTool::Antiword), "antiword");
    EXPECT_EQ(default_tool_path(ExternalTool::Svg2png), "rsvg-convert");
}

TEST(ToolArguments, HaveTheFormsOfTheTools)
{
    using Argv = std::vector<std::string>;
    // Names with spaces stay single elements, and no quoting is added to them.
    EXPECT_EQ(lha_add_arguments("/opt/lha", "/home/a/My Project.tvo", {"doc.exe", "a b.png"}),
              (Argv{"/opt/lha", "a", "/home/a/My Project.tvo", "doc.exe", "a b.png"}));
    // A slash is added to the extract folder only when it has none, so both calls give
    // "/cache/t/l/".
    EXPECT_EQ(lha_extract_arguments("lha", "/home/a/p.tvo", "/cache/t/l"),
              (Argv{"lha", "x", "/home/a/p.tvo", "/cache/t/l/"}));
    EXPECT_EQ(lha_extract_arguments("lha", "p.tvo", "/cache/t/l/"), (Argv{"lha", "x", "p.tvo", "/cache/t/l/"}));
    EXPECT_EQ(unpacker_arguments("unzip", "/d/x.odg", "/cache/t/office"),
              (Argv{"unzip", "-o", "-q", "/d/x.odg", "-d", "/cache/t/office"}));
    EXPECT_EQ(antiword_arguments("antiword", "/d/letter.doc", "map.txt"),
              (Argv{"antiword", "-p", "a4", "-m", "map.txt", "-i", "1", "/d/letter.doc"}));
    EXPECT_EQ(antiword_text_arguments("antiword", "/d/letter.doc"),
              (Argv{"antiword", "-m", "UTF-8.txt", "-w", "0", "/d/letter.doc"}));
    EXPECT_EQ(antiword_docbook_arguments("antiword", "/d/letter.doc"), (Argv{"antiword", "-x", "db", "/d/letter.doc"}));
    // Width and height become -w and -h; a zoom alone becomes -z, written here as 3.125.
    EXPECT_EQ(svg2png_arguments("rsvg-convert", "/d/in.svg", "/cache/t/svg/temp.png", {.width = 144, .height = 108}),
              (Argv{"rsvg-convert", "-o", "/cache/t/svg/temp.png", "-w", "144", "-h", "108", "/d/in.svg"}));
    EXPECT_EQ(svg2png_arguments("rsvg-convert", "/d/in.svg", "/cache/t/svg/temp.png", {.zoom = 3.125}),
              (Argv{"rsvg-convert", "-o", "/cache/t/svg/temp.png", "-z", "3.125", "/d/in.svg"}));
}

TEST(ToolArguments, NeverLetAFileNamePassForAnOption)
{
    using Argv = std::vector<std::string>;
    // Any file name that begins with a hyphen gets "./" in front, so the tool reads it as a path;
    // option values such as map.txt are left as they are.
    EXPECT_EQ(antiword_arguments("antiword", "-x.doc", "map.txt"),
              (Argv{"antiword", "-p", "a4", "-m", "map.txt", "-i", "1", "./-x.doc"}));
    EXPECT_EQ(antiword_text_arguments("antiword", "-x.doc"),
              (Argv{"antiword", "-m", "UTF-8.txt", "-w", "0", "./-x.doc"}));
    EXPECT_EQ(antiword_docbook_arguments("antiword", "-x.doc"), (Argv{"antiword", "-x", "db", "./-x.doc"}));
    EXPECT_EQ(lha_add_arguments("lha", "-p.tvo", {"-rf"}), (Argv{"lha", "a", "./-p.tvo", "./-rf"}));
    // With no size given, the zoom is 0.75, and both the output name and the input name get the
    // prefix.
    EXPECT_EQ(svg2png_arguments("rsvg-convert", "-in.svg", "-out.png", {}),
              (Argv{"rsvg-convert", "-o", "./-out.png", "-z", "0.75", "./-in.svg"}));
}

TEST(PrintDestination, CopiesToAFileOrHandsToThePrintQueue)
{
    test::ScratchFolder scratch;
    test::write_file(scratch / "page.ps", "%!PS");

    // An ordinary path as the destination gives a byte-for-byte copy of the pages.
    ASSERT_TRUE(send_to_print_destination(scratch / "page.ps", scratch / "copy.ps"));
    EXPECT_EQ(test::read_file(scratch / "copy.ps"), "%!PS");
    EXPECT_TRUE(send_to_print_destination(scratch / "page.ps", "NIL:"));

    // A stand-in for lp that notes what it was given.
    fs::create_directory(scratch.path() / "bin");
    make_program(scratch / "bin/lp", "printf '%s|' \"$@\" > \"${0%/*}/args\"\n");
    {
        // With only the bin folder on PATH, a PAR: destination runs lp with "--" before the page
        // file, so the file name cannot be read as an option.
        test::ScopedEnv path("PATH", scratch / "bin");
        ASSERT_TRUE(send_to_print_destination(scratch / "page.ps", "PAR:print.ps"));
        EXPECT_EQ(test::read_file(scratch / "bin/args"), "--|" + (scratch / "page.ps") + "|");
    }
    {
        // With no lp on PATH, the call fails, and its message names the print queue.
        test::ScopedEnv path("PATH", scratch / "nowhere");
        const Status status = send_to_print_destination(scratch / "page.ps", "PAR:print.ps");
        EXPECT_FALSE(status);
        EXPECT_NE(status.message.find("print queue"), std::string::npos);
    }
}

// When lp refuses the file, one sentence gives its own reason, without its name and its
// "Error - "; an lp that says nothing is named with its exit code.
TEST(PrintDestination, ARefusalOfThePrintQueueNamesLpsReason)
{
    struct Case {
        const char* lp_says;
        const char* message;
    };
    // The first two cases drop the "name: Error - " prefix, whatever the program's name, and end
    // the reason with a full stop. The third case takes the second of two lines as the reason. The
    // last case reports an lp that writes nothing by its exit code, 1.
    const Case cases[] = {
        {"echo \"$0: Error - No default destination.\" >&2",
         "The print queue did not take the pages: No default destination."},
        {"echo 'lp: Error - The printer or class does not exist' >&2",
         "The print queue did not take the pages: The printer or class does not exist."},
        {"echo 'starting' >&2\necho 'lp: scheduler not responding.' >&2",
         "The print queue did not take the pages: scheduler not responding."},
        {"true", "The print queue did not take the pages (lp ended with exit code 1)."},
    };
    test::ScratchFolder scratch;
    test::write_file(scratch / "page.ps", "%!PS");
    fs::create_directory(scratch.path() / "bin");
    const test::ScopedEnv path("PATH", scratch / "bin");
    for (const Case& c : cases) {
        // lp is rewritten for each case and always exits with 1, so every case is a refusal.
        make_program(scratch / "bin/lp", std::string(c.lp_says) + "\nexit 1\n");
        const Status status = send_to_print_destination(scratch / "page.ps", "PAR:print.ps");
        EXPECT_FALSE(status);
        EXPECT_EQ(status.message, c.message);
    }
}

}  // namespace
}  // namespace tivaro
