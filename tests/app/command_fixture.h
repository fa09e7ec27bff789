#pragma once
// The GUI with an empty document and a folder for the files the commands write, and the input
// loop run as the program runs it: every queued return ID to its handler, in order.

#include <filesystem>
#include <string>
#include <string_view>

#include "app/commands/requester_folders.h"
#include "gui_fixture.h"
#include "platform/gui/menu.h"

namespace tivaro::app_testing {

class CommandTest : public GuiTest {
protected:
    CommandTest();
    ~CommandTest() override;

    // Runs the handlers of every queued return ID, those they queue included.
    void run_loop();
    // Chooses the item of the main window's menu with this title and label, and runs the loop.
    void choose(std::string_view menu, std::string_view label);
    // The requesters shown so far.
    std::size_t requesters_shown() const { return back_end.requesters_shown().size(); }
    const std::string& last_requester_text() const { return back_end.requesters_shown().back().text; }
    // The file requesters as the commands ask them, leaving what was chosen in the program.
    int request_file(std::string_view title, bool save_mode, std::string_view pattern, std::string_view drawer);
    std::vector<std::string> request_files(std::string_view title, std::string_view pattern, std::string_view drawer);
    // Where the program's requesters start, and a file chosen for a purpose.
    std::string start_folder(FilePurpose purpose) const { return tivaro::start_folder(program, purpose); }
    void remember_chosen_file(FilePurpose purpose, std::string_view path)
    {
        tivaro::remember_chosen_file(program.request, purpose, path);
    }

    std::filesystem::path out;
};

// The item of the main window's menu strip in the menu with this title.
gui::MenuItem* menu_item(Gadgets& g, std::string_view menu, std::string_view label);

// A drawing document `name` (an OpenOffice Draw file, zipped) in folder, whose frames each show
// the one picture it holds as "Pictures/<member>", with these bytes.
std::filesystem::path drawing_with_frames(const std::filesystem::path& folder, const std::string& name,
                                          const std::string& member, const std::string& picture_bytes, int frames);

// Every file in a folder, by name.
std::vector<std::string> files_in(const std::filesystem::path& folder);

}  // namespace tivaro::app_testing
