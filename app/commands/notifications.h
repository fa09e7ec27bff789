#pragma once
// How gadget events become commands: one table of (source, event, command), installed once
// right after the application is built and before any window opens or the settings are loaded.
// Menu items carry their IDs themselves (app/windows/menu_tables.h) and need no notification.

#include <span>

#include "app/commands/command_ids.h"
#include "app/windows/gadgets.h"
#include "platform/gui/object.h"

namespace tivaro {

class Program;

// The events the program listens to.
enum class GadgetEvent {
    Close,              // a window's close gadget (the window stays open until a handler closes it)
    Released,           // a click on a button completed: the mouse button released over it
    Pressed,            // the mouse button went down on a picture or text button
    On,                 // a check mark was set
    Off,                // ... cleared
    Cycle,              // another entry of a cycle
    Radio,              // another radio entry
    Slider,             // every value a slider passes
    Return,             // Return in a string
    Text,               // every change of a string's text, typed or set by the program
    Colour,             // a colour changed in a colour adjuster
    DoubleClick,        // a row of a list view double-clicked
    ContextMenuChoice,  // an item of the canvas's context menu chosen
    EditorText,         // the text editor's text changed
};

struct Notification {
    constexpr Notification(gui::Object* (*source_of)(const Gadgets&), GadgetEvent watched, CommandId command)
        : source(source_of), event(watched), id(return_id(command))
    {
    }

    // The gadget or window among the built gadgets, read when the table is installed.
    gui::Object* (*source)(const Gadgets&);
    GadgetEvent event;
    // What the event queues: return_id of the command.
    gui::ReturnId id;
};

// Every notification of the program, window by window.
std::span<const Notification> notifications();

// Installs every notification of the table on the built application, and the drop hook of the
// main window (files dropped on it go to app_message_hook of app/commands/open_file.h, all at
// once, with no return ID, into the program's document). Call once per built application.
void install_notifications(Program& program);

// The return ID that a gadget of the gadgets given sends on an event, or 0 when the table has none.
gui::ReturnId return_id_of(const Gadgets& g, const gui::Object* source, GadgetEvent event);

}  // namespace tivaro
