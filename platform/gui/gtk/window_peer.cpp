#include "platform/gui/gtk/window_peer.h"

#include <cctype>
#include <optional>
#include <string_view>

#include "platform/gui/application.h"
#include "platform/gui/gtk/peers.h"
#include "platform/gui/gtk/raw_keys.h"
#include "platform/gui/gtk/rich_text.h"
#include "platform/gui/gtk/uri_list.h"
#include "platform/gui/input_event.h"
#include "platform/gui/window_placement.h"

namespace tivaro::gui::gtk {

namespace {

constexpr int WindowBorder = 6;

const char* cursor_name(PointerShape shape)
{
    switch (shape) {
    case PointerShape::Busy: return "wait";
    case PointerShape::Drawing: return "crosshair";
    case PointerShape::Normal: break;
    }
    return "default";
}

// A shown window's frame on the screen, decorations included, and the room the decorations take
// beside its contents (left + right, top + bottom).
struct Frame {
    ScreenBox box;
    int extra_width = 0;
    int extra_height = 0;
};

std::optional<Frame> frame_of(GtkWidget* top)
{
    GdkWindow* surface = top ? gtk_widget_get_window(top) : nullptr;
    if (!surface || !gtk_widget_get_mapped(top))
        return std::nullopt;
    GdkRectangle outer;
    gdk_window_get_frame_extents(surface, &outer);
    return Frame{{outer.x, outer.y, outer.width, outer.height},
                 outer.width - gdk_window_get_width(surface),
                 outer.height - gdk_window_get_height(surface)};
}

// The version as a reader wants it: without the marker that the other platform's version
// command looks for.
std::string shown_version(std::string version)
{
    const std::string marker = "$VER: ";
    if (version.starts_with(marker))
        version.erase(0, marker.size());
    return version;
}

class WindowPeer : public Peer {
public:
    explicit WindowPeer(Object& object) : Peer(object)
    {
        GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        content_ = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
        gtk_container_add(GTK_CONTAINER(window), content_);
        gtk_widget_show(content_);
        set_widgets(window);

        connect(
            window, "delete-event", +[](GtkWidget*, GdkEvent*, WindowPeer* self) -> gboolean {
                // The close gadget asks; the program closes the window when it agrees.
                if (self->may_report())
                    self->object().user_set(Attr::CloseRequest, 1);
                return TRUE;
            });
        connect(
            window, "configure-event", +[](GtkWidget*, GdkEvent*, WindowPeer* self) -> gboolean {
                self->report_place();
                return FALSE;
            });
        connect(
            window, "key-press-event",
            +[](GtkWidget*, GdkEventKey* event, WindowPeer* self) -> gboolean { return self->key(*event, true); });
        connect(
            window, "key-release-event",
            +[](GtkWidget*, GdkEventKey* event, WindowPeer* self) -> gboolean { return self->key(*event, false); });
        connect(
            window, "realize", +[](GtkWidget*, WindowPeer* self) { self->show_pointer(); });
        connect(
            window, "map-event", +[](GtkWidget*, GdkEvent*, WindowPeer* self) -> gboolean {
                self->shown_by_window_manager();
                return FALSE;
            });
        connect(
            window, "set-focus",
            +[](GtkWindow*, GtkWidget*, WindowPeer* self) {
                if (self->may_report())
                    self->report_keyboard();
            },
            true);
        connect(
            window, "drag-data-received",
            +[](GtkWidget*, GdkDragContext*, gint, gint, GtkSelectionData* data, guint, guint, WindowPeer* self) {
                self->dropped(data);
            });
    }

    ~WindowPeer() override
    {
        // Its widgets go now; what they say while they go belongs to nobody.
        HoldReports hold;
        disconnect_all();
        gtk_widget_destroy(widget());
    }

    Window& window() const { return static_cast<Window&>(object()); }

    void add_child(Peer& child) override
    {
        GtkWidget* root = child.outer();
        gtk_widget_set_margin_start(root, WindowBorder);
        gtk_widget_set_margin_end(root, WindowBorder);
        gtk_widget_set_margin_top(root, WindowBorder);
        gtk_widget_set_margin_bottom(root, WindowBorder);
        gtk_box_pack_end(GTK_BOX(content_), root, TRUE, TRUE, 0);
    }

    void built() override
    {
        if (MenuStrip* strip = window().menu_strip()) {
            GtkWidget* bar = build(*strip).outer();
            gtk_box_pack_start(GTK_BOX(content_), bar, FALSE, FALSE, 0);
            gtk_box_reorder_child(GTK_BOX(content_), bar, 0);
        }
        Peer::built();
    }

