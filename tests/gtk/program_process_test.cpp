// The built program as a person starts it: a process of its own on the X display, with the
// settings of a first start. Its main window appears with the menu bar and the white page, and
// closing it as a window manager would leads to the quit question; "No" keeps it running, "Yes"
// ends it with exit code 0.

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "program_process.h"

namespace tivaro::gui::testing {
namespace {

using namespace std::chrono_literals;

TEST_F(ProgramProcess, StartsWithTheMenusAndAWhitePageAndClosingItQuitsAfterYes)
{
    ChildProcess program({TIVARO_PROGRAM_PATH}, first_start_environment(), home / "stderr.txt");
    ASSERT_TRUE(program.started()) << TIVARO_PROGRAM_PATH;

    const XWindow main_window = wait_for_window(program, "Tivaro", 20s);
    ASSERT_NE(main_window, 0u) << "no main window; the program said:\n" << program.error_output();
    // The progress window of the start-up has gone again, and no tool window opens on a first start.
    EXPECT_TRUE(window_gone(program, x.window_titled(program.pid(), "Create fontbuffer..."), 5s));
    // Give the window time to draw its contents before it is photographed.
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(x.windows_of(program.pid()).size(), 1u);

    {
        const Screenshot shot(x.pixels_of(main_window), "program_process_main_window");
        ASSERT_TRUE(shot.valid());
        EXPECT_FALSE(shot.path().empty());
        // The page of the canvas: a large white area (an A4 page at 100 % is 595 points wide;
        // the visible part of it at least a good part of that).
        EXPECT_GE(shot.largest_white_square(), 300) << shot.path();
        // The menu bar along the top: the titles' letters are dark on the window's background.
        int dark_in_menu_bar = 0;
        for (int y = 0; y < std::min(24, shot.height()); ++y) {
            for (int x0 = 0; x0 < std::min(300, shot.width()); ++x0)
                dark_in_menu_bar += shot.dark(x0, y) ? 1 : 0;
        }
        EXPECT_GT(dark_in_menu_bar, 50) << shot.path();
    }

    // A Ctrl-C in the terminal it was started from does not throw the document away.
    ::kill(program.pid(), SIGINT);
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(program.running()) << "Ctrl-C ended the program";

    // The first menu title opens its menu under the pointer: the menu bar is really there.
    {
        const auto before = x.viewable_top_levels();
        const XConnection::Frame frame = x.frame(main_window);
        x.click_at(frame.x + 20, frame.y + 12);
        XWindow menu = 0;
        poll_until(
            [&] {
                for (XWindow w : x.viewable_top_levels()) {
                    if (x.override_redirect(w) && std::find(before.begin(), before.end(), w) == before.end())
                        menu = w;
                }
                return menu != 0;
            },
            5s);
        ASSERT_NE(menu, 0u) << "the first menu did not open";
        std::this_thread::sleep_for(300ms);
        const Screenshot shot(x.pixels_of(menu), "program_process_first_menu");
        EXPECT_TRUE(shot.valid());
        x.tap_key("Escape");
        EXPECT_TRUE(poll_until(
            [&] {
                const auto now = x.viewable_top_levels();
                return std::find(now.begin(), now.end(), menu) == now.end();
            },
            5s));
    }

    // Closed as a window manager closes it: the program asks first; "No" keeps it running.
    x.ask_to_close(main_window);
    XWindow requester = wait_for_requester(program, main_window);
    ASSERT_NE(requester, 0u) << "closing the main window did not ask; the program said:\n" << program.error_output();
    std::this_thread::sleep_for(500ms);
    {
        const Screenshot shot(x.pixels_of(requester), "program_process_quit_question");
        EXPECT_TRUE(shot.valid());
    }
    x.focus(requester);
    x.tap_key("Escape");
    EXPECT_TRUE(window_gone(program, requester, 5s));
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(program.running());
    EXPECT_NE(x.window_titled(program.pid(), "Tivaro"), 0u);

    // Asked again, "Yes" ends the program, cleanly.
    close_and_quit(program, main_window);
}

}  // namespace
}  // namespace tivaro::gui::testing
