#include "platform/sys/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/sys/external_tool.h"

extern char** environ;

namespace tivaro {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What a captured stream keeps; the rest is read and dropped so that the program never blocks.
constexpr std::size_t CaptureBytes = 64 * 1024;
// How often the size of a watched folder is looked at.
constexpr std::chrono::milliseconds WatchInterval{50};

// A file descriptor owned by one holder.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { reset(-1); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void reset(int fd)
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = fd;
    }

private:
    int fd_ = -1;
};

// A descriptor numbered above standard input, output and error, closed on exec: the child
// moves it onto its standard stream without overwriting another one on the way.
int above_standard_streams(int fd)
{
    if (fd < 0 || fd > STDERR_FILENO) {
        return fd;
    }
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    ::close(fd);
    return moved;
}

// One stream of the program: the descriptor the child writes to and, when captured, the end
// this process reads.
struct StreamPlan {
    Descriptor child_end;
    Descriptor read_end;
    std::string captured;
};

// Opens what a stream goes to in this process, so that a file that cannot be written is reported
// here rather than lost in the child. Keep gives no descriptor.
bool open_target(const ProcessOutput& target, StreamPlan& stream, std::string& message)
{
    switch (target.kind) {
    case ProcessOutput::Kind::Keep:
        return true;
    case ProcessOutput::Kind::Capture: {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) {
            message = std::string("Cannot run a program: ") + std::strerror(errno);
            return false;
        }
        stream.read_end.reset(above_standard_streams(ends[0]));
        stream.child_end.reset(above_standard_streams(ends[1]));
        ::fcntl(stream.read_end.get(), F_SETFL, O_NONBLOCK);
        return stream.read_end.get() >= 0 && stream.child_end.get() >= 0;
    }
    case ProcessOutput::Kind::Null:
    case ProcessOutput::Kind::File:
        break;
    }
    const char* path = target.kind == ProcessOutput::Kind::Null ? "/dev/null" : target.path.c_str();
    stream.child_end.reset(above_standard_streams(::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)));
    if (stream.child_end.get() < 0) {
        message = std::string("Cannot write ") + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// Reads what a captured stream holds now; false once it has ended.
bool read_available(StreamPlan& stream)
{
    std::array<char, 4096> buffer{};
    while (true) {
        const ssize_t n = ::read(stream.read_end.get(), buffer.data(), buffer.size());
        if (n > 0) {
            const std::size_t room = CaptureBytes - std::min(CaptureBytes, stream.captured.size());
            stream.captured.append(buffer.data(), std::min(room, static_cast<std::size_t>(n)));
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

// The environment of the program: ours, with the options' settings replacing or adding names.
std::vector<char*> program_environment(const std::vector<std::string>& settings)
{
    std::vector<char*> env;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view inherited(*entry);
        const std::string_view name = inherited.substr(0, inherited.find('='));
        bool replaced = false;
        for (const std::string& setting : settings) {
            if (std::string_view(setting).substr(0, setting.find('=')) == name) {
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            env.push_back(*entry);
        }
    }
    for (const std::string& setting : settings) {
        env.push_back(const_cast<char*>(setting.c_str()));
    }
    env.push_back(nullptr);
    return env;
}

// Everything the child needs, made before the fork: after it, the child may only make calls
// that are safe in a copy of a process with threads (no memory allocation, no locks).
struct ChildPlan {
    const char* program = nullptr;
    char* const* argv = nullptr;
    char* const* envp = nullptr;
    int input = -1;
    int output = -1;  // -1: keep ours
    int errors = -1;
    const char* working_directory = nullptr;
    rlim_t file_size_limit = RLIM_INFINITY;
    rlim_t memory_limit = RLIM_INFINITY;
    pid_t parent = 0;
    int report = -1;  // where the child writes errno when it cannot start the program
};

[[noreturn]] void fail_in_child(const ChildPlan& plan, int error)
{
    [[maybe_unused]] const ssize_t written = ::write(plan.report, &error, sizeof error);
    ::_exit(127);
}

void onto(int fd, int standard)
{
    if (fd >= 0) {
        ::dup2(fd, standard);
    }
}

[[noreturn]] void run_child(const ChildPlan& plan)
{
    // Signals this program ignores or blocks (a stray Ctrl-C, say) are the tool's own again,
    // and a file grown past the limit ends the tool.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    for (const int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ, SIGCHLD}) {
        ::sigaction(sig, &standard, nullptr);
    }
    // A group of its own, so that a tool stopped by a limit takes its helpers with it.
    ::setpgid(0, 0);
    // The tool ends with this program, should it die before the tool is done.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != plan.parent) {
        ::_exit(127);
    }
    onto(plan.input, STDIN_FILENO);
    onto(plan.output, STDOUT_FILENO);
    onto(plan.errors, STDERR_FILENO);
    if (plan.working_directory != nullptr && ::chdir(plan.working_directory) != 0) {
        fail_in_child(plan, errno);
    }
    const rlimit file_cap{plan.file_size_limit, plan.file_size_limit};
    const rlimit memory_cap{plan.memory_limit, plan.memory_limit};
    if (::setrlimit(RLIMIT_FSIZE, &file_cap) != 0 || ::setrlimit(RLIMIT_AS, &memory_cap) != 0) {
        fail_in_child(plan, errno);
    }
    ::execve(plan.program, plan.argv, plan.envp);
    fail_in_child(plan, errno);
}

// A limit no higher than this program's own: a program started under a tighter limit (a shell's
// ulimit) may not raise it for its tools, and would fail to start them at all.
rlim_t within_hard_limit(int resource, std::uint64_t wanted)
{
    rlimit own{};
    const auto limit = static_cast<rlim_t>(wanted);
    if (::getrlimit(resource, &own) != 0 || own.rlim_max == RLIM_INFINITY) {
        return limit;
    }
    return std::min(limit, own.rlim_max);
}

// The sizes of the files in a folder and below.
struct FolderUsage {
    std::uint64_t total = 0;
    std::uint64_t largest = 0;
};

FolderUsage folder_usage(const std::string& folder)
{
    FolderUsage usage;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code status_error;
        if (!fs::is_regular_file(it->symlink_status(status_error))) {
            continue;
        }
        const std::uint64_t size = it->file_size(status_error);
        if (!status_error) {
            usage.total += size;
            usage.largest = std::max(usage.largest, size);
        }
    }
    return usage;
}

std::uint64_t file_size_or_zero(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
}

std::string seconds_text(std::chrono::milliseconds time)
{
    const auto seconds = std::chrono::duration<double>(time).count();
    char text[32];
    if (seconds == static_cast<double>(static_cast<long long>(seconds))) {
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(seconds));
    } else {
        std::snprintf(text, sizeof text, "%.1f", seconds);
    }
    return std::string(text) + (seconds == 1.0 ? " second" : " seconds");
}

