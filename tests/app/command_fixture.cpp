#include "command_fixture.h"

#include <algorithm>

#include "app/commands/dispatch.h"
#include "app/commands/file_requester.h"
#include "tests/support/page_harness.h"

namespace tivaro::app_testing {

CommandTest::CommandTest() : out(folder / "out")
{
    std::filesystem::create_directories(out);
    reset_document();
    g.main.MainWindow->open();
}

CommandTest::~CommandTest()
{
    reset_document();
}

void CommandTest::run_loop()
{
    while (app->has_input())
        program.commands.dispatch(app->input());
}

int CommandTest::request_file(std::string_view title, bool save_mode, std::string_view pattern, std::string_view drawer)
{
    return tivaro::request_file(program.gadgets.main, program.request, title, save_mode, pattern, drawer);
}

std::vector<std::string> CommandTest::request_files(std::string_view title, std::string_view pattern,
                                                    std::string_view drawer)
{
    return tivaro::request_files(program.gadgets.main, program.request, title, pattern, drawer);
}

void CommandTest::choose(std::string_view menu, std::string_view label)
{
    gui::MenuItem* item = menu_item(g, menu, label);
    ASSERT_NE(item, nullptr) << menu << " / " << label;
    driver->choose(*item);
    run_loop();
}

gui::MenuItem* menu_item(Gadgets& g, std::string_view menu, std::string_view label)
{
    for (gui::Menu* m : g.main.MainMenustrip->menus()) {
        if (m->title() != menu)
            continue;
        for (gui::MenuItem* item : m->items()) {
            if (item->label() == label)
                return item;
        }
    }
    return nullptr;
}

std::vector<std::string> files_in(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tivaro::app_testing
