/*
 * Keeps one handler for each return ID from FirstCommandId to LastCommandId in a static table,
 * placed at the ID's offset from FirstCommandId. Plugging, testing and dispatching all turn away
 * IDs outside that range, and ReturnIdNone.
 */
#include "app/dispatch.h"

#include <array>

namespace tivaro {

namespace {

std::array<CommandHandler, LastCommandId - FirstCommandId + 1>& handlers()
{
    // A function-local static, so the table is built on its first use.
    static std::array<CommandHandler, LastCommandId - FirstCommandId + 1> table;
    return table;
}

bool in_range(gui::ReturnId id)
{
    return id >= FirstCommandId && id <= LastCommandId && id != gui::ReturnIdNone;
}

CommandHandler& slot(gui::ReturnId id)
{
    return handlers()[static_cast<std::size_t>(id - FirstCommandId)];
}

}  // namespace

bool plug_handler(gui::ReturnId id, CommandHandler handler)
{
    if (!in_range(id))
        return false;
    slot(id) = std::move(handler);
    return true;
}

bool has_handler(gui::ReturnId id)
{
    return in_range(id) && static_cast<bool>(slot(id));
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
    // An emptied slot makes has_handler false, so dispatch_return_id returns false for that ID
    // until a handler is plugged again.
    for (CommandHandler& h : handlers())
        h = nullptr;
}

}  // namespace tivaro