pid_t wait_for(pid_t pid, int& status, int flags)
{
    while (true) {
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

ToolLimits& tool_limits()
{
    static ToolLimits limits;
    return limits;
}

std::string size_text(std::uint64_t bytes)
{
    struct Unit {
        std::uint64_t size;
        const char* name;
    };
    static constexpr Unit Units[] = {{1ull << 30, "GB"}, {1ull << 20, "MB"}, {1ull << 10, "KB"}};
    for (const Unit& unit : Units) {
        if (bytes < unit.size) {
            continue;
        }
        char text[32];
        if (bytes % unit.size == 0) {
            std::snprintf(text, sizeof text, "%llu %s", static_cast<unsigned long long>(bytes / unit.size), unit.name);
        } else {
            std::snprintf(text, sizeof text, "%.1f %s", static_cast<double>(bytes) / static_cast<double>(unit.size),
                          unit.name);
        }
        return text;
    }
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

std::string ProcessResult::reason() const
{
    if (!started || limit != Limit::None) {
        return message;
    }
    // The last few lines carry the tool's verdict; what comes before is usually progress.
    constexpr int ReasonLines = 3;
    std::string_view text = error_text;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    std::size_t start = text.size();
    for (int lines = 0; lines < ReasonLines && start > 0; ++lines) {
        const std::size_t newline = text.rfind('\n', start - 1);
        start = newline == std::string_view::npos ? 0 : newline;
    }
    text.remove_prefix(start);
    while (!text.empty() && text.front() == '\n') {
        text.remove_prefix(1);
    }
    return text.empty() ? message : std::string(text);
}

ProcessResult run_process(const std::vector<std::string>& argv, const ProcessOptions& options)
{
    ProcessResult result;
    if (argv.empty() || argv[0].empty()) {
        result.message = "No program to run.";
        return result;
    }
    const std::string& name = argv[0];
    const std::string program = name.find('/') != std::string::npos ? name : resolve_tool_path(name);
    if (program.empty()) {
        result.message = "Cannot run " + name + ": " + std::strerror(ENOENT);
        return result;
    }

    StreamPlan output;
    StreamPlan errors;
    if (!open_target(options.output, output, result.message) || !open_target(options.errors, errors, result.message)) {
        return result;
    }
    Descriptor input(above_standard_streams(::open("/dev/null", O_RDONLY | O_CLOEXEC)));
    int report_ends[2];
    if (::pipe2(report_ends, O_CLOEXEC) != 0) {
        result.message = "Cannot run " + name + ": " + std::strerror(errno);
        return result;
    }
    Descriptor report_read(report_ends[0]);
    Descriptor report_write(report_ends[1]);

    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    const std::vector<char*> env = program_environment(options.environment);

    ChildPlan plan;
    plan.program = program.c_str();
    plan.argv = args.data();
    plan.envp = env.data();
    plan.input = input.get();
    plan.output = output.child_end.get();
    plan.errors = errors.child_end.get();
    plan.working_directory = options.working_directory.empty() ? nullptr : options.working_directory.c_str();
    plan.file_size_limit = within_hard_limit(RLIMIT_FSIZE, options.file_size_limit);
    plan.memory_limit = within_hard_limit(RLIMIT_AS, options.memory_limit);
    plan.parent = ::getpid();
    plan.report = report_write.get();

    const pid_t pid = ::fork();
    if (pid < 0) {
        result.message = "Cannot run " + name + ": " + std::strerror(errno);
        return result;
    }
    if (pid == 0) {
        run_child(plan);
    }
    // Only the child writes to these now; the captured streams end when it (and its helpers)
    // close them.
    report_write.reset(-1);
    output.child_end.reset(-1);
    errors.child_end.reset(-1);

    int start_error = 0;
    ssize_t got = 0;
    do {
        got = ::read(report_read.get(), &start_error, sizeof start_error);
    } while (got < 0 && errno == EINTR);
    int status = 0;
    if (got == static_cast<ssize_t>(sizeof start_error)) {
        wait_for(pid, status, 0);
        result.message = "Cannot run " + name + ": " + std::strerror(start_error);
        return result;
    }
    result.started = true;

    Descriptor ended(process_descriptor(pid));
    const auto deadline = Clock::now() + options.time_limit;
    bool done = false;
    while (true) {
        if (wait_for(pid, status, WNOHANG) == pid) {
            done = true;
            break;
        }
        const auto now = Clock::now();
        if (now >= deadline) {
            result.limit = ProcessResult::Limit::Time;
            break;
        }
        if (!options.watched_folder.empty() &&
            folder_usage(options.watched_folder).total > options.folder_size_limit) {
            result.limit = ProcessResult::Limit::FolderSize;
            break;
        }
        auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now) + std::chrono::milliseconds(1);
        if (!options.watched_folder.empty() || ended.get() < 0) {
            wait = std::min(wait, WatchInterval);
        }
        std::vector<pollfd> watched;
        if (ended.get() >= 0) {
            watched.push_back({ended.get(), POLLIN, 0});
        }
        for (StreamPlan* stream : {&output, &errors}) {
            if (stream->read_end.get() >= 0) {
                watched.push_back({stream->read_end.get(), POLLIN, 0});
            }
        }
        ::poll(watched.data(), watched.size(), static_cast<int>(std::min<long long>(wait.count(), 60'000)));
        for (StreamPlan* stream : {&output, &errors}) {
            if (stream->read_end.get() >= 0 && !read_available(*stream)) {
                stream->read_end.reset(-1);
            }
        }
    }
    if (!done) {
        ::kill(-pid, SIGKILL);
        ::kill(pid, SIGKILL);
        wait_for(pid, status, 0);
    }
    // What was written before the end is still in the pipes; a helper that outlived the tool
    // is not waited for.
    for (StreamPlan* stream : {&output, &errors}) {
        if (stream->read_end.get() >= 0) {
            read_available(*stream);
        }
    }
    result.output_text = std::move(output.captured);
    result.error_text = std::move(errors.captured);

    if (WIFEXITED(status)) {
        result.exit_code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    // A quick tool may have ended between two looks at the folder.
    if (result.limit == ProcessResult::Limit::None && !options.watched_folder.empty() &&
        folder_usage(options.watched_folder).total > options.folder_size_limit) {
        result.limit = ProcessResult::Limit::FolderSize;
    }
    if (result.limit == ProcessResult::Limit::None && (result.exit_code != 0 || result.signal != 0)) {
        // A tool that stops at the size limit on its own (rather than by the signal) leaves a
        // file of exactly the limit.
        std::uint64_t largest = options.output.kind == ProcessOutput::Kind::File ? file_size_or_zero(options.output.path) : 0;
        if (!options.watched_folder.empty()) {
            largest = std::max(largest, folder_usage(options.watched_folder).largest);
        }
        // A shell in between reports its tool's end by the signal as 128 + the signal.
        if (result.signal == SIGXFSZ || result.exit_code == 128 + SIGXFSZ || largest >= options.file_size_limit) {
            result.limit = ProcessResult::Limit::FileSize;
        }
    }
    switch (result.limit) {
    case ProcessResult::Limit::Time:
        result.message = name + " did not finish within " + seconds_text(options.time_limit) + " and was stopped.";
        break;
    case ProcessResult::Limit::FileSize:
        result.message = name + " was stopped: it would write a file larger than " + size_text(options.file_size_limit) + ".";
        break;
    case ProcessResult::Limit::FolderSize:
        result.message = name + " was stopped: it wrote more than " + size_text(options.folder_size_limit) + " in all.";
        break;
    case ProcessResult::Limit::None:
        if (result.signal != 0) {
            result.message = name + " was stopped by signal " + std::to_string(result.signal) + ".";
        } else if (result.exit_code != 0) {
            result.message = name + " failed (exit code " + std::to_string(result.exit_code) + ").";
        }
        break;
    }
    return result;
}

}  // namespace tivaro
