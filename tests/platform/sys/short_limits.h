#pragma once
// Tool limits short enough for a test.

#include <chrono>
#include <cstdint>

#include "platform/sys/tool_limits.h"

namespace tivaro::test {

inline ToolLimits short_tool_limits(std::chrono::milliseconds time = std::chrono::milliseconds(1500),
                                    std::uint64_t file_bytes = 64 * 1024, std::uint64_t total_bytes = 256 * 1024)
{
    return ToolLimits{time, file_bytes, total_bytes};
}

}  // namespace tivaro::test
