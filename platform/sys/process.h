#pragma once
// Running an external program from an argument vector, never through a shell: each argument
// reaches the program exactly as given, whatever characters a file name holds. Every run has a
// time limit and a cap on what it may write, so that a tool that never ends or writes without
// end cannot freeze the program or fill the disk. Nothing a tool starts outlives it: its whole
// tree ends with it, also processes that left its session or group, and with the program that
// started it. A run in a session lets the program go on while it waits (tool_session.h).

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sys/tool_limits.h"
#include "platform/sys/tool_session.h"

namespace tivaro {

// A size as the user reads it in a message: "256 MB", "1 GB", "64 KB", "100 bytes".
std::string size_text(std::uint64_t bytes);

// Where a stream of the program goes.
struct ProcessOutput {
    enum class Kind { Keep, Null, File, Capture };
    Kind kind = Kind::Keep;
    std::string path;  // the file for Kind::File, created or replaced

    static ProcessOutput keep() { return {}; }
    static ProcessOutput null() { return {Kind::Null, {}}; }
    static ProcessOutput file(std::string path) { return {Kind::File, std::move(path)}; }
    // Kept in the result (its first 64 KB), for a message that tells why a tool failed.
    static ProcessOutput capture() { return {Kind::Capture, {}}; }
};

struct ProcessOptions {
    ProcessOutput output;           // standard output
    ProcessOutput errors;           // standard error
    std::string working_directory;  // empty: the program's own current folder
    // "NAME=VALUE" settings given to the program on top of this process's environment (a name
    // set here replaces the inherited one); this process's own environment stays as it is.
    std::vector<std::string> environment;
    // The run is stopped when it takes longer than this.
    std::chrono::milliseconds time_limit = ToolLimits{}.time;
    // No file the program writes may grow beyond this (its standard output to a file included).
    std::uint64_t file_size_limit = ToolLimits{}.file_bytes;
    // The program's address space may not grow beyond this.
    std::uint64_t memory_limit = ToolLimits{}.memory_bytes;
    // When set, the run is stopped once the files in this folder (and below) together hold more
    // than folder_size_limit: an unpacker that writes without end.
    std::string watched_folder;
    std::uint64_t folder_size_limit = ToolLimits{}.total_bytes;
    // The session the run belongs to: its waiter runs while the tool does, and its budget bounds
    // the run too. None: the run blocks until the tool ends or a limit stops it.
    ToolSession* session = nullptr;
};

// Options for a run under these limits.
ProcessOptions options_under(const ToolLimits& limits);
// Options for a run in the session, under its limits (none: a run of its own, under the usual).
ProcessOptions options_in(ToolSession* session);

struct ProcessResult {
    // Which limit stopped the run (Cancelled: the user did; Time: its own limit or its
    // session's budget).
    enum class Limit { None, Time, FileSize, FolderSize, Cancelled };

    bool started = false;  // false: the program could not be run at all (see message)
    int exit_code = -1;    // when it ended normally
    int signal = 0;        // non-zero when a signal ended it
    Limit limit = Limit::None;
    std::string message;      // why it could not be run, or how it ended when it failed
    std::string output_text;  // what it wrote to a captured standard output
    std::string error_text;   // what it wrote to a captured standard error

    bool succeeded() const { return started && signal == 0 && exit_code == 0 && limit == Limit::None; }
    // Why the run failed: the tool's own last words on a captured standard error when it ended
    // by itself and gave some, else message.
    std::string reason() const;
};

// Runs argv[0] with the arguments argv and waits for it to end or to be stopped by a limit or by
// the user. argv[0] is looked up on PATH when it holds no "/". Standard input is /dev/null. In a
// session that is over, nothing is run (the result says why). Should this program die first,
// the tool is killed with it.
ProcessResult run_process(const std::vector<std::string>& argv, const ProcessOptions& options = {});

}  // namespace tivaro
