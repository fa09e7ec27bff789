/*
 * Keeps one handler slot and one plug counter per ID from FirstCommandId to LastCommandId, indexed
 * by the ID's offset from the first.
 */
#include "app/commands/dispatch.h"

namespace tivaro {

namespace {

std::size_t position(gui::ReturnId id)
{
    // With FirstCommandId at -1, ID -1 lands in slot 0 and ID 254 in slot 255.
    return static_cast<std::size_t>(id - FirstCommandId);
}

bool in_range(gui::ReturnId id)
{
    // 0 lies inside the range but is excluded, so it can never carry a handler.
    return id >= FirstCommandId && id <= LastCommandId && id != gui::ReturnIdNone;
}

}  // namespace

bool CommandTable::plug(gui::ReturnId id, CommandHandler handler)
{
    if (!in_range(id))
        return false;
    handlers_[position(id)] = std::move(handler);
    // Replacements count too, which lets times_plugged reveal a command plugged twice.
    ++plug_counts_[position(id)];
    return true;
}

bool CommandTable::has(gui::ReturnId id) const
{
    return in_range(id) && static_cast<bool>(handlers_[position(id)]);
}

int CommandTable::times_plugged(gui::ReturnId id) const
{
    return in_range(id) ? plug_counts_[position(id)] : 0;
}

bool CommandTable::dispatch(gui::ReturnId id)
{
    if (!has(id))
        return false;
    // A copy: a handler may plug in another handler for its own ID while it runs.
    const CommandHandler handler = handlers_[position(id)];
    handler();
    return true;
}

void CommandTable::unplug_all()
{
    for (CommandHandler& h : handlers_)
        h = nullptr;
    // Counts are cleared together with the handlers, so a new run starts from zero.
    plug_counts_.fill(0);
}

}  // namespace tivaro
