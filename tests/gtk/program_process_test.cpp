// The built program as a person starts it: a process of its own on the X display, with the
// settings of a first start. Its main window appears with the menu bar and the white page, and
// closing it as a window manager would leads to the quit question; "No" keeps it running, "Yes"
// ends it with exit code 0.

#include <signal.h>

#include <algorithm>
#include <chrono>

#include <gtest/gtest.h>

#include "program_process.h"

namespace tivaro::gui::testing {
namespace {

// Dark pixels of the menu titles' letters along the top of the main window.
int dark_in_menu_bar(const Screenshot& shot)
{
    int dark = 0;
    for (int y = 0; y < std::min(24, shot.height()); ++y) {
        for (int x = 0; x < std::min(300, shot.width()); ++x)
            dark += shot.dark(x, y) ? 1 : 0;
    }
    return dark;
}

TEST_F(ProgramProcess, StartsWithTheMenusAndAWhitePageAndClosingItQuitsAfterYes)
{
    ChildProcess program({TIVARO_PROGRAM_PATH}, first_start_environment(), home / "stderr.txt");
    ASSERT_TRUE(program.started()) << TIVARO_PROGRAM_PATH;

    const XWindow main_window = wait_for_window(program, "Tivaro");
    ASSERT_NE(main_window, 0u) << "no main window; the program said:\n" << program.error_output();
    EXPECT_TRUE(window_gone(program, x.window_titled(program.pid(), "Create fontbuffer...")))
        << "the progress window of the start-up stayed";

    {
        // The page of the canvas: a large white area (an A4 page at 100 % is 595 points wide;
        // the visible part of it at least a good part of that). The menu bar along the top: the
        // titles' letters are dark on the window's background.
        Screenshot shot = wait_for_drawing(main_window, "the white page and the menu bar", [](const Screenshot& s) {
            return s.largest_white_square() >= 300 && dark_in_menu_bar(s) > 50;
        });
        shot.save_as("program_process_main_window");
        ASSERT_TRUE(shot.valid());
        EXPECT_FALSE(shot.path().empty());
        EXPECT_GE(shot.largest_white_square(), 300) << shot.path();
        EXPECT_GT(dark_in_menu_bar(shot), 50) << shot.path();
    }
    // The start-up is over once the main window shows its page: no tool window opened on a first
    // start.
    EXPECT_EQ(x.windows_of(program.pid()).size(), 1u);

    // A Ctrl-C in the terminal it was started from does not throw the document away.
    ::kill(program.pid(), SIGINT);
    EXPECT_TRUE(poll_until([&] { return !program.running() || !program.signal_pending(SIGINT); }, StepTimeout))
        << "Ctrl-C never reached the program";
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
            StepTimeout);
        ASSERT_NE(menu, 0u) << "the first menu did not open";
        Screenshot shot = wait_for_drawing(menu, "the first menu's items",
                                           [](const Screenshot& s) { return s.shows_text_on_light(); });
        shot.save_as("program_process_first_menu");
        EXPECT_TRUE(shot.valid());
        x.tap_key("Escape");
        EXPECT_TRUE(poll_until(
            [&] {
                const auto now = x.viewable_top_levels();
                return std::find(now.begin(), now.end(), menu) == now.end();
            },
            StepTimeout))
            << "Escape did not close the menu";
    }

    // Closed as a window manager closes it: the program asks first; "No" keeps it running.
    x.ask_to_close(main_window);
    XWindow requester = wait_for_requester(program, main_window);
    ASSERT_NE(requester, 0u) << "closing the main window did not ask; the program said:\n" << program.error_output();
    {
        Screenshot shot = wait_for_drawing(requester, "the quit question",
                                           [](const Screenshot& s) { return s.shows_text_on_light(); });
        shot.save_as("program_process_quit_question");
        EXPECT_TRUE(shot.valid());
    }
    ASSERT_TRUE(focus_when_drawn(requester)) << "the quit question never had the keyboard";
    x.tap_key("Escape");
    EXPECT_TRUE(window_gone(program, requester)) << "Escape did not answer the quit question";
    EXPECT_TRUE(program.running());
    EXPECT_NE(x.window_titled(program.pid(), "Tivaro"), 0u);

    // Asked again, "Yes" ends the program, cleanly: it asks again only if "No" kept it running.
    close_and_quit(program, main_window);
}

}  // namespace
}  // namespace tivaro::gui::testing