    // Releases missed while another window was active (see window_peer.h).
    void deliver_missed_releases(guint state)
    {
        if (ctrl_down_ && !(state & GDK_CONTROL_MASK)) {
            ctrl_down_ = false;
            window().deliver_key(RawKey::Control + RawKey::Up);
        }
        if (shift_down_ && !(state & GDK_SHIFT_MASK)) {
            shift_down_ = false;
            window().deliver_key(RawKey::LeftShift + RawKey::Up);
        }
    }

protected:
    std::vector<Attr> own_attributes() const override
    {
        return {Attr::Title,     Attr::DragBar, Attr::CloseGadget, Attr::SizeGadget,
                Attr::AppWindow, Attr::Pointer, Attr::Owner,       Attr::Open};
    }

    void show_own(Attr attr) override
    {
        GtkWindow* gw = GTK_WINDOW(widget());
        switch (attr) {
        case Attr::Title:
            gtk_window_set_title(gw, label_text(shown_title()).c_str());
            keep_title_in_sight();
            break;
        case Attr::DragBar:
            gtk_window_set_decorated(gw, window().get_int(Attr::DragBar) != 0);
            keep_title_in_sight();
            break;
        case Attr::CloseGadget: gtk_window_set_deletable(gw, window().get_int(Attr::CloseGadget) != 0); break;
        case Attr::SizeGadget: gtk_window_set_resizable(gw, window().get_int(Attr::SizeGadget) != 0); break;
        case Attr::AppWindow: show_drop_target(); break;
        case Attr::Pointer: show_pointer(); break;
        case Attr::Owner: show_owner(); break;
        case Attr::Open: show_open(); break;
        case Attr::Left:
        case Attr::Top:
        case Attr::Width:
        case Attr::Height:
            // Places set by the program (or restored from the last run) while the window is
            // shut take effect when it opens; an open window moves at once.
            if (window().is_open() && !reporting_)
                apply_place();
            break;
        case Attr::DefaultObject: show_default_object(); break;
        case Attr::ActiveObject: show_keyboard(); break;
        default: break;
        }
    }

private:
    // A window with a title bar is at least as wide as its title and the window manager's buttons
    // beside it: a small window (a single number to type) would otherwise show a title bar with
    // no title in it.
    void keep_title_in_sight()
    {
        // Window managers set titles in bold, beside an icon and three buttons.
        constexpr int RoomForButtons = 128;
        const bool titled = window().get_int(Attr::DragBar) != 0;
        int width = -1;
        if (titled) {
            PangoLayout* layout = gtk_widget_create_pango_layout(widget(), label_text(shown_title()).c_str());
            PangoAttrList* bold = pango_attr_list_new();
            pango_attr_list_insert(bold, pango_attr_weight_new(PANGO_WEIGHT_BOLD));
            pango_layout_set_attributes(layout, bold);
            pango_attr_list_unref(bold);
            pango_layout_get_pixel_size(layout, &width, nullptr);
            g_object_unref(layout);
            width += RoomForButtons;
        }
        gtk_widget_set_size_request(content_, width, -1);
    }

    std::string shown_title() const
    {
        if (object().kind() == ObjectKind::AboutWindow) {
            const Application* app = object().application();
            return app ? app->get_text(Attr::Title) : std::string();
        }
        return window().title();
    }

    void show_open()
    {
        GtkWindow* gw = GTK_WINDOW(widget());
        waiting_for_owner_ = false;
        if (!window().is_open()) {
            gtk_widget_hide(widget());
            return;
        }
        if (waits_for_owner()) {
            waiting_for_owner_ = true;
            return;
        }
        if (object().kind() == ObjectKind::AboutWindow)
            show_about();
        show_owner();
        apply_place();
        gtk_widget_show(widget());
        gtk_window_present(gw);
        // No gadget has the keyboard in a window that opens, unless it has a default object
        // (GTK gives it to the first gadget that takes it, and a string selects its text).
        if (GtkWidget* first = gtk_window_get_focus(gw); first && GTK_IS_ENTRY(first))
            gtk_editable_select_region(GTK_EDITABLE(first), 0, 0);
        gtk_window_set_focus(gw, nullptr);
        show_default_object();
        report_keyboard();
    }

    // Which object has the keyboard, as the model keeps it.
    void report_keyboard()
    {
        GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(widget()));
        Object* holder = focus ? object_of(focus) : nullptr;
        if (holder == &object())
            holder = nullptr;
        if (as_object(window().get(Attr::ActiveObject)) != holder)
            object().user_set(Attr::ActiveObject, holder);
    }

