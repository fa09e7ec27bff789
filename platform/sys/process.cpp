#include "platform/sys/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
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
#include "platform/sys/file_descriptor.h"
#include "platform/sys/process_tree.h"

extern char** environ;

namespace tivaro {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What a captured stream keeps; the rest is read and dropped so that the program never blocks.
constexpr std::size_t CaptureBytes = 64 * 1024;
// How often the size of a watched folder is looked at.
constexpr std::chrono::milliseconds WatchInterval{50};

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
    FileDescriptor child_end;
    FileDescriptor read_end;
    std::string captured;
};

// Opens what a stream goes to in this process, so that a file that cannot be written is reported
// here rather than lost in the child. Keep gives no descriptor.
bool open_target(const ProcessOutput& target, StreamPlan& stream, std::string& message)
{
    switch (target.kind) {
    case ProcessOutput::Kind::Keep: return true;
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
    case ProcessOutput::Kind::File: break;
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

// How long a waiter may do the program's own work between two looks at the tool, and how long a
// look at the tool waits for it to end.
constexpr std::chrono::milliseconds WaiterSlice{20};
constexpr std::chrono::milliseconds ToolLook{5};

// What a run needs once its program is found: the streams it writes to, and its arguments and
// environment as the system takes them.
struct RunSetup {
    std::string program;
    StreamPlan output;
    StreamPlan errors;
    FileDescriptor input;
    std::vector<char*> args;
    std::vector<char*> env;
};

// Finds the program and opens its streams; false with the reason in message.
bool set_up(const std::vector<std::string>& argv, const ProcessOptions& options, RunSetup& setup, std::string& message)
{
    const std::string& name = argv[0];
    setup.program = name.find('/') != std::string::npos ? name : resolve_tool_path(name);
    if (setup.program.empty()) {
        message = "Cannot run " + name + ": " + std::strerror(ENOENT);
        return false;
    }
    if (!open_target(options.output, setup.output, message) || !open_target(options.errors, setup.errors, message)) {
        return false;
    }
    setup.input.reset(above_standard_streams(::open("/dev/null", O_RDONLY | O_CLOEXEC)));
    setup.args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) {
        setup.args.push_back(const_cast<char*>(arg.c_str()));
    }
    setup.args.push_back(nullptr);
    setup.env = program_environment(options.environment);
    return true;
}

ToolPlan plan_of(const RunSetup& setup, const ProcessOptions& options)
{
    ToolPlan plan;
    plan.program = setup.program.c_str();
    plan.argv = setup.args.data();
    plan.envp = setup.env.data();
    plan.input = setup.input.get();
    plan.output = setup.output.child_end.get();
    plan.errors = setup.errors.child_end.get();
    plan.working_directory = options.working_directory.empty() ? nullptr : options.working_directory.c_str();
    plan.file_size_limit = within_hard_limit(RLIMIT_FSIZE, options.file_size_limit);
    plan.memory_limit = within_hard_limit(RLIMIT_AS, options.memory_limit);
    return plan;
}

// Tells the session's waiter that the tool runs, for as long as it lives.
class ToolShown {
public:
    ToolShown(ToolWaiter* waiter, const std::string& program) : waiter_(waiter)
    {
        if (waiter_ != nullptr) {
            waiter_->tool_started(fs::path(program).filename().string());
        }
    }
    ~ToolShown()
    {
        if (waiter_ != nullptr) {
            waiter_->tool_ended();
        }
    }
    ToolShown(const ToolShown&) = delete;
    ToolShown& operator=(const ToolShown&) = delete;

private:
    ToolWaiter* waiter_;
};

// Waits at most `wait` for the tree to end or a captured stream to say something, and reads what
// the streams hold.
void take_streams(const ToolTree& tree, RunSetup& setup, std::chrono::milliseconds wait)
{
    std::vector<pollfd> watched;
    if (tree.ended_descriptor() >= 0) {
        watched.push_back({tree.ended_descriptor(), POLLIN, 0});
    }
    for (StreamPlan* stream : {&setup.output, &setup.errors}) {
        if (stream->read_end.get() >= 0) {
            watched.push_back({stream->read_end.get(), POLLIN, 0});
        }
    }
    ::poll(watched.data(), watched.size(), static_cast<int>(std::clamp<long long>(wait.count(), 0, 60'000)));
    for (StreamPlan* stream : {&setup.output, &setup.errors}) {
        if (stream->read_end.get() >= 0 && !read_available(*stream)) {
            stream->read_end.reset(-1);
        }
    }
}

// Waits for the tool to end, reading its captured streams on the way, while the session's
// waiter does the program's work. Returns the limit that stopped it (None: it ended).
ProcessResult::Limit watch(ToolTree& tree, RunSetup& setup, const ProcessOptions& options, Clock::time_point deadline)
{
    ToolWaiter* waiter = options.session != nullptr ? options.session->waiter() : nullptr;
    auto next_folder_look = Clock::now();
    while (!tree.ended()) {
        const auto now = Clock::now();
        if (now >= deadline) {
            return ProcessResult::Limit::Time;
        }
        if (!options.watched_folder.empty() && now >= next_folder_look) {
            if (folder_usage(options.watched_folder).total > options.folder_size_limit) {
                return ProcessResult::Limit::FolderSize;
            }
            next_folder_look = now + WatchInterval;
        }
        auto wait =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now) + std::chrono::milliseconds(1);
        if (!options.watched_folder.empty() || tree.ended_descriptor() < 0) {
            wait = std::min(wait, WatchInterval);
        }
        if (waiter == nullptr) {
            take_streams(tree, setup, wait);
            continue;
        }
        // A short look at the tool first, so that one that ends quickly is seen at once; then the
        // program's own turn.
        take_streams(tree, setup, std::min(wait, ToolLook));
        if (!tree.ended() && !waiter->keep_waiting(std::min(wait, WaiterSlice))) {
            return ProcessResult::Limit::Cancelled;
        }
    }
    return ProcessResult::Limit::None;
}

// The limit a tool that ended by itself met all the same.
ProcessResult::Limit limit_met(const ToolEnd& end, const ProcessOptions& options)
{
    // A quick tool may have ended between two looks at the folder.
    if (!options.watched_folder.empty() && folder_usage(options.watched_folder).total > options.folder_size_limit) {
        return ProcessResult::Limit::FolderSize;
    }
    if (end.exit_code == 0 && end.signal == 0) {
        return ProcessResult::Limit::None;
    }
    // A tool that stops at the size limit on its own (rather than by the signal) leaves a file of
    // exactly the limit.
    std::uint64_t largest =
        options.output.kind == ProcessOutput::Kind::File ? file_size_or_zero(options.output.path) : 0;
    if (!options.watched_folder.empty()) {
        largest = std::max(largest, folder_usage(options.watched_folder).largest);
    }
    // A shell in between reports its tool's end by the signal as 128 + the signal.
    if (end.signal == SIGXFSZ || end.exit_code == 128 + SIGXFSZ || largest >= options.file_size_limit) {
        return ProcessResult::Limit::FileSize;
    }
    return ProcessResult::Limit::None;
}

// How the run ended, as the user reads it; empty for a success.
std::string end_message(const std::string& name, const ProcessResult& result, const ProcessOptions& options,
                        bool budget_first)
{
    switch (result.limit) {
    case ProcessResult::Limit::Time:
        if (budget_first) {
            return "The tools of this document did not finish within " + seconds_text(options.session->budget()) +
                   " in all: " + name + " was stopped.";
        }
        return name + " did not finish within " + seconds_text(options.time_limit) + " and was stopped.";
    case ProcessResult::Limit::FileSize:
        return name + " was stopped: it would write a file larger than " + size_text(options.file_size_limit) + ".";
    case ProcessResult::Limit::FolderSize:
        return name + " was stopped: it wrote more than " + size_text(options.folder_size_limit) + " in all.";
    case ProcessResult::Limit::Cancelled: return name + " was stopped before it finished, as you asked.";
    case ProcessResult::Limit::None: break;
    }
    if (result.signal != 0) {
        return name + " was stopped by signal " + std::to_string(result.signal) + ".";
    }
    if (result.exit_code != 0) {
        return name + " failed (exit code " + std::to_string(result.exit_code) + ").";
    }
    return {};
}

}  // namespace

ProcessOptions options_under(const ToolLimits& limits)
{
    ProcessOptions options;
    options.time_limit = limits.time;
    options.file_size_limit = limits.file_bytes;
    options.memory_limit = limits.memory_bytes;
    options.folder_size_limit = limits.total_bytes;
    return options;
}

ProcessOptions options_in(ToolSession* session)
{
    ProcessOptions options = options_under(limits_of(session));
    options.session = session;
    return options;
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
    ToolSession* session = options.session;
    if (session != nullptr && session->over()) {
        result.limit = session->cancelled() ? ProcessResult::Limit::Cancelled : ProcessResult::Limit::Time;
        result.message = session->why();
        return result;
    }
    const std::string& name = argv[0];
    RunSetup setup;
    if (!set_up(argv, options, setup, result.message)) {
        return result;
    }
    auto deadline = Clock::now() + options.time_limit;
    const bool budget_first = session != nullptr && session->deadline() <= deadline;
    if (budget_first) {
        deadline = session->deadline();
    }

    ToolTree tree(plan_of(setup, options));
    // Only the tool writes to these now; the captured streams end when it (and its helpers)
    // are gone.
    setup.output.child_end.reset(-1);
    setup.errors.child_end.reset(-1);
    if (!tree.started()) {
        result.message = tree.keeper_failed() ? "Cannot run " + name + ": the program's helper " + tool_keeper_path() +
                                                    " could not be started (" + std::strerror(tree.error()) + ")."
                                              : "Cannot run " + name + ": " + std::strerror(tree.error());
        return result;
    }
    result.started = true;
    {
        const ToolShown shown(session != nullptr ? session->waiter() : nullptr, setup.program);
        result.limit = watch(tree, setup, options, deadline);
        if (result.limit != ProcessResult::Limit::None) {
            tree.stop();
        }
    }
    for (StreamPlan* stream : {&setup.output, &setup.errors}) {
        if (stream->read_end.get() >= 0) {
            read_available(*stream);
        }
    }
    result.output_text = std::move(setup.output.captured);
    result.error_text = std::move(setup.errors.captured);
    result.exit_code = tree.end().exit_code;
    result.signal = tree.end().signal;
    if (result.limit == ProcessResult::Limit::None) {
        result.limit = limit_met(tree.end(), options);
    }
    result.message = end_message(name, result, options, budget_first);
    if (session != nullptr && result.limit == ProcessResult::Limit::Cancelled) {
        session->close(ToolSession::End::Cancelled, result.message);
    } else if (session != nullptr && result.limit == ProcessResult::Limit::Time && budget_first) {
        session->close(ToolSession::End::OutOfTime, result.message);
    }
    return result;
}
}  // namespace tivaro
