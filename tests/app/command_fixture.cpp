/*
 * Test support for the command tests. Building a CommandTest makes the out folder, resets the
 * document and opens the main window. choose looks up a menu item by menu title and label, has the
 * driver choose it, then runs the loop. The loop dispatches input until app has none. The
 * requester wrappers pass the fixture's main gadgets and program.request to the program's own
 * functions. drawing_with_frames lays out a drawing's files in a folder and zips them with the
 * external zip program.
 */
#include "command_fixture.h"

#include <algorithm>
#include <fstream>

#include "app/commands/dispatch.h"
#include "app/commands/file_requester.h"
#include "platform/sys/process.h"
#include "tests/support/page_harness.h"

namespace tivaro::app_testing {

CommandTest::CommandTest() : out(folder / "out")
{
    std::filesystem::create_directories(out);
    // The document is reset before the window opens, so the window first shows an empty document.
    reset_document();
    g.main.MainWindow->open();
}

CommandTest::~CommandTest()
{
    // Reset again so that nothing a test left in the document outlives it.
    reset_document();
}

void CommandTest::run_loop()
{
    // The loop checks has_input again after each dispatch, so IDs a handler queues are handled in
    // this same call.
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
    // The failure names the menu and label; ASSERT returns from choose, so nothing is chosen or
    // run.
    ASSERT_NE(item, nullptr) << menu << " / " << label;
    driver->choose(*item);
    run_loop();
}

gui::MenuItem* menu_item(Gadgets& g, std::string_view menu, std::string_view label)
{
    // First match wins, searching menus by title and then their items by label; the same label
    // under another title is not found. Without a match the result is null.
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
    // directory_iterator gives no set order, so names are sorted to make comparisons stable;
    // subfolders are listed as names too.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::filesystem::path drawing_with_frames(const std::filesystem::path& folder, const std::string& name,
                                          const std::string& member, const std::string& picture_bytes, int frames)
{
    namespace fs = std::filesystem;
    // Files go into name plus ".unpacked" beside the document and are zipped from inside it, so
    // archive paths are relative.
    const fs::path unpacked = folder / (name + ".unpacked");
    fs::create_directories(unpacked / "Pictures");
    std::ofstream(unpacked / "Pictures" / member, std::ios::binary) << picture_bytes;
    std::ofstream(unpacked / "mimetype") << "application/vnd.oasis.opendocument.graphics";
    std::ofstream content(unpacked / "content.xml");
    content << R"(<?xml version="1.0" encoding="UTF-8"?>)"
            << R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
            << R"(xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" )"
            << R"(xmlns:xlink="http://www.w3.org/1999/xlink" )"
            << R"(xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" office:version="1.2">)"
            << "<office:body><office:drawing><draw:page draw:name=\"page1\">\n";
    // Frame i sits at x = 1+i cm and y = 1+2i cm, 4 by 3 cm; with frames = 3 the origins are
    // (1,1), (2,3), (3,5). All frames refer to the same member.
    for (int i = 0; i < frames; ++i) {
        content << "<draw:frame svg:x=\"" << 1 + i << "cm\" svg:y=\"" << 1 + 2 * i
                << "cm\" svg:width=\"4cm\" svg:height=\"3cm\">\n"
                << R"(<draw:image xlink:href="Pictures/)" << member << R"(" xlink:type="simple" xlink:show="embed"/>)"
                << "\n</draw:frame>\n";
    }
    content << "</draw:page></office:drawing></office:body></office:document-content>\n";
    // Closed explicitly so the XML is flushed before zip reads it; the temporary streams above
    // flush at the end of their statements.
    content.close();
    fs::path document = folder / name;
    ProcessOptions options;
    options.working_directory = unpacked.string();
    // zip runs in the unpacked folder with -r over "."; a failure is recorded, but the path is
    // still returned.
    EXPECT_TRUE(run_process({"zip", "-q", "-X", "-r", document.string(), "."}, options).succeeded());
    return document;
}

}  // namespace tivaro::app_testing