    // The program gave the keyboard to an object (or took it from every gadget).
    void show_keyboard()
    {
        Object* holder = window().active_object();
        GtkWidget* focus = holder ? widget_of(*holder) : nullptr;
        GtkWidget* current = gtk_window_get_focus(GTK_WINDOW(widget()));
        if (current && object_of(current) == holder)
            return;
        if (focus && gtk_widget_get_can_focus(focus))
            peer_of(*holder)->take_keyboard();
        else
            gtk_window_set_focus(GTK_WINDOW(widget()), nullptr);
    }

    // A window that belongs to another stays above it, as this desktop keeps utility windows
    // above the window they serve.
    void show_owner()
    {
        GtkWindow* gw = GTK_WINDOW(widget());
        const Window* owner = window().owner();
        GtkWindow* parent = owner && owner != &window() ? gtk_window_of(owner) : nullptr;
        if (gtk_window_get_transient_for(gw) == parent)
            return;
        if (!gtk_widget_get_realized(widget()))
            gtk_window_set_type_hint(gw, parent ? GDK_WINDOW_TYPE_HINT_UTILITY : GDK_WINDOW_TYPE_HINT_NORMAL);
        gtk_window_set_transient_for(gw, parent);
    }

    // Beside the owner, clear of it and of the application's other open windows; centred on the
    // screen while the owner is not shown.
    void place_beside_owner()
    {
        GtkWindow* gw = GTK_WINDOW(widget());
        const Window* owner = window().owner();
        const std::optional<Frame> owner_frame = owner ? frame_of(widget_of(*owner)) : std::nullopt;
        if (!owner_frame) {
            gtk_window_set_position(gw, GTK_WIN_POS_CENTER);
            return;
        }
        std::vector<ScreenBox> others;
        if (const Application* app = object().application()) {
            for (const Window* other : app->windows()) {
                auto* peer = other == &window() || other == owner || !other->is_open()
                                 ? nullptr
                                 : dynamic_cast<WindowPeer*>(peer_of(*other));
                if (const std::optional<ScreenBox> frame = peer ? peer->frame_on_screen() : std::nullopt)
                    others.push_back(*frame);
            }
        }
        // Its contents, with decorations as large as the owner's.
        GtkRequisition natural;
        gtk_widget_get_preferred_size(widget(), nullptr, &natural);
        const std::int64_t width = window().get_int(Attr::Width);
        const std::int64_t height = window().get_int(Attr::Height);
        const int frame_width = (width > 0 ? static_cast<int>(width) : natural.width) + owner_frame->extra_width;
        const int frame_height = (height > 0 ? static_cast<int>(height) : natural.height) + owner_frame->extra_height;
        GdkWindow* owner_surface = gtk_widget_get_window(widget_of(*owner));
        GdkMonitor* monitor = gdk_display_get_monitor_at_window(gdk_window_get_display(owner_surface), owner_surface);
        GdkRectangle work;
        gdk_monitor_get_workarea(monitor, &work);
        const ScreenPoint at = place_beside(owner_frame->box, others, frame_width, frame_height,
                                            {work.x, work.y, work.width, work.height});
        gtk_window_set_position(gw, GTK_WIN_POS_NONE);
        gtk_window_move(gw, at.x, at.y);
        planned_ = ScreenBox{at.x, at.y, frame_width, frame_height};
    }

    // Where the window stands, decorations included; while the window manager has yet to show
    // it, where it was placed.
    std::optional<ScreenBox> frame_on_screen() const
    {
        if (planned_)
            return planned_;
        const std::optional<Frame> frame = frame_of(widget());
        return frame ? std::optional<ScreenBox>(frame->box) : std::nullopt;
    }

    // A tool window opened with its owner, before the window manager has framed and placed the
    // owner, waits for it: beside it means beside where it will be.
    bool waits_for_owner() const
    {
        const Window* owner = window().owner();
        if (!owner || !owner->is_open() || window().get_int(Attr::Left) != PositionBesideOwner)
            return false;
        const auto* peer = dynamic_cast<const WindowPeer*>(peer_of(*owner));
        return peer && !peer->shown_once_;
    }

    // The window manager has shown the window: its frame is known from now on, and the tool
    // windows that waited for it open.
    void shown_by_window_manager()
    {
        planned_.reset();
        if (shown_once_)
            return;
        shown_once_ = true;
        if (const Application* app = object().application()) {
            for (const Window* other : app->windows()) {
                auto* peer = other->owner() == &window() ? dynamic_cast<WindowPeer*>(peer_of(*other)) : nullptr;
                if (peer && peer->waiting_for_owner_)
                    peer->show_open();
            }
        }
    }

