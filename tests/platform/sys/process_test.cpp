#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/sys/process.h"
#include "scratch.h"
#include "short_limits.h"

namespace tivaro {
namespace {

namespace fs = std::filesystem;

// Texts a shell would act on; the runner must hand each to the program as it stands.
const char* const DangerousArguments[] = {
    "$(touch PWNED)", "`touch PWNED`", "a; touch PWNED", "a && touch PWNED", "it's \"quoted\" and spaced", "*",
    "line\nbreak",    "> PWNED",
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

    const ProcessResult failed = run_process({"ls", scratch / "missing"}, to_file);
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

// True when no process of that number is left within two seconds (a zombie waiting for its
// parent counts as gone).
bool process_gone(pid_t pid)
{
    for (int i = 0; i < 200; ++i) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!std::getline(stat, line) || line.find(") Z") != std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

pid_t read_pid(const std::string& path)
{
    for (int i = 0; i < 500 && test::read_file(path).empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return static_cast<pid_t>(std::atoi(test::read_file(path).c_str()));
}

// Stand-in tools that never end or write without end: each run is stopped by its limit, in
// time, with a message that names the limit, and nothing it wrote grew past the limit.
TEST(RunProcessLimits, EachLimitStopsAToolThatWouldNotEnd)
{
    using Limit = ProcessResult::Limit;
    struct Case {
        const char* what;
        const char* script;  // runs in the scratch folder
        bool output_to_file;
        bool watch_folder;
        Limit limit;
        const char* says;
    };
    const Case cases[] = {
        {"sleeps", "sleep 30", false, false, Limit::Time, "did not finish within 1.5 seconds"},
        {"sleeps in a helper", "sleep 30 & echo $! > helper.pid; wait", false, false, Limit::Time, "did not finish"},
        {"writes its output endlessly", "yes", true, false, Limit::FileSize, "a file larger than 64 KB"},
        {"writes one file endlessly", "yes > out/big.txt", false, true, Limit::FileSize, "a file larger than 64 KB"},
        {"stops at the size limit by itself", "trap '' XFSZ; yes > out/big.txt; exit 1", false, true, Limit::FileSize,
         "a file larger than 64 KB"},
        // with the shell's own printf: a program started for every file reaches the time limit
        // first on a busy machine
        {"writes many files", "i=0; while :; do printf '%4096s' '' > out/f$i; i=$((i+1)); done", false, true,
         Limit::FolderSize, "more than 256 KB in all"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScratchFolder scratch;
        fs::create_directory(scratch.path() / "out");
        const std::string tool = test::write_script(scratch / "tool", c.script);
        ProcessOptions options = options_under(test::short_tool_limits());
        options.working_directory = scratch.path().string();
        options.output = c.output_to_file ? ProcessOutput::file(scratch / "out/stdout.txt") : ProcessOutput::null();
        options.errors = ProcessOutput::null();
        if (c.watch_folder) {
            options.watched_folder = scratch / "out";
        }
        const auto start = std::chrono::steady_clock::now();
        const ProcessResult result = run_process({tool}, options);
        const auto took = std::chrono::steady_clock::now() - start;

        EXPECT_TRUE(result.started);
        EXPECT_FALSE(result.succeeded());
        EXPECT_EQ(result.limit, c.limit);
        EXPECT_NE(result.message.find(c.says), std::string::npos) << result.message;
        EXPECT_LT(took, std::chrono::seconds(10));
        for (const auto& file : fs::recursive_directory_iterator(scratch.path() / "out")) {
            EXPECT_LE(file.file_size(), 64u * 1024u) << file.path();
        }
        if (fs::exists(scratch / "helper.pid")) {
            EXPECT_TRUE(process_gone(read_pid(scratch / "helper.pid"))) << "the helper was stopped with the tool";
        }
    }
}

TEST(RunProcessLimits, AToolWithinItsLimitsRunsAsBefore)
{
    test::ScratchFolder scratch;
    ProcessOptions options = options_under(test::short_tool_limits());
    options.output = ProcessOutput::file(scratch / "out.txt");
    options.watched_folder = scratch.path().string();
    const ProcessResult result = run_process({"sh", "-c", "sleep 0.2; head -c 65536 /dev/zero"}, options);
    EXPECT_TRUE(result.succeeded()) << result.message;
    EXPECT_EQ(result.limit, ProcessResult::Limit::None);
    EXPECT_EQ(fs::file_size(scratch / "out.txt"), 65536u) << "a file of exactly the limit is allowed";
}

TEST(RunProcessLimits, AToolMapsNoMoreMemoryThanItMay)
{
    ProcessOptions options;
    options.output = ProcessOutput::capture();
    options.memory_limit = 512ull << 20;
    const ProcessResult limit = run_process({"sh", "-c", "ulimit -v"}, options);
    ASSERT_TRUE(limit.succeeded()) << limit.message;
    EXPECT_EQ(limit.output_text, "524288\n") << "the limit in kilobytes, as the shell reports it";

    // A converter handed a huge canvas with a blur fails at once with its own words, instead of
    // taking the machine's memory for a minute.
    test::ScratchFolder scratch;
    const std::string svg = scratch / "huge.svg";
    std::ofstream(svg) << "<svg xmlns='http://www.w3.org/2000/svg' width='30000' height='30000'>"
                          "<filter id='b'><feGaussianBlur stdDeviation='200'/></filter>"
                          "<rect width='30000' height='30000' fill='red' filter='url(#b)'/></svg>";
    options.output = ProcessOutput::null();
    options.errors = ProcessOutput::capture();
    options.memory_limit = 256ull << 20;
    const ProcessResult converter =
        run_process({"rsvg-convert", "-z", "0.8", "-o", scratch / "huge.png", svg}, options);
    EXPECT_FALSE(converter.succeeded());
    EXPECT_EQ(converter.limit, ProcessResult::Limit::None);
    EXPECT_FALSE(converter.reason().empty());
}

TEST(RunProcess, CapturesWhatTheToolSaysAndGivesItsLastWordsAsTheReason)
{
    ProcessOptions options;
    options.output = ProcessOutput::capture();
    options.errors = ProcessOutput::capture();
    const ProcessResult failed = run_process({"sh", "-c",
                                              "echo packing; echo 'reading a.png' >&2; echo 'tool: Cannot write x.tvo: "
                                              "No space left on device' >&2; exit 1"},
                                             options);
    EXPECT_FALSE(failed.succeeded());
    EXPECT_EQ(failed.output_text, "packing\n");
    EXPECT_EQ(failed.reason(), "reading a.png\ntool: Cannot write x.tvo: No space left on device");

    const ProcessResult silent = run_process({"false"}, options);
    EXPECT_EQ(silent.reason(), silent.message) << "without words of its own, the exit code tells";

    // A tool that says a lot does not block on a full pipe.
    const ProcessResult chatty = run_process({"sh", "-c", "head -c 1000000 /dev/zero >&2"}, options);
    EXPECT_TRUE(chatty.succeeded());
    EXPECT_EQ(chatty.error_text.size(), 64u * 1024u);
}

TEST(RunProcess, TheToolEndsWithTheProgramThatStartedIt)
{
    test::ScratchFolder scratch;
    const std::string pid_file = scratch / "tool.pid";
    const pid_t program = ::fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        run_process({"sh", "-c", "echo $$ > " + pid_file + "; exec sleep 30"});
        ::_exit(0);
    }
    const pid_t tool = read_pid(pid_file);
    ASSERT_GT(tool, 0);
    ::kill(program, SIGKILL);
    ::waitpid(program, nullptr, 0);
    EXPECT_TRUE(process_gone(tool));
}

// The program's own descriptors stay its own: a lock it holds (the mark that its work root is in
// use) goes the moment it dies, not when its tool has been ended, and a tool sees none of them,
// not even one opened without close-on-exec.
TEST(RunProcess, ALockOfTheProgramGoesWithItNotWithItsTool)
{
    test::ScratchFolder scratch;
    const std::string pid_file = scratch / "tool.pid";
    const std::string listing = scratch / "descriptors.txt";
    const std::string kept_open = scratch / "kept-open.txt";
    test::write_file(kept_open, "");
    const pid_t program = ::fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        const int root = ::open(scratch.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int inheritable = ::open(kept_open.c_str(), O_RDONLY);
        if (root < 0 || inheritable < 0 || ::flock(root, LOCK_EX | LOCK_NB) != 0) {
            ::_exit(1);
        }
        run_process({"sh", "-c", "ls -l /proc/$$/fd/ > " + listing + "; echo $$ > " + pid_file + "; exec sleep 30"});
        ::_exit(0);
    }
    const pid_t tool = read_pid(pid_file);
    ASSERT_GT(tool, 0);
    const std::string seen = test::read_file(listing);
    EXPECT_EQ(seen.find(kept_open), std::string::npos) << seen;
    EXPECT_EQ(seen.find(scratch.path().string() + "\n"), std::string::npos) << seen;

    ::kill(program, SIGKILL);
    ::waitpid(program, nullptr, 0);
    const int root = ::open(scratch.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(root, 0);
    EXPECT_EQ(::flock(root, LOCK_EX | LOCK_NB), 0) << "the lock outlived the program that held it";
    ::close(root);
    EXPECT_TRUE(process_gone(tool));
}

// No process of that number is there any more, not even one that waits to be reaped.
bool gone_now(pid_t pid)
{
    return pid > 0 && !fs::exists("/proc/" + std::to_string(pid));
}

// Helpers a tool starts and leaves behind: in a session of their own, in a process group of
// their own, or orphaned by a parent that ended. Each is gone when the run returns, whether the
// tool ended by itself or was stopped.
TEST(RunProcess, NothingTheToolStartsOutlivesIt)
{
    struct Case {
        const char* what;
        const char* script;  // runs in the scratch folder; each helper writes its pid to a file
        ProcessResult::Limit limit;
    };
    const char* helpers =
        "setsid sh -c 'echo $$ > session.pid; exec sleep 30' &\n"
        "sh -c 'set -m; sh -c \"echo \\$$ > group.pid; exec sleep 30\" & wait' &\n"
        "sh -c '(sh -c \"echo \\$$ > orphan.pid; exec sleep 30\" &)' &\n"
        "while [ ! -s session.pid ] || [ ! -s group.pid ] || [ ! -s orphan.pid ]; do sleep 0.01; done\n";
    const Case cases[] = {
        {"the tool ends by itself", "exit 0", ProcessResult::Limit::None},
        {"the tool never ends", "exec sleep 30", ProcessResult::Limit::Time},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScratchFolder scratch;
        const std::string tool = test::write_script(scratch / "tool", std::string(helpers) + c.script);
        ProcessOptions options = options_under(test::short_tool_limits(std::chrono::milliseconds(3000)));
        options.working_directory = scratch.path().string();
        const auto start = std::chrono::steady_clock::now();
        const ProcessResult result = run_process({tool}, options);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        EXPECT_TRUE(result.started);
        EXPECT_EQ(result.limit, c.limit) << result.message;
        for (const char* helper : {"session.pid", "group.pid", "orphan.pid"}) {
            const pid_t pid = static_cast<pid_t>(std::atoi(test::read_file(scratch / helper).c_str()));
            EXPECT_TRUE(gone_now(pid)) << helper << " " << pid << " still runs";
        }
    }
}

// A waiter as a program with windows gives one: it counts its turns and asks to stop the tool
// at the first turn once the user is ready to.
class CountingWaiter : public ToolWaiter {
public:
    explicit CountingWaiter(std::function<bool()> stop_now) : stop_now_(std::move(stop_now)) {}
    void tool_started(const std::string& name) override { started.push_back(name); }
    bool keep_waiting(std::chrono::milliseconds most) override
    {
        EXPECT_LE(most, std::chrono::milliseconds(100)) << "the program gets its turn often";
        std::this_thread::sleep_for(std::min(most, std::chrono::milliseconds(5)));
        ++turns;
        return !stop_now_();
    }
    void tool_ended() override { ++ended; }

    std::vector<std::string> started;
    int turns = 0;
    int ended = 0;

private:
    std::function<bool()> stop_now_;
};

TEST(ToolSession, TheWaiterRunsWhileTheToolDoesAndEndsItWhenAsked)
{
    test::ScratchFolder scratch;
    const std::string tool = test::write_script(scratch / "converter",
                                                "setsid sh -c 'echo $$ > helper.pid; exec sleep 30' &\nexec sleep 30");
    // The user stops the converter once its helper runs, and after a few turns of the program.
    CountingWaiter waiter(
        [&] { return fs::exists(scratch / "helper.pid") && !test::read_file(scratch / "helper.pid").empty(); });
    ToolSession session(&waiter);
    ProcessOptions options;
    options.working_directory = scratch.path().string();
    options.session = &session;
    const ProcessResult stopped = run_process({tool}, options);
    EXPECT_EQ(stopped.limit, ProcessResult::Limit::Cancelled);
    EXPECT_NE(stopped.message.find("as you asked"), std::string::npos) << stopped.message;
    EXPECT_GE(waiter.turns, 1);
    EXPECT_EQ(waiter.started, std::vector<std::string>{"converter"});
    EXPECT_EQ(waiter.ended, 1);
    EXPECT_TRUE(gone_now(read_pid(scratch / "helper.pid")));

    // The session is over: the next tool of the same document does not start.
    EXPECT_TRUE(session.cancelled());
    const ProcessResult next = run_process({"touch", scratch / "next"}, options);
    EXPECT_FALSE(next.started);
    EXPECT_EQ(next.limit, ProcessResult::Limit::Cancelled);
    EXPECT_FALSE(fs::exists(scratch / "next"));
}

// Tools of one document share one budget: a project with many slow pictures takes the budget,
// not a minute for each.
TEST(ToolSession, ItsBudgetBoundsAllItsToolsTogether)
{
    ToolSession session(nullptr, std::chrono::milliseconds(2000));
    ProcessOptions options;
    options.session = &session;
    EXPECT_TRUE(run_process({"sleep", "0.3"}, options).succeeded());
    const ProcessResult slow = run_process({"sleep", "30"}, options);
    EXPECT_EQ(slow.limit, ProcessResult::Limit::Time);
    EXPECT_NE(slow.message.find("did not finish within 2 seconds in all"), std::string::npos) << slow.message;
    EXPECT_LT(std::chrono::steady_clock::now(), session.deadline() + std::chrono::seconds(3));
    EXPECT_EQ(session.end(), ToolSession::End::OutOfTime);
    EXPECT_FALSE(run_process({"true"}, options).started);

    // A tool allowed longer than the usual (packing a large project) makes the budget longer.
    ToolSession packing(nullptr, std::chrono::milliseconds(100));
    packing.extend_budget(std::chrono::seconds(30));
    options.session = &packing;
    EXPECT_TRUE(run_process({"sleep", "0.3"}, options).succeeded());
}

TEST(SizeText, ReadsAsAPersonWouldSayIt)
{
    EXPECT_EQ(size_text(256ull << 20), "256 MB");
    EXPECT_EQ(size_text(1ull << 30), "1 GB");
    EXPECT_EQ(size_text(64 * 1024), "64 KB");
    EXPECT_EQ(size_text(1536), "1.5 KB");
    EXPECT_EQ(size_text(100), "100 bytes");
}

}  // namespace
}  // namespace tivaro
