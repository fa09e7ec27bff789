#include "platform/sys/process_tree.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/sys/paths.h"
#include "platform/sys/tool_keeper_protocol.h"

namespace tivaro {

namespace {

using keeper::Report;
using keeper::ReportKind;

std::string limit_text(rlim_t limit)
{
    return limit == RLIM_INFINITY ? std::string(keeper::Unlimited) : std::to_string(limit);
}

// The keeper's arguments (tool_keeper_protocol.h).
std::vector<std::string> keeper_arguments(const ToolPlan& plan, pid_t parent)
{
    std::vector<std::string> words{keeper::ProgramName,
                                   std::to_string(parent),
                                   limit_text(plan.file_size_limit),
                                   limit_text(plan.memory_limit),
                                   plan.working_directory != nullptr ? plan.working_directory : "",
                                   plan.program};
    for (char* const* arg = plan.argv; *arg != nullptr; ++arg) {
        words.emplace_back(*arg);
    }
    return words;
}

// Starts the keeper with the tool's streams as its own and the report pipe's write end as its
// descriptor 3, every other descriptor of this program closed before it runs. Returns 0 or the
// errno of the failure.
int spawn_keeper(const ToolPlan& plan, int report, pid_t& keeper_pid)
{
    std::vector<std::string> words = keeper_arguments(plan, ::getpid());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    const int streams[] = {plan.input, plan.output, plan.errors};
    for (int standard = 0; standard < 3; ++standard) {
        if (streams[standard] >= 0) {
            posix_spawn_file_actions_adddup2(&actions, streams[standard], standard);
        }
    }
    posix_spawn_file_actions_adddup2(&actions, report, keeper::ReportDescriptor);
    posix_spawn_file_actions_addclosefrom_np(&actions, keeper::ReportDescriptor + 1);
    // Its own process group (a Ctrl-C meant for this program is not the keeper's), every signal
    // at its default and none blocked, whatever this program does with them.
    sigset_t all;
    sigset_t none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
    const int error =
        ::posix_spawn(&keeper_pid, tool_keeper_path().c_str(), &actions, &attributes, argv.data(), plan.envp);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error;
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

const std::string& tool_keeper_path()
{
    static const std::string path = executable_directory() + "/" + keeper::ProgramName;
    return path;
}

ToolTree::ToolTree(const ToolPlan& plan)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        error_ = errno;
        return;
    }
    reports_ = ends[0];
    // Above the keeper's descriptor for reports, so that moving it there really copies it.
    const int report = ::fcntl(ends[1], F_DUPFD_CLOEXEC, keeper::ReportDescriptor + 1);
    ::close(ends[1]);
    if (report < 0) {
        error_ = errno;
        return;
    }
    const int spawned = spawn_keeper(plan, report, keeper_);
    ::close(report);
    if (spawned != 0) {
        error_ = spawned;
        keeper_failed_ = true;
        keeper_ = -1;
        return;
    }
    Report first{};
    if (!read_report(reports_, first) || first.kind != ReportKind::Running) {
        keeper_failed_ = first.kind != ReportKind::NotStarted;
        error_ = keeper_failed_ ? ECHILD : first.value;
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
    using Clock = std::chrono::steady_clock;
    const Clock::time_point give_up = Clock::now() + std::chrono::milliseconds(keeper::EndingMs + 1000);
    while (!ended() && Clock::now() < give_up) {
        if (ended_fd_ >= 0) {
            pollfd watch{ended_fd_, POLLIN, 0};
            ::poll(&watch, 1, 100);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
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