    void apply_place()
    {
        GtkWindow* gw = GTK_WINDOW(widget());
        const std::int64_t left = window().get_int(Attr::Left);
        const std::int64_t top = window().get_int(Attr::Top);
        if (!is_position_rule(left) && !is_position_rule(top)) {
            gtk_window_set_position(gw, GTK_WIN_POS_NONE);
            gtk_window_move(gw, static_cast<gint>(left), static_cast<gint>(top));
        } else if (left == PositionBesideOwner || top == PositionBesideOwner)
            place_beside_owner();
        else if (left == PositionCentred || top == PositionCentred)
            gtk_window_set_position(gw, GTK_WIN_POS_CENTER);
        const std::int64_t width = window().get_int(Attr::Width);
        const std::int64_t height = window().get_int(Attr::Height);
        if (width > 0 && height > 0)
            gtk_window_resize(gw, static_cast<gint>(width), static_cast<gint>(height));
    }

    // Where the user (or the window manager) put the window, as the model keeps it.
    void report_place()
    {
        if (!may_report() || !window().is_open() || !gtk_widget_get_mapped(widget()))
            return;
        GtkWindow* gw = GTK_WINDOW(widget());
        gint left = 0;
        gint top = 0;
        gint width = 0;
        gint height = 0;
        gtk_window_get_position(gw, &left, &top);
        gtk_window_get_size(gw, &width, &height);
        reporting_ = true;
        object().user_set(Attr::Left, left);
        object().user_set(Attr::Top, top);
        object().user_set(Attr::Width, width);
        object().user_set(Attr::Height, height);
        reporting_ = false;
    }

    void show_pointer()
    {
        GdkWindow* surface = gtk_widget_get_window(widget());
        if (!surface)
            return;
        GdkDisplay* display = gdk_window_get_display(surface);
        GdkCursor* cursor = gdk_cursor_new_from_name(display, cursor_name(window().pointer()));
        gdk_window_set_cursor(surface, cursor);
        if (cursor)
            g_object_unref(cursor);
        // The program may work for a while before it returns to the loop: show the change now.
        gdk_display_flush(display);
    }

    void show_drop_target()
    {
        if (window().get_int(Attr::AppWindow) == 0) {
            gtk_drag_dest_unset(widget());
            return;
        }
        // GTK copies the entry.
        GtkTargetEntry uri_list{const_cast<gchar*>("text/uri-list"), 0, 0};
        gtk_drag_dest_set(widget(), GTK_DEST_DEFAULT_ALL, &uri_list, 1, GDK_ACTION_COPY);
    }

    void dropped(GtkSelectionData* data)
    {
        if (!may_report() || window().get_int(Attr::AppWindow) == 0)
            return;
        const guchar* bytes = gtk_selection_data_get_data(data);
        const gint length = gtk_selection_data_get_length(data);
        if (!bytes || length <= 0)
            return;
        std::vector<std::string> paths =
            uri_list_paths(std::string_view(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length)));
        if (!paths.empty())
            object().user_set(Attr::DroppedFiles, std::move(paths));
    }

    void show_default_object()
    {
        Object* target = as_object(window().get(Attr::DefaultObject));
        GtkWidget* focus = target ? widget_of(*target) : nullptr;
        if (focus && window().is_open() && gtk_widget_get_can_focus(focus))
            gtk_window_set_focus(GTK_WINDOW(widget()), focus);
    }

