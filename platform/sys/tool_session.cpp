/*
 * Keeps one document's tool runs under shared limits: a time budget and deadline set at
 * construction that grow together, and the first end recorded, which later closes cannot
 * overwrite.
 */
#include "platform/sys/tool_session.h"

#include <utility>

namespace tivaro {

namespace {

ToolLimits with_document_time(std::chrono::milliseconds budget)
{
    ToolLimits limits;
    limits.document_time = budget;
    return limits;
}

}  // namespace

ToolSession::ToolSession(ToolWaiter* waiter, const ToolLimits& limits)
    : waiter_(waiter), limits_(limits), budget_(limits.document_time),
      deadline_(std::chrono::steady_clock::now() + limits.document_time)
{
}

ToolSession::ToolSession(ToolWaiter* waiter, std::chrono::milliseconds budget)
    : ToolSession(waiter, with_document_time(budget))
{
}

void ToolSession::extend_budget(std::chrono::milliseconds more)
{
    // Both move by the same amount, so the deadline stays the construction time plus the whole
    // budget.
    budget_ += more;
    deadline_ += more;
}

void ToolSession::close(End end, std::string why)
{
    if (end_ == End::None && end != End::None) {
        end_ = end;
        why_ = std::move(why);
    }
}

ToolLimits limits_of(const ToolSession* session)
{
    // Without a session, the program's default limits apply.
    return session != nullptr ? session->limits() : ToolLimits{};
}

}  // namespace tivaro
