// Custom drawing areas as GtkDrawingArea: the class's draw paints it, GTK's button, motion and
// key events become the class's input events, help bubbles are small pop-up windows.

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/gui/drawing_area.h"
#include "platform/gui/gtk/menu_popup.h"
#include "platform/gui/gtk/peers.h"
#include "platform/gui/gtk/rich_text.h"
#include "platform/gui/gtk/window_peer.h"

namespace tivaro::gui::gtk {

namespace {

// The look of help bubbles: dark text on pale yellow, as help bubbles have. The style goes to
// the screen once; the screen itself remembers that it has it.
void install_bubble_style(GdkScreen* screen)
{
    // This data key marks a screen as styled, so each screen gets the provider only once, however
    // many bubbles are made.
    static constexpr const char* Installed = "tivaro-bubble-style";
    if (!screen || g_object_get_data(G_OBJECT(screen), Installed) != nullptr)
        return;
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css,
                                    "window.tivaro-bubble { background-color: #fffbd0; border: 1px solid #7a7a60; }"
                                    "window.tivaro-bubble label { color: #000000; }",
                                    -1, nullptr);
    gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(css), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // The screen keeps its own reference to the provider, so the local reference is released.
    g_object_unref(css);
    g_object_set_data(G_OBJECT(screen), Installed, GINT_TO_POINTER(1));
}

int mouse_code(const GdkEventButton& event, bool down)
{
    // GDK numbers the buttons 1 left, 2 middle and 3 right; any other button gives 0, which
    // button() then ignores.
    switch (event.button) {
    case 1: return down ? LeftDown : LeftUp;
    case 2: return down ? MiddleDown : MiddleUp;
    case 3: return down ? RightDown : RightUp;
    default: return 0;
    }
}

class DrawingAreaPeer : public Peer {
public:
    explicit DrawingAreaPeer(Object& object) : Peer(object)
    {
        GtkWidget* area = gtk_drawing_area_new();
        // A drawing area gets no button, motion or focus events unless it asks for them, so the
        // masks are added before the signals are connected.
        gtk_widget_add_events(area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                                        GDK_FOCUS_CHANGE_MASK);
        set_widgets(area);
        gtk_widget_show(area);

        connect(
            area, "draw", +[](GtkWidget*, cairo_t* cr, DrawingAreaPeer* self) -> gboolean {
                self->draw(cr);
                // Returning TRUE stops other draw handlers from running after the class's
                // painting.
                return TRUE;
            });
        connect(
            area, "size-allocate", +[](GtkWidget*, GdkRectangle*, DrawingAreaPeer* self) { self->place(); });
        connect(
            area, "button-press-event", +[](GtkWidget*, GdkEventButton* event, DrawingAreaPeer* self) -> gboolean {
                return self->button(*event, true);
            });
        connect(
            area, "button-release-event", +[](GtkWidget*, GdkEventButton* event, DrawingAreaPeer* self) -> gboolean {
                return self->button(*event, false);
            });
        connect(
            area, "motion-notify-event", +[](GtkWidget*, GdkEventMotion* event, DrawingAreaPeer* self) -> gboolean {
                self->motion(*event);
                return TRUE;
            });
        connect(
            area, "focus-in-event", +[](GtkWidget*, GdkEvent*, DrawingAreaPeer* self) -> gboolean {
                // Reached through the cycle chain: the class's nudge without an event.
                if (self->may_report())
                    self->area().deliver_nudge();
                // FALSE lets GTK's own focus handling carry on.
                return FALSE;
            });
    }

    ~DrawingAreaPeer() override
    {
        // Bubbles are separate popup windows, not children of the area, so they are destroyed here
        // by hand.
        for (auto& [id, popup] : bubbles_)
            gtk_widget_destroy(popup);
    }

    DrawingArea& area() const { return static_cast<DrawingArea&>(object()); }

    void redraw() { gtk_widget_queue_draw(widget()); }
    void redraw_box(const Box& box)
    {
        const Box outer = area().outer_box();
        // Boxes are in window coordinates, and subtracting the outer corner gives widget
        // coordinates: a box at 110,60 on an area placed at 100,50 redraws from 10,10.
        gtk_widget_queue_draw_area(widget(), box.left - outer.left, box.top - outer.top, box.width, box.height);
    }

