// tivaro-tool-keeper: the keeper of one external tool that Tivaro runs. A child subreaper, so
// that every process the tool starts stays below it, also one that leaves the tool's session or
// process group; when the tool ends, when it is told to stop (SIGTERM), or when the program that
// started it dies, it ends every process left below it, then itself. It is a small program of
// its own, started without any of the program's descriptors, so that a killed program leaves
// nothing of its own open (its work root's lock) in the keeper while the keeper clears up.
// Tivaro starts it (process_tree.cpp); tool_keeper_protocol.h says how.

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/tool_keeper_protocol.h"

extern char** environ;

namespace {

using namespace tivaro::keeper;
namespace fs = std::filesystem;

struct Plan {
    pid_t parent = 0;
    rlim_t file_size_limit = RLIM_INFINITY;
    rlim_t memory_limit = RLIM_INFINITY;
    const char* working_directory = nullptr;
    const char* program = nullptr;
    char** argv = nullptr;
};

bool parse_number(std::string_view text, std::uint64_t& number)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

bool parse_limit(std::string_view text, rlim_t& limit)
{
    std::uint64_t bytes = 0;
    if (text == Unlimited) {
        limit = RLIM_INFINITY;
        return true;
    }
    if (!parse_number(text, bytes)) {
        return false;
    }
    limit = static_cast<rlim_t>(bytes);
    return true;
}

bool parse_plan(int argc, char** argv, Plan& plan)
{
    std::uint64_t parent = 0;
    if (argc < 1 + FixedArguments + 1 || !parse_number(argv[1], parent) || parent == 0 ||
        !parse_limit(argv[2], plan.file_size_limit) || !parse_limit(argv[3], plan.memory_limit)) {
        return false;
    }
    plan.parent = static_cast<pid_t>(parent);
    plan.working_directory = argv[4][0] != '\0' ? argv[4] : nullptr;
    plan.program = argv[5];
    plan.argv = argv + 1 + FixedArguments;
    return true;
}

void send(Report report)
{
    while (::write(ReportDescriptor, &report, sizeof report) < 0 && errno == EINTR) {
    }
}

[[noreturn]] void fail_start(int error)
{
    send({ReportKind::NotStarted, error});
    ::_exit(127);
}

std::int64_t now_ms()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

void pause_ms(long ms)
{
    timespec span{0, ms * 1'000'000};
    ::nanosleep(&span, nullptr);
}

// The pids in a list of numbers separated by blanks.
std::vector<pid_t> pids_in(std::istream& in)
{
    std::vector<pid_t> pids;
    for (long long pid = 0; in >> pid;) {
        pids.push_back(static_cast<pid_t>(pid));
    }
    return pids;
}

// The parent of a process, from /proc/<pid>/stat; -1 when it cannot be read.
pid_t parent_of(const fs::path& process)
{
    std::ifstream in(process / "stat");
    std::string stat;
    if (!std::getline(in, stat)) {
        return -1;
    }
    // "pid (name) state ppid ...": the name may hold anything, so the last ")" ends it.
    const std::size_t name_end = stat.rfind(')');
    pid_t parent = -1;
    if (name_end == std::string::npos || name_end + 4 >= stat.size()) {
        return -1;
    }
    std::from_chars(stat.data() + name_end + 4, stat.data() + stat.size(), parent);
    return parent;
}

// The children of this process (which has one thread). The list comes from
// /proc/thread-self/children; where the system keeps none, from every process's parent.
std::vector<pid_t> own_children()
{
    std::ifstream list("/proc/thread-self/children");
    if (list) {
        return pids_in(list);
    }
    std::vector<pid_t> children;
    const pid_t self = ::getpid();
    std::error_code ec;
    for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
        pid_t pid = 0;
        const std::string name = it->path().filename().string();
        const auto [at, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
        if (error == std::errc() && at == name.data() + name.size() && parent_of(it->path()) == self) {
            children.push_back(pid);
        }
    }
    return children;
}

// Reaps every child that has ended; true once none is left. Keeps the tool's status.
bool reap(pid_t tool, int& tool_status, bool& tool_reaped)
{
    while (true) {
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, WNOHANG);
        if (pid > 0) {
            if (pid == tool) {
                tool_status = status;
                tool_reaped = true;
            }
            continue;
        }
        if (pid < 0 && errno == EINTR) {
            continue;
        }
        return pid < 0 && errno == ECHILD;
    }
}

