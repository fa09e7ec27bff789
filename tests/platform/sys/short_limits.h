#pragma once
// Tool limits short enough for a test, for the length of a scope.

#include <chrono>
#include <cstdint>

#include "platform/sys/process.h"

namespace tivaro::test {

class ShortToolLimits {
public:
    explicit ShortToolLimits(std::chrono::milliseconds time = std::chrono::milliseconds(1500),
                             std::uint64_t file_bytes = 64 * 1024, std::uint64_t total_bytes = 256 * 1024)
        : saved_(tool_limits())
    {
        tool_limits() = ToolLimits{time, file_bytes, total_bytes};
    }
    ~ShortToolLimits() { tool_limits() = saved_; }
    ShortToolLimits(const ShortToolLimits&) = delete;
    ShortToolLimits& operator=(const ShortToolLimits&) = delete;

private:
    ToolLimits saved_;
};

}  // namespace tivaro::test
