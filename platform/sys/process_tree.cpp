#include "platform/sys/process_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <initializer_list>

namespace tivaro {

namespace {

// What the keeper tells this program, in order: the tool runs (its pid) or could not be run
// (the errno); then, as its last word, how the tool ended (its wait status).
enum class ReportKind : std::int32_t { Running = 1, NotStarted = 2, Ended = 3 };
struct Report {
    ReportKind kind;
    std::int32_t value;
};

// The longest the keeper takes to end what is left, and the parent waits for it before it ends
// the keeper itself.
constexpr int KeeperEndingMs = 3000;

// --- calls of the keeper and the tool: only those that are safe after a fork

void send(int fd, Report report)
{
    while (::write(fd, &report, sizeof report) < 0 && errno == EINTR) {
    }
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

// Reads decimal numbers separated by anything else from fd; false when a read failed.
template <class Take>
bool read_numbers(int fd, Take take)
{
    char buffer[512];
    long long number = -1;
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] >= '0' && buffer[i] <= '9') {
                number = (number < 0 ? 0 : number * 10) + (buffer[i] - '0');
            } else if (number >= 0) {
                take(number);
                number = -1;
            }
        }
        if (n == 0) {
            if (number >= 0) {
                take(number);
            }
            return true;
        }
    }
}

// The parent of a process, from /proc/<pid>/stat; -1 when it cannot be read.
pid_t parent_of(const char* pid_name)
{
    char path[64] = "/proc/";
    std::size_t at = 6;
    for (const char* c = pid_name; *c != '\0' && at < sizeof path - 6; ++c) {
        path[at++] = *c;
    }
    for (const char* c = "/stat"; *c != '\0'; ++c) {
        path[at++] = *c;
    }
    path[at] = '\0';
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    char stat[512];
    ssize_t n = 0;
    do {
        n = ::read(fd, stat, sizeof stat - 1);
    } while (n < 0 && errno == EINTR);
    ::close(fd);
    if (n <= 0) {
        return -1;
    }
    // "pid (name) state ppid ...": the name may hold anything, so the last ")" ends it.
    ssize_t close_paren = n - 1;
    while (close_paren >= 0 && stat[close_paren] != ')') {
        --close_paren;
    }
    pid_t parent = 0;
    ssize_t i = close_paren + 4;  // past ") S "
    if (close_paren < 0 || i >= n) {
        return -1;
    }
    for (; i < n && stat[i] >= '0' && stat[i] <= '9'; ++i) {
        parent = parent * 10 + (stat[i] - '0');
    }
    return parent;
}

// Sends the signal to every child of the calling process (which has one thread). The list comes
// from /proc/thread-self/children; where the system keeps none, from every process's parent.
void signal_children(int sig)
{
    const int list = ::open("/proc/thread-self/children", O_RDONLY | O_CLOEXEC);
    if (list >= 0) {
        read_numbers(list, [sig](long long pid) { ::kill(static_cast<pid_t>(pid), sig); });
        ::close(list);
        return;
    }
    const int proc = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (proc < 0) {
        return;
    }
    const pid_t self = ::getpid();
    alignas(8) char entries[4096];
    while (true) {
        const long n = ::syscall(SYS_getdents64, proc, entries, sizeof entries);
        if (n <= 0) {
            break;
        }
        for (long at = 0; at < n;) {
            const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
            at += entry->d_reclen;
            if (entry->d_name[0] < '1' || entry->d_name[0] > '9' || parent_of(entry->d_name) != self) {
                continue;
            }
            pid_t pid = 0;
            for (const char* c = entry->d_name; *c != '\0'; ++c) {
                pid = pid * 10 + (*c - '0');
            }
            ::kill(pid, sig);
        }
    }
    ::close(proc);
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
    const std::int64_t give_up = now_ms() + KeeperEndingMs;
    while (!reap(tool, tool_status, tool_reaped) && now_ms() < give_up) {
        signal_children(SIGKILL);
        pause_ms(1);
    }
}

[[noreturn]] void fail_start(int report, int error)
{
    send(report, {ReportKind::NotStarted, error});
    ::_exit(127);
}

