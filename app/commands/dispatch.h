#pragma once
// The dispatch of return IDs: the input loop runs the handler plugged in for each ID it gets.
// Every command group plugs its handlers into the program's table at start-up, by CommandId
// (app/commands/command_ids.h); an ID without a handler is ignored.

#include <array>
#include <cstddef>
#include <functional>
#include <utility>

#include "app/commands/command_ids.h"
#include "platform/gui/object.h"

namespace tivaro {

using CommandHandler = std::function<void()>;

// The IDs that can carry a handler: -1 (quit) and 1 to 254; 0 is no command.
inline constexpr gui::ReturnId FirstCommandId = gui::ReturnIdQuit;
inline constexpr gui::ReturnId LastCommandId = 254;

// The handler of each return ID of one run.
class CommandTable {
public:
    // Plugs in (or replaces) the handler of an ID; an ID outside the range is refused (false).
    bool plug(gui::ReturnId id, CommandHandler handler);
    // The same for a command of the program: the command groups plug by name.
    bool plug(CommandId command, CommandHandler handler) { return plug(return_id(command), std::move(handler)); }
    bool has(gui::ReturnId id) const;
    // How often the ID was plugged since the table was last emptied (0 outside the range).
    // Start-up plugs each command once: a second plug would silently replace the first handler.
    int times_plugged(gui::ReturnId id) const;
    // Runs the ID's handler. Returns false, doing nothing, for an ID without one (0 included).
    bool dispatch(gui::ReturnId id);
    // Removes every handler and forgets how often each was plugged (the end of a run).
    void unplug_all();

private:
    static constexpr std::size_t Count = LastCommandId - FirstCommandId + 1;

    std::array<CommandHandler, Count> handlers_;
    std::array<int, Count> plug_counts_{};
};

}  // namespace tivaro
