#pragma once
// The program's one command-line argument: the file to load at start, optional.

#include <optional>
#include <string>

namespace tivaro {

struct CommandLine {
    // The file named on the command line, taken as it stands (whatever its name contains).
    std::optional<std::string> file;
    // More than one argument was given; the program then starts without a file.
    bool too_many = false;
};

// Reads the arguments after the program name (the toolkit has taken out its own options).
CommandLine read_command_line(int argc, const char* const* argv);

}  // namespace tivaro