    // Shows the bubbles the area has and removes those it no longer has.
    void show_bubbles()
    {
        const auto& wanted = area().bubbles();
        // The first pass drops popups whose id the area no longer lists; erase returns the next
        // iterator, so the loop stays valid.
        for (auto it = bubbles_.begin(); it != bubbles_.end();) {
            if (wanted.contains(it->first)) {
                ++it;
                continue;
            }
            gtk_widget_destroy(it->second);
            it = bubbles_.erase(it);
        }
        // The second pass makes popups only for new ids, so an existing bubble is neither rebuilt
        // nor moved.
        for (const auto& [id, bubble] : wanted) {
            if (!bubbles_.contains(id))
                bubbles_[id] = make_bubble(bubble);
        }
    }

    // The press that gives the area the keyboard acts where the pointer is: the view stays.
    void take_keyboard() override { grab_focus_in_place(widget()); }

protected:
    void show_size() override
    {
        MinMax sizes;
        area().ask_min_max(sizes);
        const int inset = area().frame_inset();
        const auto fixed_width = static_cast<int>(area().get_int(Attr::FixWidth));
        const auto fixed_height = static_cast<int>(area().get_int(Attr::FixHeight));
        // A fixed size wins over the class's sizes, so that the display scale stays exact.
        const int width = fixed_width > 0 ? fixed_width + 2 * inset : sizes.min_width;
        const int height = fixed_height > 0 ? fixed_height + 2 * inset : sizes.min_height;
        GtkWidget* w = widget();
        // The request never goes below 1 pixel in either direction.
        gtk_widget_set_size_request(w, std::max(width, 1), std::max(height, 1));
        // The area grows only when it has no fixed size and the class allows more than its
        // minimum.
        gtk_widget_set_hexpand(w, fixed_width <= 0 && sizes.max_width > sizes.min_width);
        gtk_widget_set_vexpand(w, fixed_height <= 0 && sizes.max_height > sizes.min_height);
        // A fixed-size area stays at the start of its room instead of being stretched.
        gtk_widget_set_halign(w, fixed_width > 0 ? GTK_ALIGN_START : GTK_ALIGN_FILL);
        gtk_widget_set_valign(w, fixed_height > 0 ? GTK_ALIGN_START : GTK_ALIGN_FILL);
    }

    std::vector<Attr> own_attributes() const override { return {Attr::Frame}; }

    void show_own(Attr attr) override
    {
        // A frame change and a visibility change both recompute the size request.
        if (attr == Attr::Frame || attr == Attr::Visible)
            show_size();
    }

private:
    // The area's boxes in window coordinates (from the top-left of the window's contents).
    void place()
    {
        GtkWidget* w = widget();
        GtkWidget* top = gtk_widget_get_toplevel(w);
        gint left = 0;
        gint top_y = 0;
        // When the widget is not inside a real toplevel, the offsets stay at 0,0.
        if (top != w && gtk_widget_is_toplevel(top))
            gtk_widget_translate_coordinates(w, top, 0, 0, &left, &top_y);
        GtkAllocation allocation;
        gtk_widget_get_allocation(w, &allocation);
        const int inset = area().frame_inset();
        const Box outer{left, top_y, allocation.width, allocation.height};
        const Box inner{left + inset, top_y + inset, std::max(allocation.width - 2 * inset, 0),
                        std::max(allocation.height - 2 * inset, 0)};
        // The class is told only when a box has actually changed.
        if (outer != area().outer_box() || inner != area().inner_box())
            area().place(outer, inner);
    }

    void draw(cairo_t* cr)
    {
        // Drawing places first, so the boxes match the current allocation even when no
        // size-allocate came before it.
        place();
        // Until the class is set up, nothing is painted and the area stays blank.
        if (!area().is_set_up())
            return;
        const Box outer = area().outer_box();
        cairo_save(cr);
        // The class draws in window coordinates, and translating by the outer corner maps them
        // onto the widget.
        cairo_translate(cr, -outer.left, -outer.top);
        DrawContext context{cr, area().inner_box(), DrawMode::Whole};
        area().draw(context);
        cairo_restore(cr);
    }

    // Widget positions as window positions.
    int window_x(double x) const { return area().outer_box().left + static_cast<int>(std::floor(x)); }
    // Coordinates are floored, so 3.7 becomes 3 and -0.5 becomes -1, and then the area's position
    // in the window is added.
    int window_y(double y) const { return area().outer_box().top + static_cast<int>(std::floor(y)); }