    // The keyboard of the whole window: Ctrl with a key calls the menu item whose command key it
    // is (of the window's own menu or its owner's); every key with a raw code reaches the window's drawing areas, whichever gadget has the
    // keyboard, and then the gadget as usual.
    gboolean key(const GdkEventKey& event, bool down)
    {
        if (!may_report())
            return FALSE;
        deliver_missed_releases(event.state);
        if (down && command_key(event))
            return TRUE;
        // Escape cancels a tool window, as Escape does in a dialog.
        if (down && event.keyval == GDK_KEY_Escape && (event.state & gtk_accelerator_get_default_mod_mask()) == 0 &&
            window().take_escape())
            return TRUE;
        const int code = raw_key_code(event);
        if (code < 0)
            return FALSE;
        if (code == RawKey::Control)
            ctrl_down_ = down;
        else if (code == RawKey::LeftShift)
            shift_down_ = down;
        window().deliver_key(down ? code : code + RawKey::Up);
        // A drawing area with the keyboard keeps it: its keys are its own, not the window's
        // keyboard navigation.
        GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(widget()));
        return focus && GTK_IS_DRAWING_AREA(focus) ? TRUE : FALSE;
    }

    // Select all, copy, cut, paste and undo belong to the text field that has the keyboard, as
    // in every other program, even where a menu item has the same key.
    bool text_field_keeps(const KeyChord& chord) const
    {
        static constexpr std::string_view EditingKeys = "acxvz";
        GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(widget()));
        const bool text_field = focus && (GTK_IS_EDITABLE(focus) || GTK_IS_TEXT_VIEW(focus));
        return text_field && !chord.shift && chord.key < 0x80 &&
               EditingKeys.find(static_cast<char>(chord.key)) != std::string_view::npos;
    }

    bool command_key(const GdkEventKey& event)
    {
        const guint modifiers = event.state & gtk_accelerator_get_default_mod_mask();
        // A tool window answers to its owner's menu keys: the program's commands work from
        // whichever of its windows has the keyboard.
        MenuStrip* strip = window().command_menu();
        if (!strip || !(modifiers & GDK_CONTROL_MASK) || (modifiers & (GDK_MOD1_MASK | GDK_SUPER_MASK)))
            return false;
        const gunichar character = gdk_keyval_to_unicode(event.keyval);
        if (character == 0 || character > 0x7F)
            return false;
        // Shift tells the two cases of a letter apart; on other characters it only made them.
        const bool letter = std::isalpha(static_cast<int>(character)) != 0;
        const KeyChord chord{letter ? static_cast<char32_t>(std::tolower(static_cast<int>(character))) : character,
                             letter && (modifiers & GDK_SHIFT_MASK) != 0};
        if (text_field_keeps(chord))
            return false;
        MenuItem* item = strip->item_for(chord);
        if (!item || item->effectively_disabled())
            return false;
        item->choose();
        return true;
    }

    // The about box presents the application from its attributes.
    void show_about()
    {
        const Application* app = object().application();
        if (!app)
            return;
        if (about_)
            gtk_widget_destroy(about_);
        about_ = gtk_box_new(GTK_ORIENTATION_VERTICAL, 8);
        gtk_container_set_border_width(GTK_CONTAINER(about_), 12);
        auto add = [&](const std::string& text, const char* style) {
            if (text.empty())
                return;
            GtkWidget* lines = make_rich_text(text, TextAlign::Centre);
            if (style) {
                for (GList* l = gtk_container_get_children(GTK_CONTAINER(lines)); l; l = g_list_delete_link(l, l)) {
                    GtkLabel* label = GTK_LABEL(l->data);
                    gchar* escaped = g_markup_escape_text(gtk_label_get_text(label), -1);
                    gtk_label_set_markup(label, (std::string("<span ") + style + ">" + escaped + "</span>").c_str());
                    g_free(escaped);
                }
            }
            gtk_box_pack_start(GTK_BOX(about_), lines, FALSE, FALSE, 0);
        };
        add(app->get_text(Attr::Title), "size='x-large' weight='bold'");
        add(shown_version(app->get_text(Attr::Version)), nullptr);
        add(app->get_text(Attr::Description), nullptr);
        add(app->get_text(Attr::Copyright), "size='small'");
        add(app->get_text(Attr::Author), "size='small'");
        gtk_widget_show_all(about_);
        gtk_box_pack_start(GTK_BOX(content_), about_, TRUE, TRUE, 0);
        gtk_window_set_title(GTK_WINDOW(widget()), label_text(shown_title()).c_str());
    }

    GtkWidget* content_ = nullptr;
    GtkWidget* about_ = nullptr;
    bool reporting_ = false;
    // Shown by the window manager at least once.
    bool shown_once_ = false;
    // Open, waiting for the owner to be shown first (see waits_for_owner).
    bool waiting_for_owner_ = false;
    // Where place_beside_owner put the window, until the window manager has shown it there.
    std::optional<ScreenBox> planned_;
    bool ctrl_down_ = false;
    bool shift_down_ = false;
};

}  // namespace

GtkWindow* gtk_window_of(const Window* window)
{
    GtkWidget* widget = window ? widget_of(*window) : nullptr;
    return widget && GTK_IS_WINDOW(widget) ? GTK_WINDOW(widget) : nullptr;
}

void deliver_missed_releases(Window& window, guint state)
{
    if (auto* peer = dynamic_cast<WindowPeer*>(peer_of(window)))
        peer->deliver_missed_releases(state);
}

std::unique_ptr<Peer> make_window_peer(Object& object)
{
    return std::make_unique<WindowPeer>(object);
}

}  // namespace tivaro::gui::gtk
