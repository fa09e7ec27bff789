// Windows with a window ID come back where the user left them, in the next run.

#include "gtk_fixture.h"

namespace tivaro::gui::testing {
namespace {

constexpr std::uint32_t ToolWindowId = make_window_id('T', 'O', 'O', 'L');

// One run of a program with one window that carries a window ID.
struct ProgramRun {
    explicit ProgramRun(const std::filesystem::path& folder)
        : app(std::make_unique<Application>(test_info(), back_end, locations_in(folder)))
    {
        auto root = std::make_unique<Group>();
        root->add(std::make_unique<Button>("A tool"));
        window = app->add_window(std::make_unique<Window>("Tools", std::move(root)));
        window->set_window_id(ToolWindowId);
    }
    GtkWindow* gtk_window() const { return GTK_WINDOW(gtk::widget_of(*window)); }

    GtkBackEnd back_end;
    std::unique_ptr<Application> app;
    Window* window = nullptr;
};

TEST(RealWindowPlaces, WindowWithAnIdOpensWhereTheUserLeftItInTheLastRun)
{
    if (!display_available())
        GTEST_SKIP() << "no display to open windows on";
    const std::filesystem::path folder = fresh_folder("places");
    {
        ProgramRun first(folder);
        first.window->open();
        ASSERT_TRUE(wait_until_shown(GTK_WIDGET(first.gtk_window())));
        // The user (through the window manager) moves it.
        gtk_window_move(first.gtk_window(), 321, 234);
        EXPECT_TRUE(pump_until([&] { return first.window->get_int(Attr::Left) == 321; }));
        EXPECT_EQ(first.window->get_int(Attr::Top), 234);
        first.window->close();
    }
    pump();
    ProgramRun second(folder);
    second.window->open();
    ASSERT_TRUE(wait_until_shown(GTK_WIDGET(second.gtk_window())));
    gint left = 0;
    gint top = 0;
    gtk_window_get_position(second.gtk_window(), &left, &top);
    EXPECT_EQ(left, 321);
    EXPECT_EQ(top, 234);
}

}  // namespace
}  // namespace tivaro::gui::testing
