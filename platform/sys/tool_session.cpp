#include "platform/sys/tool_session.h"

#include <utility>

#include "platform/sys/process.h"

namespace tivaro {

ToolSession::ToolSession(ToolWaiter* waiter) : ToolSession(waiter, tool_limits().document_time) {}

ToolSession::ToolSession(ToolWaiter* waiter, std::chrono::milliseconds budget)
    : waiter_(waiter), budget_(budget), deadline_(std::chrono::steady_clock::now() + budget)
{
}

void ToolSession::extend_budget(std::chrono::milliseconds more)
{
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

}  // namespace tivaro
