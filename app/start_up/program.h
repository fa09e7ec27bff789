#pragma once
// The program: what one run of the application works on and keeps. The document and the
// editing state it edits, the page image and text work area the pages are drawn in, the
// windows through which files enter the document and the observer of its canvas. main builds
// one and run_application hands it down to the commands, the panel, the windows and the
// start-up, which reach the run's state through it.

#include <string>
#include <vector>

#include "app/commands/app_services.h"
#include "app/commands/dispatch.h"
#include "app/commands/file_door_windows.h"
#include "app/commands/file_requester.h"
#include "app/commands/requester_folders.h"
#include "app/panel/canvas_observer.h"
#include "app/panel/panel_state.h"
#include "app/windows/gadgets.h"
#include "core/document.h"
#include "core/editor_state.h"
#include "platform/sys/picture_store.h"
#include "render/page_image.h"

namespace tivaro {

// How the user has the program behave: the Settings window's switches that the commands follow.
struct Preferences {
    // Keeps the "Object" and "Tools" windows open after their commands.
    bool KeepToolWindows = true;
    // Start-up opens the "Tools" and "Object" windows.
    bool AutoOpenToolWindows = false;
    // "Quit..." asks first. Set when a run starts, like ConfirmDelete.
    bool ConfirmQuit = true;
    // While set, "Delete..." asks before deleting (the "Deleting Dialogue" setting).
    bool ConfirmDelete = true;
    // The folder the two pattern file fields open their requesters in. Empty during the build;
    // start-up writes the program directory followed by "/Pattern" into it, and it follows the
    // Settings window's pattern path. Read each time a requester opens.
    std::string PatternFolder;
};

// What the file requesters last gave the commands.
struct RequestState {
    // The last chosen path, at most RequestedPathSize - 1 characters: "-1" when no requester
    // could be shown, "0" when the user cancelled or the choice did not fit.
    char RequestedPath[RequestedPathSize] = "0";
    // The paths chosen in the last multi-select picture requester, in its order (at most
    // MaxRequestedPictures kept), and how many files were chosen (also above that).
    std::vector<std::string> RequestedPictures;
    int RequestedPictureCount = 0;
    // Where the next requester of each purpose starts, once a file was chosen for it; forgotten
    // when the application is disposed.
    ChosenFolders Chosen;
    // Why the last picture that could not be read failed, naming the file.
    std::string PictureError;
};

class Program {
public:
    Program() = default;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The windows the door through which files enter the document shows things in: the
    // program's own, unless a test has put others in their place (DoorWindowsInPlace).
    FileDoorWindows& door_windows() { return door_windows_in_place_ ? *door_windows_in_place_ : services; }
    // Where the program shows its pages: the main window's canvas while it is built (none
    // before and after), unless a test has put a view in its place.
    PageView* page_view() { return services.page_view(); }

    // The document the run edits, with its record table on the heap, and the editing state.
    Document doc;
    EditorState ed;
    // The page image the pages are drawn into (made at start-up), and the text work area
    // where their texts are set.
    PageImage page_image;
    TextWorkArea text_work;
    // The windows and gadgets the run shows, filled when the application is built and emptied
    // when it is disposed.
    Gadgets gadgets;
    Preferences preferences;
    RequestState request;
    // What the attribute panel keeps between its showings.
    PanelState panel;
    // The object whose typed text the user was last told had characters replaced; 0 since the
    // text editor was last opened.
    int TypingToldObject = 0;
    // The pictures the run has decoded, handed to every record that shows the same file.
    PictureStore pictures;
    // The external tools found at start-up (none before it looked).
    ToolAvailability ToolAvailable;
    // The limits the external tools of this run work under.
    ToolLimits tool_limits;
    // The application's windows as the door sees them, made for this program's document.
    AppServices services{doc, ed, panel, gadgets, request, pictures, ToolAvailable, tool_limits};
    // The handler of each return ID, plugged in by the command groups at start-up.
    CommandTable commands;
    // What the canvas's editing tells the panel of this program.
    ApplicationCanvasObserver canvas_observer{doc, ed, panel, gadgets};

private:
    friend class DoorWindowsInPlace;
    FileDoorWindows* door_windows_in_place_ = nullptr;
};

// Puts other windows in place of the program's own for as long as it lives (a test counts what
// the door asks of them).
class DoorWindowsInPlace {
public:
    DoorWindowsInPlace(Program& program, FileDoorWindows& windows);
    ~DoorWindowsInPlace();
    DoorWindowsInPlace(const DoorWindowsInPlace&) = delete;
    DoorWindowsInPlace& operator=(const DoorWindowsInPlace&) = delete;

private:
    Program& program_;
    FileDoorWindows* before_;
};

}  // namespace tivaro