    gboolean button(const GdkEventButton& event, bool down)
    {
        // The second and third press of a double click are presses already reported.
        if (!may_report() || (down && event.type != GDK_BUTTON_PRESS))
            return FALSE;
        const int code = mouse_code(event, down);
        // Buttons other than the three mapped ones are left to GTK.
        if (code == 0)
            return FALSE;
        // Placing before delivery keeps the window coordinates current.
        place();
        if (Window* window = area().window())
            deliver_missed_releases(*window, event.state);
        // A left press on a focusable area that lacks focus takes the keyboard before the press is
        // delivered.
        if (down && event.button == 1 && gtk_widget_get_can_focus(widget()) && !gtk_widget_has_focus(widget()))
            take_keyboard();
        area().deliver(InputEvent{InputKind::MouseButton, code, window_x(event.x), window_y(event.y)});
        // The right press reaches the class first, and only then does the context menu open.
        if (down && event.button == 3)
            popup_context_menu(area(), reinterpret_cast<const GdkEvent*>(&event));
        // TRUE keeps the handled event from reaching the parent widgets.
        return TRUE;
    }

    void motion(const GdkEventMotion& event)
    {
        if (!may_report())
            return;
        place();
        // A move carries no button code, so the code is 0.
        area().deliver(InputEvent{InputKind::MouseMove, 0, window_x(event.x), window_y(event.y)});
    }

    GtkWidget* make_bubble(const Bubble& bubble)
    {
        GtkWidget* popup = gtk_window_new(GTK_WINDOW_POPUP);
        install_bubble_style(gtk_widget_get_screen(popup));
        gtk_style_context_add_class(gtk_widget_get_style_context(popup), "tivaro-bubble");
        // The tooltip hint marks the popup as a tooltip for the window manager.
        gtk_window_set_type_hint(GTK_WINDOW(popup), GDK_WINDOW_TYPE_HINT_TOOLTIP);
        GtkWidget* text = make_rich_text(bubble.text);
        gtk_container_set_border_width(GTK_CONTAINER(text), 4);
        gtk_container_add(GTK_CONTAINER(popup), text);
        gtk_widget_show(text);
        GtkWidget* top = gtk_widget_get_toplevel(widget());
        GdkWindow* surface = gtk_widget_is_toplevel(top) ? gtk_widget_get_window(top) : nullptr;
        // A popup is placed and shown only while the area's toplevel is mapped; otherwise it is
        // returned hidden and still kept in bubbles_.
        if (surface && gtk_widget_get_mapped(top)) {
            gtk_window_set_transient_for(GTK_WINDOW(popup), GTK_WINDOW(top));
            gint x = 0;
            gint y = 0;
            // Bubble coordinates are relative to the toplevel's window, so the window's screen
            // origin is added to them.
            gdk_window_get_origin(surface, &x, &y);
            gtk_window_move(GTK_WINDOW(popup), x + bubble.x, y + bubble.y);
            gtk_widget_show(popup);
            // A bubble only tells: it sits where the pointer is, so the clicks there go through
            // it to the canvas below (the next vertex of a polyline, say). Set once shown, since
            // showing the window sets its input region afresh.
            cairo_region_t* no_input = cairo_region_create();
            // An empty region means no point of the popup takes input.
            gtk_widget_input_shape_combine_region(popup, no_input);
            cairo_region_destroy(no_input);
        }
        return popup;
    }

    // The popups by bubble id, destroyed by the peer when their bubble goes or the peer is
    // destroyed.
    std::map<BubbleId, GtkWidget*> bubbles_;
};

}  // namespace

void redraw_area(DrawingArea& area)
{
    // If the area has no peer, or its peer is not a DrawingAreaPeer, nothing happens.
    if (auto* peer = dynamic_cast<DrawingAreaPeer*>(peer_of(area)))
        peer->redraw();
}

void redraw_area_box(DrawingArea& area, const Box& box)
{
    if (auto* peer = dynamic_cast<DrawingAreaPeer*>(peer_of(area)))
        peer->redraw_box(box);
}

void show_bubbles(DrawingArea& area)
{
    if (auto* peer = dynamic_cast<DrawingAreaPeer*>(peer_of(area)))
        peer->show_bubbles();
}

// This factory is what maker_for returns for the DrawingArea kind.
std::unique_ptr<Peer> make_drawing_area_peer(Object& object)
{
    return std::make_unique<DrawingAreaPeer>(object);
}

}  // namespace tivaro::gui::gtk