// Ends the tool and every process below the keeper. Each round kills the keeper's children; the
// children of those come to the keeper as they lose their parents, and go in the next round.
void end_everything(pid_t tool, int& tool_status, bool& tool_reaped)
{
    if (!tool_reaped) {
        ::kill(-tool, SIGKILL);
        ::kill(tool, SIGKILL);
    }
    const std::int64_t give_up = now_ms() + EndingMs;
    while (!reap(tool, tool_status, tool_reaped) && now_ms() < give_up) {
        for (const pid_t child : own_children()) {
            ::kill(child, SIGKILL);
        }
        pause_ms(1);
    }
}

void default_signals()
{
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    for (const int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ, SIGCHLD}) {
        ::sigaction(sig, &standard, nullptr);
    }
}

// The tool: its folder and limits, then the program itself, on the keeper's streams. Why it
// could not be started goes to the keeper through the start pipe, which the program's start
// closes.
[[noreturn]] void run_tool(const Plan& plan, pid_t keeper, int start_report)
{
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    default_signals();
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != keeper) {
        ::_exit(127);
    }
    const rlimit file_cap{plan.file_size_limit, plan.file_size_limit};
    const rlimit memory_cap{plan.memory_limit, plan.memory_limit};
    const bool placed = plan.working_directory == nullptr || ::chdir(plan.working_directory) == 0;
    if (placed && ::setrlimit(RLIMIT_FSIZE, &file_cap) == 0 && ::setrlimit(RLIMIT_AS, &memory_cap) == 0) {
        ::execve(plan.program, plan.argv, environ);
    }
    // execve returns only when it failed; whichever step failed set errno last.
    const int error = errno;
    while (::write(start_report, &error, sizeof error) < 0 && errno == EINTR) {
    }
    ::_exit(127);
}

// Only the tool keeps its streams: a captured stream ends when the tool and its helpers are gone.
void let_go_of_streams()
{
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    for (const int standard : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (null >= 0) {
            ::dup2(null, standard);
        } else {
            ::close(standard);
        }
    }
    if (null > STDERR_FILENO) {
        ::close(null);
    }
}

[[noreturn]] void keep(const Plan& plan)
{
    sigset_t watched;
    sigemptyset(&watched);
    sigaddset(&watched, SIGCHLD);
    sigaddset(&watched, SIGTERM);
    ::sigprocmask(SIG_SETMASK, &watched, nullptr);
    default_signals();
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, nullptr);
    // The program's death is the word to stop; one that died before this line is seen here.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != plan.parent) {
        ::_exit(127);
    }
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    int start_ends[2];
    if (::pipe2(start_ends, O_CLOEXEC) != 0) {
        fail_start(errno);
    }
    const pid_t keeper = ::getpid();
    const pid_t tool = ::fork();
    if (tool < 0) {
        fail_start(errno);
    }
    if (tool == 0) {
        ::close(start_ends[0]);
        run_tool(plan, keeper, start_ends[1]);
    }
    ::close(start_ends[1]);
    let_go_of_streams();
    int start_error = 0;
    ssize_t got = 0;
    do {
        got = ::read(start_ends[0], &start_error, sizeof start_error);
    } while (got < 0 && errno == EINTR);
    ::close(start_ends[0]);
    int tool_status = 0;
    bool tool_reaped = false;
    if (got == static_cast<ssize_t>(sizeof start_error)) {
        end_everything(tool, tool_status, tool_reaped);
        fail_start(start_error);
    }
    send({ReportKind::Running, tool});
    while (!tool_reaped) {
        siginfo_t info{};
        const int sig = ::sigwaitinfo(&watched, &info);
        if (sig == SIGTERM) {
            break;
        }
        if (sig == SIGCHLD) {
            reap(tool, tool_status, tool_reaped);
        }
    }
    end_everything(tool, tool_status, tool_reaped);
    send({ReportKind::Ended, tool_reaped ? tool_status : SIGKILL});
    ::_exit(0);
}

}  // namespace

int main(int argc, char** argv)
{
    Plan plan;
    if (::fcntl(ReportDescriptor, F_SETFD, FD_CLOEXEC) != 0 || !parse_plan(argc, argv, plan)) {
        std::fprintf(stderr, "%s is started by Tivaro for each tool it runs, not by hand.\n", ProgramName);
        return 2;
    }
    keep(plan);
}
