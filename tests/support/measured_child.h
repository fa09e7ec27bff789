#pragma once
// Runs a piece of work in a child process of its own and measures it as the system sees it: how
// long it took and the most memory it held at once (counting the programs it waited for), with
// the text it reports. The child may map no more than a limit, so that work that would take the
// machine's memory fails there instead.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace tivaro::test {

struct MeasuredRun {
    bool ended = false;            // the work returned (it did not crash or run out of memory)
    std::string report;            // what the work returned
    std::uint64_t peak_bytes = 0;  // the most resident memory at once
    std::chrono::duration<double> took{0};
};

inline MeasuredRun run_measured(const std::function<std::string()>& work, std::uint64_t address_limit = 1ull << 30)
{
    MeasuredRun run;
    int ends[2];
    if (::pipe(ends) != 0) {
        return run;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        // AddressSanitizer has reserved terabytes of address space before the work starts, so
        // under it no cap on the address space can hold: there the peak is only measured.
#if !defined(__SANITIZE_ADDRESS__)
        const rlimit cap{address_limit, address_limit};
        ::setrlimit(RLIMIT_AS, &cap);
#else
        static_cast<void>(address_limit);
#endif
        const std::string report = work();
        std::size_t written = 0;
        while (written < report.size()) {
            const ssize_t n = ::write(ends[1], report.data() + written, report.size() - written);
            if (n <= 0) {
                break;
            }
            written += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(ends[1]);
    if (child < 0) {
        ::close(ends[0]);
        return run;
    }
    char buffer[4096];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) {
        run.report.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(ends[0]);
    int status = 0;
    rusage usage{};
    while (::wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    run.took = std::chrono::steady_clock::now() - start;
    run.ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peak_bytes = static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;
    return run;
}

}  // namespace tivaro::test
