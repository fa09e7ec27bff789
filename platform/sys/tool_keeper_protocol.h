#pragma once
// What this program and its tool keeper (tivaro-tool-keeper, tool_keeper_main.cpp) say to each
// other. The keeper is started as
//   tivaro-tool-keeper PARENT_PID FILE_SIZE_LIMIT MEMORY_LIMIT WORKING_DIRECTORY PROGRAM ARG0 ARG...
// with the tool's environment as its own, the tool's standard streams as its own, and the write
// end of the report pipe as descriptor 3, nothing else open. Limits are bytes in decimal, or
// "unlimited"; an empty WORKING_DIRECTORY keeps the keeper's.

#include <cstdint>

namespace tivaro::keeper {

// The file name of the keeper program, installed with Tivaro for its own use.
inline constexpr const char* ProgramName = "tivaro-tool-keeper";

inline constexpr int ReportDescriptor = 3;
inline constexpr const char* Unlimited = "unlimited";
// Arguments before the tool's program path.
inline constexpr int FixedArguments = 5;

// What the keeper reports, in order: the tool runs (its pid) or could not be run (the errno);
// then, as its last word, how the tool ended (its wait status).
enum class ReportKind : std::int32_t { Running = 1, NotStarted = 2, Ended = 3 };
struct Report {
    ReportKind kind;
    std::int32_t value;
};

// The longest the keeper takes to end what is left once it is told to; this program waits that
// long for it before it ends the keeper itself.
inline constexpr int EndingMs = 3000;

}  // namespace tivaro::keeper
