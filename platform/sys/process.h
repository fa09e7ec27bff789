#pragma once
// Running an external program from an argument vector, never through a shell: each argument
// reaches the program exactly as given, whatever characters a file name holds.

#include <string>
#include <vector>

namespace tivaro {

// Where a stream of the program goes.
struct ProcessOutput {
    enum class Kind { Keep, Null, File };
    Kind kind = Kind::Keep;
    std::string path;  // the file for Kind::File, created or replaced

    static ProcessOutput keep() { return {}; }
    static ProcessOutput null() { return {Kind::Null, {}}; }
    static ProcessOutput file(std::string path) { return {Kind::File, std::move(path)}; }
};

struct ProcessOptions {
    ProcessOutput output;            // standard output
    ProcessOutput errors;            // standard error
    std::string working_directory;   // empty: the program's own current folder
    // "NAME=VALUE" settings given to the program on top of this process's environment (a name
    // set here replaces the inherited one); this process's own environment stays as it is.
    std::vector<std::string> environment;
};

struct ProcessResult {
    bool started = false;  // false: the program could not be run at all (see message)
    int exit_code = -1;    // when it ended normally
    int signal = 0;        // non-zero when a signal ended it
    std::string message;   // why it could not be run, or how it ended when it failed

    bool succeeded() const { return started && signal == 0 && exit_code == 0; }
};

// Runs argv[0] with the arguments argv and waits for it to end. argv[0] is looked up on PATH
// when it holds no "/". Standard input is /dev/null.
ProcessResult run_process(const std::vector<std::string>& argv, const ProcessOptions& options = {});

}  // namespace tivaro
