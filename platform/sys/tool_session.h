#pragma once
// Waiting for external tools without holding the program: the program above gives a waiter,
// which does the program's own work between short looks at the tool (a GUI runs its loop there,
// so its windows keep drawing and answering) and tells when the user asked to end the tool. The
// tools of one load or save of a document run in one session, which bounds their time together.

#include <chrono>
#include <string>

#include "platform/sys/tool_limits.h"

namespace tivaro {

class ToolWaiter {
public:
    // A tool of this name has started; shown to the user while it runs.
    virtual void tool_started(const std::string& name) = 0;
    // Does the program's own work for at most about `most` (returning early is fine; blocking
    // much longer is not). False once the user has asked to end the tool.
    virtual bool keep_waiting(std::chrono::milliseconds most) = 0;
    // The tool has ended (by itself or stopped).
    virtual void tool_ended() = 0;

protected:
    ~ToolWaiter() = default;
};

// The tools that one load or save of a document runs: one time budget for all of them, and one
// waiter. Once the user ended one of its tools, or the budget is spent, the session is over and
// no further tool of it starts: what it was for fails as a whole.
class ToolSession {
public:
    enum class End { None, Cancelled, OutOfTime };

    // Its tools run under the limits, and all together within their time for a whole document.
    explicit ToolSession(ToolWaiter* waiter = nullptr, const ToolLimits& limits = {});
    // The usual limits, with this budget for the whole document.
    ToolSession(ToolWaiter* waiter, std::chrono::milliseconds budget);

    ToolWaiter* waiter() const { return waiter_; }
    const ToolLimits& limits() const { return limits_; }
    std::chrono::milliseconds budget() const { return budget_; }
    std::chrono::steady_clock::time_point deadline() const { return deadline_; }

    End end() const { return end_; }
    bool over() const { return end_ != End::None; }
    bool cancelled() const { return end_ == End::Cancelled; }
    // Why no further tool runs, for a message; empty while the session goes on.
    const std::string& why() const { return why_; }
    // Ends the session (the first end counts).
    void close(End end, std::string why);
    // Gives the session more time, for a tool that is allowed more than the usual (one that packs
    // a project of large pictures).
    void extend_budget(std::chrono::milliseconds more);

private:
    ToolWaiter* waiter_;
    ToolLimits limits_;
    std::chrono::milliseconds budget_;
    std::chrono::steady_clock::time_point deadline_;
    End end_ = End::None;
    std::string why_;
};

// The limits the session's tools run under; the usual ones for a run outside any session.
ToolLimits limits_of(const ToolSession* session);

}  // namespace tivaro
