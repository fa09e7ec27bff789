#pragma once
// A tool run as the root of a tree that ends whole. A keeper process of its own (the small
// program tivaro-tool-keeper, a child subreaper, so that every process the tool starts stays
// below it, also one that leaves the tool's session or process group) starts the tool; when the
// tool ends, when the keeper is told to stop, or when this program dies, the keeper ends every
// process left below it, then itself. The keeper and the tool get none of this program's
// descriptors but the tool's streams. Used by run_process (process.h).

#include <sys/resource.h>
#include <sys/types.h>

#include <string>

namespace tivaro {

// Everything the tool's start needs.
struct ToolPlan {
    const char* program = nullptr;
    char* const* argv = nullptr;
    char* const* envp = nullptr;
    int input = -1;
    int output = -1;  // -1: keep ours
    int errors = -1;
    const char* working_directory = nullptr;
    rlim_t file_size_limit = RLIM_INFINITY;
    rlim_t memory_limit = RLIM_INFINITY;
};

// How the tool ended: its exit code when it ended by itself, else the signal that ended it.
struct ToolEnd {
    int exit_code = -1;
    int signal = 0;
};

// The keeper program's path: beside this program, as the archiver it saves projects with, in
// the build folder and once installed.
const std::string& tool_keeper_path();

// One run of a tool under its keeper; stopping it (or letting it go out of scope) ends the tool
// and everything it started.
class ToolTree {
public:
    explicit ToolTree(const ToolPlan& plan);
    ~ToolTree();
    ToolTree(const ToolTree&) = delete;
    ToolTree& operator=(const ToolTree&) = delete;

    // False when the tool could not be run; error() is then the system's reason (an errno), and
    // keeper_failed() tells whether it was the keeper that could not be started.
    bool started() const { return started_; }
    int error() const { return error_; }
    bool keeper_failed() const { return keeper_failed_; }

    // A descriptor that becomes readable when the tree has ended; -1 where the system has none
    // (then ended() must be asked now and then).
    int ended_descriptor() const { return ended_fd_; }
    // Whether the tool and everything it started have ended, without waiting.
    bool ended();
    // Ends the tool and everything it started, and waits until they are gone.
    void stop();
    // How the tool ended, once ended() or stop().
    const ToolEnd& end() const { return end_; }

private:
    // The keeper has ended: take its last report.
    void take_end();

    pid_t keeper_ = -1;
    pid_t tool_ = -1;
    int reports_ = -1;
    int ended_fd_ = -1;
    bool started_ = false;
    bool done_ = false;
    int error_ = 0;
    bool keeper_failed_ = false;
    ToolEnd end_;
};

}  // namespace tivaro
