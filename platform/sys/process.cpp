#include "platform/sys/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

extern char** environ;

namespace tivaro {

namespace {

// A file descriptor owned by one holder.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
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

struct SpawnActions {
    posix_spawn_file_actions_t actions{};
    SpawnActions() { posix_spawn_file_actions_init(&actions); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
};

// Opens what a stream goes to in this process, so that a file that cannot be written is reported
// here rather than lost in the child. Keep gives no descriptor.
bool open_target(const ProcessOutput& target, Descriptor& fd, std::string& message)
{
    if (target.kind == ProcessOutput::Kind::Keep) {
        return true;
    }
    const char* path = target.kind == ProcessOutput::Kind::Null ? "/dev/null" : target.path.c_str();
    fd.reset(::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) {
        message = std::string("Cannot write ") + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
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

}  // namespace

ProcessResult run_process(const std::vector<std::string>& argv, const ProcessOptions& options)
{
    ProcessResult result;
    if (argv.empty() || argv[0].empty()) {
        result.message = "No program to run.";
        return result;
    }

    Descriptor out_fd;
    Descriptor err_fd;
    if (!open_target(options.output, out_fd, result.message) ||
        !open_target(options.errors, err_fd, result.message)) {
        return result;
    }

    SpawnActions spawn;
    posix_spawn_file_actions_addopen(&spawn.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (out_fd.get() >= 0) {
        posix_spawn_file_actions_adddup2(&spawn.actions, out_fd.get(), STDOUT_FILENO);
    }
    if (err_fd.get() >= 0) {
        posix_spawn_file_actions_adddup2(&spawn.actions, err_fd.get(), STDERR_FILENO);
    }
    if (!options.working_directory.empty()) {
        posix_spawn_file_actions_addchdir_np(&spawn.actions, options.working_directory.c_str());
    }

    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);

    std::vector<char*> env = program_environment(options.environment);

    pid_t pid = 0;
    const bool search_path = argv[0].find('/') == std::string::npos;
    const int error = search_path
                          ? posix_spawnp(&pid, args[0], &spawn.actions, nullptr, args.data(), env.data())
                          : posix_spawn(&pid, args[0], &spawn.actions, nullptr, args.data(), env.data());
    if (error != 0) {
        result.message = "Cannot run " + argv[0] + ": " + std::strerror(error);
        return result;
    }
    result.started = true;

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            result.message = "Lost track of " + argv[0] + ": " + std::strerror(errno);
            return result;
        }
    }
    if (WIFEXITED(status)) {
        result.exit_code = WEXITSTATUS(status);
        if (result.exit_code != 0) {
            result.message = argv[0] + " failed (exit code " + std::to_string(result.exit_code) + ").";
        }
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
        result.message = argv[0] + " was stopped by signal " + std::to_string(result.signal) + ".";
    }
    return result;
}

}  // namespace tivaro
