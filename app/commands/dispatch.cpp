#include "app/commands/dispatch.h"

#include <array>

namespace tivaro {

namespace {

constexpr std::size_t CommandIdCount = LastCommandId - FirstCommandId + 1;

std::array<CommandHandler, CommandIdCount>& handlers()
{
    static std::array<CommandHandler, CommandIdCount> table;
    return table;
}

std::array<int, CommandIdCount>& plug_counts()
{
    static std::array<int, CommandIdCount> counts{};
    return counts;
}

std::size_t position(gui::ReturnId id)
{
    return static_cast<std::size_t>(id - FirstCommandId);
}

bool in_range(gui::ReturnId id)
{
    return id >= FirstCommandId && id <= LastCommandId && id != gui::ReturnIdNone;
}

CommandHandler& slot(gui::ReturnId id)
{
    return handlers()[position(id)];
}

}  // namespace

bool plug_handler(gui::ReturnId id, CommandHandler handler)
{
    if (!in_range(id))
        return false;
    slot(id) = std::move(handler);
    ++plug_counts()[position(id)];
    return true;
}

bool has_handler(gui::ReturnId id)
{
    return in_range(id) && static_cast<bool>(slot(id));
}

int times_plugged(gui::ReturnId id)
{
    return in_range(id) ? plug_counts()[position(id)] : 0;
}

bool dispatch_return_id(gui::ReturnId id)
{
    if (!has_handler(id))
        return false;
    // A copy: a handler may plug in another handler for its own ID while it runs.
    const CommandHandler handler = slot(id);
    handler();
    return true;
}

void unplug_handlers()
{
    for (CommandHandler& h : handlers())
        h = nullptr;
    plug_counts().fill(0);
}

}  // namespace tivaro