void onto(int fd, int standard)
{
    if (fd >= 0) {
        ::dup2(fd, standard);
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

// The tool: its streams, folder and limits, then the program itself. Why it could not be
// started goes to the keeper through the start pipe, which the program's start closes.
[[noreturn]] void run_tool(const ToolPlan& plan, pid_t keeper, int start_report)
{
    // Signals this program ignores or blocks (a stray Ctrl-C, say) are the tool's own again, and
    // a file grown past the limit ends the tool.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    default_signals();
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != keeper) {
        ::_exit(127);
    }
    onto(plan.input, STDIN_FILENO);
    onto(plan.output, STDOUT_FILENO);
    onto(plan.errors, STDERR_FILENO);
    int error = 0;
    const rlimit file_cap{plan.file_size_limit, plan.file_size_limit};
    const rlimit memory_cap{plan.memory_limit, plan.memory_limit};
    if (plan.working_directory != nullptr && ::chdir(plan.working_directory) != 0) {
        error = errno;
    } else if (::setrlimit(RLIMIT_FSIZE, &file_cap) != 0 || ::setrlimit(RLIMIT_AS, &memory_cap) != 0) {
        error = errno;
    } else {
        ::execve(plan.program, plan.argv, plan.envp);
        error = errno;
    }
    while (::write(start_report, &error, sizeof error) < 0 && errno == EINTR) {
    }
    ::_exit(127);
}

// The keeper: starts the tool, waits for it or for the word to stop (SIGTERM, which is also
// what it gets when this program dies), then ends everything below it.
[[noreturn]] void run_keeper(const ToolPlan& plan, pid_t parent, int report)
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
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) {
        ::_exit(127);
    }
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    int start_ends[2];
    if (::pipe2(start_ends, O_CLOEXEC) != 0) {
        fail_start(report, errno);
    }
    const pid_t keeper = ::getpid();
    const pid_t tool = ::fork();
    if (tool < 0) {
        fail_start(report, errno);
    }
    if (tool == 0) {
        ::close(start_ends[0]);
        run_tool(plan, keeper, start_ends[1]);
    }
    ::close(start_ends[1]);
    for (const int fd : {plan.input, plan.output, plan.errors}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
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
        fail_start(report, start_error);
    }
    send(report, {ReportKind::Running, tool});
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
    send(report, {ReportKind::Ended, tool_reaped ? tool_status : SIGKILL});
    ::_exit(0);
}

bool read_report(int fd, Report& report)
{
    ssize_t got = 0;
    do {
        got = ::read(fd, &report, sizeof report);
    } while (got < 0 && errno == EINTR);
    return got == static_cast<ssize_t>(sizeof report);
}

pid_t wait_for(pid_t pid, int flags)
{
    while (true) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, flags);
        if (r >= 0 || errno != EINTR) {
            return r;
        }
    }
}

// A descriptor that becomes readable when the process ends; -1 where the system has none.
int process_descriptor(pid_t pid)
{
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

}  // namespace

ToolTree::ToolTree(const ToolPlan& plan)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        error_ = errno;
        return;
    }
    const pid_t parent = ::getpid();
    keeper_ = ::fork();
    if (keeper_ == 0) {
        ::close(ends[0]);
        run_keeper(plan, parent, ends[1]);
    }
    ::close(ends[1]);
    reports_ = ends[0];
    if (keeper_ < 0) {
        error_ = errno;
        return;
    }
    Report first{};
    if (!read_report(reports_, first) || first.kind != ReportKind::Running) {
        error_ = first.kind == ReportKind::NotStarted ? first.value : ECHILD;
        wait_for(keeper_, 0);
        done_ = true;
        return;
    }
    tool_ = first.value;
    started_ = true;
    ended_fd_ = process_descriptor(keeper_);
}

ToolTree::~ToolTree()
{
    stop();
    for (const int fd : {reports_, ended_fd_}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

bool ToolTree::ended()
{
    if (!done_ && wait_for(keeper_, WNOHANG) == keeper_) {
        take_end();
    }
    return done_;
}

void ToolTree::stop()
{
    if (done_ || keeper_ <= 0) {
        return;
    }
    ::kill(keeper_, SIGTERM);
    const std::int64_t give_up = now_ms() + KeeperEndingMs + 1000;
    while (!ended() && now_ms() < give_up) {
        if (ended_fd_ >= 0) {
            pollfd watch{ended_fd_, POLLIN, 0};
            ::poll(&watch, 1, 100);
        } else {
            pause_ms(5);
        }
    }
    if (!done_) {
        // A keeper that cannot end what it keeps: the tool's group goes with it at least.
        ::kill(-tool_, SIGKILL);
        ::kill(keeper_, SIGKILL);
        wait_for(keeper_, 0);
        take_end();
    }
}

void ToolTree::take_end()
{
    done_ = true;
    end_ = ToolEnd{-1, SIGKILL};
    Report report{};
    while (read_report(reports_, report)) {
        if (report.kind == ReportKind::Ended) {
            const int status = report.value;
            end_ = WIFEXITED(status) ? ToolEnd{WEXITSTATUS(status), 0}
                                     : ToolEnd{-1, WIFSIGNALED(status) ? WTERMSIG(status) : SIGKILL};
        }
    }
}

}  // namespace tivaro
