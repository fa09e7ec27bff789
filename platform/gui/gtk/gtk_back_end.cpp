#include "platform/gui/gtk/gtk_back_end.h"

#include <algorithm>
#include <cstdlib>

#include <gtk/gtk.h>

#include "platform/gui/application.h"
#include "platform/gui/gtk/peers.h"
#include "platform/gui/gtk/requesters.h"
#include "platform/gui/gtk/window_peer.h"

namespace tivaro::gui {

namespace {

std::string no_display_message()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland))
        return "no graphical display: neither DISPLAY nor WAYLAND_DISPLAY is set; "
               "Tivaro needs an X11 or Wayland desktop session";
    std::string which = x11 && *x11 ? std::string("\"") + x11 + "\"" : std::string("\"") + wayland + "\"";
    return "cannot open the display " + which + "; Tivaro needs an X11 or Wayland desktop session";
}

bool in_window(const GdkEvent* event, const Window* window)
{
    GtkWindow* shown = window != nullptr ? gtk::gtk_window_of(window) : nullptr;
    GdkWindow* surface = shown != nullptr ? gtk_widget_get_window(GTK_WIDGET(shown)) : nullptr;
    return surface != nullptr && event->any.window != nullptr && gdk_window_get_toplevel(event->any.window) == surface;
}

// GDK's events while the application is busy: drawing and the window manager's requests go on,
// the user's input waits (it is dropped, as input to a sleeping window), except in the busy
// window, whose stop button must work. Escape anywhere, or closing the busy window, asks to stop.
void hold_input_while_busy(GdkEvent* event, gpointer data)
{
    Application& app = *static_cast<Application*>(data);
    switch (event->type) {
    case GDK_KEY_PRESS:
        if (event->key.keyval == GDK_KEY_Escape) {
            app.request_stop();
            return;
        }
        [[fallthrough]];
    case GDK_KEY_RELEASE:
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
    case GDK_MOTION_NOTIFY:
    case GDK_SCROLL:
    case GDK_TOUCH_BEGIN:
    case GDK_TOUCH_UPDATE:
    case GDK_TOUCH_END:
    case GDK_TOUCH_CANCEL:
    case GDK_TOUCHPAD_SWIPE:
    case GDK_TOUCHPAD_PINCH:
    case GDK_DRAG_ENTER:
    case GDK_DRAG_LEAVE:
    case GDK_DRAG_MOTION:
    case GDK_DROP_START:
        if (!in_window(event, app.busy_window()))
            return;
        break;
    case GDK_DELETE:
        if (in_window(event, app.busy_window()))
            app.request_stop();
        return;
    default: break;
    }
    gtk_main_do_event(event);
}

// GDK's events as GTK takes them when nothing holds them back.
void pass_every_event(GdkEvent* event, gpointer /*data*/)
{
    gtk_main_do_event(event);
}

}  // namespace

GtkBackEnd::GtkBackEnd(int* argc, char*** argv)
{
    // Everything is drawn with cairo into plain windows; left alone, GTK would load its GL
    // renderer (and with it the system's software GL, some 40 MB) only to choose a visual. A
    // user's own GDK_GL setting is kept.
    ::setenv("GDK_GL", "disable", 0);
    // gtk_init_check may be called again after a first success; it then only says yes.
    if (!gtk_init_check(argc, argv))
        throw DisplayError(no_display_message());
    // Window lists and task bars show the program's icon, which the installation puts into the
    // desktop's icon theme.
    gtk_window_set_default_icon_name("tivaro");
}

GtkBackEnd::~GtkBackEnd() = default;

void GtkBackEnd::window_added(Window& window)
{
    gtk::build(window);
}

void GtkBackEnd::attribute_changed(Object& object, Attr attr, Origin /*origin*/)
{
    // Whoever made the change, the widget is brought to the model's value; a user's change it
    // shows already costs a comparison.
    if (gtk::Peer* peer = gtk::peer_of(object))
        peer->show(attr);
}

void GtkBackEnd::process_pending(Application& /*app*/)
{
    // What is pending now, not what it brings: a bounded number of rounds never blocks.
    for (int round = 0; round < 1000 && g_main_context_pending(nullptr); ++round)
        g_main_context_iteration(nullptr, FALSE);
}

void GtkBackEnd::wait_for_input(Application& app)
{
    while (!app.has_input())
        g_main_context_iteration(nullptr, TRUE);
}

void GtkBackEnd::busy_changed(Application& app)
{
    if (app.busy())
        gdk_event_handler_set(hold_input_while_busy, &app, nullptr);
    else
        gdk_event_handler_set(pass_every_event, nullptr, nullptr);
}

void GtkBackEnd::run_busy(Application& app, std::chrono::milliseconds most)
{
    bool due = false;
    const guint timer = g_timeout_add(
        static_cast<guint>(std::max<long long>(most.count(), 1)),
        +[](gpointer flag) -> gboolean {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &due);
    while (!due && !app.stop_requested())
        g_main_context_iteration(nullptr, TRUE);
    if (!due)
        g_source_remove(timer);
}

int GtkBackEnd::show_requester(const MessageRequest& request)
{
    return gtk::run_message_requester(request);
}

FileSelection GtkBackEnd::show_file_requester(const FileRequest& request)
{
    return gtk::run_file_requester(request);
}

void GtkBackEnd::redraw(DrawingArea& area, DrawMode mode)
{
    // GTK keeps what was drawn: an update that draws nothing new needs no drawing.
    if (mode == DrawMode::Whole)
        gtk::redraw_area(area);
}

void GtkBackEnd::redraw_boxes(DrawingArea& area, std::span<const Box> boxes)
{
    // GTK gathers the boxes and paints them together at its next frame.
    for (const Box& box : boxes)
        gtk::redraw_area_box(area, box);
}

void GtkBackEnd::input_classes_changed(DrawingArea& /*area*/)
{
    // The widget always listens to buttons, moves and keys; the model hands the area only the
    // classes it asked for.
}

void GtkBackEnd::bubbles_changed(DrawingArea& area)
{
    gtk::show_bubbles(area);
}

void GtkBackEnd::show_toolkit_about(Window* reference)
{
    gtk::show_toolkit_about_dialog(reference);
}

void GtkBackEnd::show_toolkit_settings()
{
    gtk::show_toolkit_settings_dialog();
}

}  // namespace tivaro::gui
