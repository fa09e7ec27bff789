// The real program on a desktop while an external tool works: an SVG drawing chosen with
// "Add" / "SVG..." goes to a converter that never ends. The "Gauge" window names the tool, the
// main window repaints what another window uncovers, and Escape ends the converter and the
// helper it started in a session of its own, the document as it was.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/windows/gadgets.h"
#include "core/document.h"
#include "platform/gui/gauge.h"
#include "platform/gui/gtk/peer.h"
#include "program_on_screen.h"
#include "tests/platform/gui/isolated_folders.h"
#include "tests/platform/sys/scratch.h"

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>

namespace tivaro::gui::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

pid_t pid_in(const fs::path& file)
{
    std::ifstream in(file);
    long pid = 0;
    in >> pid;
    return static_cast<pid_t>(pid);
}

bool gone(pid_t pid)
{
    return pid > 0 && !fs::exists("/proc/" + std::to_string(pid));
}

// Another program's window over the main window, of one loud colour that the X server paints
// itself, and taken away again: what it covered must be drawn anew by the program.
class Cover {
public:
    Cover() : display_(XOpenDisplay(nullptr)) {}
    ~Cover()
    {
        if (display_ != nullptr) {
            if (window_ != 0)
                XDestroyWindow(display_, window_);
            XCloseDisplay(display_);
        }
    }
    Cover(const Cover&) = delete;
    Cover& operator=(const Cover&) = delete;

    void show_over(const GdkRectangle& area)
    {
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        attributes.background_pixel = 0xFF00FF;
        window_ = XCreateWindow(display_, DefaultRootWindow(display_), area.x, area.y,
                                static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), 0,
                                CopyFromParent, InputOutput, nullptr, CWOverrideRedirect | CWBackPixel, &attributes);
        XMapRaised(display_, window_);
        XSync(display_, False);
    }
    bool shown() const
    {
        XWindowAttributes attributes{};
        return window_ != 0 && XGetWindowAttributes(display_, window_, &attributes) != 0 &&
               attributes.map_state == IsViewable;
    }
    void take_away()
    {
        XDestroyWindow(display_, window_);
        window_ = 0;
        XSync(display_, False);
    }

private:
    Display* display_;
    ::Window window_ = 0;
};

bool magenta(const guchar* p)
{
    return p[0] > 200 && p[1] < 60 && p[2] > 200;
}
bool dark(const guchar* p)
{
    return p[0] < 90 && p[1] < 90 && p[2] < 90;
}

// The main window as the screen shows it: no trace of the cover, and the menu bar's titles drawn.
bool drawn_anew(GtkWidget* window)
{
    GdkWindow* surface = gtk_widget_get_window(window);
    GdkPixbuf* pixels =
        gdk_pixbuf_get_from_window(surface, 0, 0, gdk_window_get_width(surface), gdk_window_get_height(surface));
    if (pixels == nullptr)
        return false;
    const int width = gdk_pixbuf_get_width(pixels);
    const int height = gdk_pixbuf_get_height(pixels);
    const int stride = gdk_pixbuf_get_rowstride(pixels);
    const int channels = gdk_pixbuf_get_n_channels(pixels);
    const guchar* data = gdk_pixbuf_read_pixels(pixels);
    int covered = 0;
    int menu_ink = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const guchar* p = data + y * stride + x * channels;
            covered += magenta(p) ? 1 : 0;
            menu_ink += y < 24 && dark(p) ? 1 : 0;
        }
    }
    g_object_unref(pixels);
    return covered == 0 && menu_ink > 20;
}

using ToolOnScreen = ProgramOnDesktop;

TEST_F(ToolOnScreen, TheWindowRepaintsWhileAToolWorksAndEscapeEndsIt)
{
    const fs::path files = fresh_folder("stuck converter");
    const fs::path svg = files / "drawing.svg";
    std::ofstream(svg) << "<svg xmlns='http://www.w3.org/2000/svg' width='50' height='40'/>";
    const std::string converter = test::write_script((files / "stuck-tool").string(),
                                                     "cd '" + files.string() +
                                                         "'\n"
                                                         "setsid sh -c 'echo $$ > helper.pid; exec sleep 300' &\n"
                                                         "echo $$ > tool.pid\n"
                                                         "exec sleep 300");
    ASSERT_TRUE(write_settings_file(settings.current, {{25, converter}}));
    const auto gauge_window = [this] { return gtk::widget_of(*g.info.ProgressWindow); };
    const auto tool_running = [this, files, gauge_window] {
        return g.main.App && g.main.App->busy() && fs::exists(files / "helper.pid") && fs::exists(files / "tool.pid") &&
               shown(gauge_window());
    };
    Cover cover;
    std::optional<Clock::time_point> escaped;

    choose_menu("Add", "SVG...");
    choose_file(svg.string());
    then(tool_running, [this, &cover, gauge_window] {
        EXPECT_NE(g.info.ProgressGauge->shown_text().find("stuck-tool is working"), std::string::npos);
        save_screenshot(gauge_window(), "tool_on_screen_gauge");
        GdkRectangle frame{};
        gdk_window_get_frame_extents(gtk_widget_get_window(main_window()), &frame);
        cover.show_over(frame);
    });
    then([&cover] { return cover.shown(); }, [&cover] { cover.take_away(); });
    then([this] { return drawn_anew(main_window()); },
         [this, &escaped] {
             EXPECT_TRUE(g.main.App->busy()) << "the converter still works";
             save_screen("tool_on_screen_repainted");
             focus_window(main_window());
             escaped = Clock::now();
             tap_key("Escape");
         });
    then([this, gauge_window] { return !g.main.App->busy() && !shown(gauge_window()); },
         [this, files, &escaped] {
             ASSERT_TRUE(escaped.has_value());
             EXPECT_LT(Clock::now() - *escaped, std::chrono::seconds(5));
             EXPECT_TRUE(gone(pid_in(files / "tool.pid")));
             EXPECT_TRUE(gone(pid_in(files / "helper.pid"))) << "the helper in a session of its own went too";
             EXPECT_EQ(doc.ObjectCount, 0);
             EXPECT_EQ(g.main.MainWindow->pointer(), PointerShape::Normal);
             EXPECT_EQ(requester_on_screen(), nullptr);
         });
    quit();
    EXPECT_EQ(run(), 1);
}

}  // namespace
}  // namespace tivaro::gui::testing
