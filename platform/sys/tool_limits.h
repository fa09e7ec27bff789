#pragma once
// The limits an external tool runs under, and the caps on what unpacking an archive may write.

#include <chrono>
#include <cstdint>
#include <limits>

namespace tivaro {

// The cap on the memory one tool run may map. AddressSanitizer reserves terabytes of address
// space as a program built with it starts, so no such program can start under a cap; in the
// sanitizer build our own tools (the archiver) are built with it, and there tools run uncapped.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr std::uint64_t ToolMemoryCap = std::numeric_limits<std::uint64_t>::max();
#else
inline constexpr std::uint64_t ToolMemoryCap = 4096ull << 20;
#endif

// The program's usual limits are the defaults. Generous: well above what any real document needs.
struct ToolLimits {
    std::chrono::milliseconds time{60'000};     // the longest one run may take
    std::uint64_t file_bytes = 256ull << 20;    // the largest file a run may write: one member
    std::uint64_t total_bytes = 1024ull << 20;  // all files of one unpacked archive together
    // The most memory one run may map: a converter handed a drawing of 30000 x 30000 pixels
    // with a large blur would otherwise take the whole machine. Its allocation fails instead,
    // and the tool says so on its standard error.
    std::uint64_t memory_bytes = ToolMemoryCap;
    // The longest all the tools of one load or save of a document may take together (a project
    // with many SVG pictures runs the converter for each).
    std::chrono::milliseconds document_time{120'000};
};

}  // namespace tivaro
