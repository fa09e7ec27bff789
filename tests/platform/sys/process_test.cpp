#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/sys/process.h"
#include "scratch.h"

namespace tivaro {
namespace {

namespace fs = std::filesystem;

// Texts a shell would act on; the runner must hand each to the program as it stands.
const char* const DangerousArguments[] = {
    "$(touch PWNED)",
    "`touch PWNED`",
    "a; touch PWNED",
    "a && touch PWNED",
    "it's \"quoted\" and spaced",
    "*",
    "line\nbreak",
    "> PWNED",
};

TEST(RunProcess, HandsEveryArgumentOverUnchanged)
{
    test::ScratchFolder scratch;
    for (const char* argument : DangerousArguments) {
        ProcessOptions options;
        options.output = ProcessOutput::file(scratch / "out.txt");
        options.working_directory = scratch.path().string();
        const ProcessResult result = run_process({"printf", "%s", argument}, options);
        ASSERT_TRUE(result.succeeded()) << result.message;
        EXPECT_EQ(test::read_file(scratch / "out.txt"), argument);
        EXPECT_FALSE(fs::exists(scratch / "PWNED")) << argument;
    }
}

TEST(RunProcess, AFileNamedLikeACommandIsJustAName)
{
    test::ScratchFolder scratch;
    ProcessOptions options;
    options.working_directory = scratch.path().string();
    ASSERT_TRUE(run_process({"touch", "$(touch x).png", "a b 'c'.png"}, options).succeeded());
    EXPECT_TRUE(fs::exists(scratch / "$(touch x).png"));
    EXPECT_TRUE(fs::exists(scratch / "a b 'c'.png"));
    EXPECT_FALSE(fs::exists(scratch / "x"));
}

TEST(RunProcess, SendsOutputWhereItIsAsked)
{
    test::ScratchFolder scratch;
    test::write_file(scratch / "out.txt", "old contents that must go");

    ProcessOptions to_file;
    to_file.output = ProcessOutput::file(scratch / "out.txt");
    to_file.errors = ProcessOutput::file(scratch / "err.txt");
    EXPECT_TRUE(run_process({"echo", "hello"}, to_file).succeeded());
    EXPECT_EQ(test::read_file(scratch / "out.txt"), "hello\n");

    const ProcessResult failed = run_process({"ls", (scratch / "missing").c_str()}, to_file);
    EXPECT_TRUE(failed.started);
    EXPECT_NE(failed.exit_code, 0);
    EXPECT_FALSE(failed.succeeded());
    EXPECT_NE(test::read_file(scratch / "err.txt").find("missing"), std::string::npos);

    ProcessOptions to_null;
    to_null.output = ProcessOutput::null();
    EXPECT_TRUE(run_process({"echo", "thrown away"}, to_null).succeeded());
}

TEST(RunProcess, GivesTheProgramNoInput)
{
    test::ScratchFolder scratch;
    ProcessOptions options;
    options.output = ProcessOutput::file(scratch / "out.txt");
    // cat would wait for input forever if it read ours.
    EXPECT_TRUE(run_process({"cat"}, options).succeeded());
    EXPECT_EQ(test::read_file(scratch / "out.txt"), "");
}

TEST(RunProcess, ReportsWhatCouldNotBeRun)
{
    test::ScratchFolder scratch;
    struct Case {
        std::vector<std::string> argv;
        ProcessOptions options;
        const char* says;
    };
    ProcessOptions unwritable;
    unwritable.output = ProcessOutput::file(scratch / "no/such/folder/out.txt");
    const Case cases[] = {
        {{"/nonexistent/program"}, {}, "Cannot run /nonexistent/program"},
        {{"tivaro-no-such-program"}, {}, "Cannot run tivaro-no-such-program"},
        {{}, {}, "No program"},
        {{"echo", "x"}, unwritable, "Cannot write"},
    };
    for (const Case& c : cases) {
        const ProcessResult result = run_process(c.argv, c.options);
        EXPECT_FALSE(result.started);
        EXPECT_FALSE(result.succeeded());
        EXPECT_NE(result.message.find(c.says), std::string::npos) << result.message;
    }
}

TEST(RunProcess, GivesTheProgramExtraEnvironmentSettings)
{
    test::ScratchFolder scratch;
    test::ScopedEnv inherited("TIVARO_TEST_INHERITED", "ours");
    test::ScopedEnv replaced("TIVARO_TEST_REPLACED", "before");
    ProcessOptions options;
    options.output = ProcessOutput::file(scratch / "out.txt");
    options.environment = {"TIVARO_TEST_REPLACED=after", "TIVARO_TEST_ADDED=a b;c"};
    ASSERT_TRUE(run_process({"sh", "-c",
                             "printf '%s|%s|%s' \"$TIVARO_TEST_INHERITED\" \"$TIVARO_TEST_REPLACED\" "
                             "\"$TIVARO_TEST_ADDED\""},
                            options)
                    .succeeded());
    EXPECT_EQ(test::read_file(scratch / "out.txt"), "ours|after|a b;c");
    // Our own environment is untouched.
    EXPECT_STREQ(std::getenv("TIVARO_TEST_REPLACED"), "before");
    EXPECT_EQ(std::getenv("TIVARO_TEST_ADDED"), nullptr);
}

TEST(RunProcess, ReportsTheExitCode)
{
    const ProcessResult result = run_process({"false"});
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.message.find("exit code 1"), std::string::npos);
}

}  // namespace
}  // namespace tivaro
