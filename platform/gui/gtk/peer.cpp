#include "platform/gui/gtk/peer.h"

#include "platform/gui/text_engine.h"

namespace tivaro::gui::gtk {

namespace {

// How each kind meets the keyboard. Tab reaches some kinds only when they are in the cycle
// chain (texts, lists, editors and sliders take the keyboard whenever the user clicks into them,
// as their widgets always do: a slider then moves with the cursor keys); a click on others leaves
// the keyboard where it is (the canvas, a string), so that only Tab brings it to them.
struct KeyboardRule {
    ObjectKind kind;
    bool cycle_chain_only;
    bool click_leaves_keyboard;
};

constexpr KeyboardRule KeyboardRules[] = {
    {ObjectKind::Button, true, true},    {ObjectKind::ImageButton, true, true}, {ObjectKind::PictureButton, true, true},
    {ObjectKind::Checkmark, true, true}, {ObjectKind::Cycle, true, true},       {ObjectKind::DrawingArea, true, false},
    {ObjectKind::Register, false, true},
};

KeyboardRule keyboard_rule(ObjectKind kind)
{
    for (const KeyboardRule& rule : KeyboardRules) {
        if (rule.kind == kind)
            return rule;
    }
    return {kind, false, false};
}

// Kinds that hold gadgets: their help text tells about the window or the group as a whole.
bool holds_gadgets(ObjectKind kind)
{
    return kind == ObjectKind::Window || kind == ObjectKind::Group || kind == ObjectKind::Register ||
           kind == ObjectKind::ScrollGroup;
}

// The innermost widget under a point of widget (its own coordinates).
GtkWidget* innermost_at(GtkWidget* widget, int x, int y)
{
    struct Search {
        GtkWidget* from;
        int x;
        int y;
        GtkWidget* found = nullptr;
        int found_x = 0;
        int found_y = 0;
    } search{widget, x, y};
    while (GTK_IS_CONTAINER(search.from)) {
        search.found = nullptr;
        gtk_container_forall(
            GTK_CONTAINER(search.from),
            +[](GtkWidget* child, gpointer data) {
                auto& s = *static_cast<Search*>(data);
                int cx = 0;
                int cy = 0;
                if (s.found || !gtk_widget_get_mapped(child) ||
                    !gtk_widget_translate_coordinates(s.from, child, s.x, s.y, &cx, &cy))
                    return;
                if (cx >= 0 && cy >= 0 && cx < gtk_widget_get_allocated_width(child) &&
                    cy < gtk_widget_get_allocated_height(child)) {
                    s.found = child;
                    s.found_x = cx;
                    s.found_y = cy;
                }
            },
            &search);
        if (!search.found)
            break;
        search.from = search.found;
        search.x = search.found_x;
        search.y = search.found_y;
    }
    return search.from;
}

// True when the point of a window or group lies on one of its gadgets (what the user clicks),
// not on its background, a label or a group around them.
bool over_gadget(GtkWidget* widget, const Object& holder, int x, int y)
{
    const Object* under = object_of(innermost_at(widget, x, y));
    return under && under != &holder && !holds_gadgets(under->kind()) && under->kind() != ObjectKind::Text &&
           under->kind() != ObjectKind::Space;
}

int text_pixel_width(GtkWidget* widget, const std::string& text)
{
    PangoLayout* layout = gtk_widget_create_pango_layout(widget, text.c_str());
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    g_object_unref(layout);
    return width;
}

}  // namespace

Peer::Peer(Object& object) : object_(object) {}

Peer::~Peer()
{
    disconnect_all();
    if (outer_)
        g_object_unref(outer_);
    if (widget_)
        g_object_unref(widget_);
}

namespace {

constexpr const char* ObjectKey = "tivaro-object";

}  // namespace

void Peer::set_widgets(GtkWidget* widget, GtkWidget* outer)
{
    widget_ = GTK_WIDGET(g_object_ref_sink(widget));
    g_object_set_data(G_OBJECT(widget_), ObjectKey, &object_);
    if (outer && outer != widget) {
        outer_ = GTK_WIDGET(g_object_ref_sink(outer));
        g_object_set_data(G_OBJECT(outer_), ObjectKey, &object_);
    }
}

Object* object_of(GtkWidget* widget)
{
    for (GtkWidget* w = widget; w; w = gtk_widget_get_parent(w)) {
        if (auto* object = static_cast<Object*>(g_object_get_data(G_OBJECT(w), ObjectKey)))
            return object;
    }
    return nullptr;
}

void Peer::connect_raw(gpointer instance, const char* signal, GCallback handler, bool after)
{
    const gulong id = after ? g_signal_connect_after(instance, signal, handler, this)
                            : g_signal_connect(instance, signal, handler, this);
    connections_.push_back({G_OBJECT(g_object_ref(instance)), id});
}

void Peer::disconnect_all()
{
    for (const Connection& c : connections_) {
        if (g_signal_handler_is_connected(c.instance, c.id))
            g_signal_handler_disconnect(c.instance, c.id);
        g_object_unref(c.instance);
    }
    connections_.clear();
}

void Peer::add_child(Peer& child)
{
    if (GTK_IS_CONTAINER(widget_))
        gtk_container_add(GTK_CONTAINER(widget_), child.outer());
}

void Peer::show_help()
{
    const std::string& help = object_.get_text(Attr::ShortHelp);
    if (!holds_gadgets(object_.kind())) {
        gtk_widget_set_tooltip_text(widget_, help.empty() ? nullptr : label_text(help).c_str());
        return;
    }
    // The help of a window or a group comes only where the pointer rests on its background: a
    // tooltip opens below the pointer, and over a gadget it would cover the next gadget the user
    // is about to click. A gadget's own help still comes over the gadget.
    gtk_widget_set_has_tooltip(widget_, !help.empty());
    if (help_asked_)
        return;
    help_asked_ = true;
    connect(
        widget_, "query-tooltip",
        +[](GtkWidget* widget, gint x, gint y, gboolean keyboard, GtkTooltip* tooltip, Peer* self) -> gboolean {
            const std::string& text = self->object().get_text(Attr::ShortHelp);
            if (text.empty() || (!keyboard && over_gadget(widget, self->object(), x, y)))
                return FALSE;
            gtk_tooltip_set_text(tooltip, label_text(text).c_str());
            return TRUE;
        });
}

void Peer::take_keyboard()
{
    gtk_widget_grab_focus(widget_);
}

void Peer::built()
{
    if (widget_ && keyboard_rule(object_.kind()).click_leaves_keyboard)
        gtk_widget_set_focus_on_click(widget_, FALSE);
    for (Attr attr : {Attr::Disabled, Attr::Visible, Attr::ShortHelp, Attr::FixWidth, Attr::CycleChain})
        show(attr);
    for (Attr attr : own_attributes())
        show(attr);
}

void Peer::show(Attr attr)
{
    if (!widget_)
        return;
    Syncing syncing(*this);
    switch (attr) {
    case Attr::Disabled: gtk_widget_set_sensitive(outer(), !object_.disabled()); break;
    case Attr::Visible:
        // A window shows when it opens, not when it is made.
        if (!GTK_IS_WINDOW(outer()))
            gtk_widget_set_visible(outer(), object_.visible());
        break;
    case Attr::ShortHelp: show_help(); break;
    case Attr::FixWidth:
    case Attr::FixHeight:
    case Attr::FixWidthText: show_size(); break;
    case Attr::CycleChain:
        if (keyboard_rule(object_.kind()).cycle_chain_only)
            gtk_widget_set_can_focus(widget_, object_.get_int(Attr::CycleChain) != 0);
        break;
    default: break;
    }
    show_own(attr);
}

void Peer::show_size()
{
    int width = static_cast<int>(object_.get_int(Attr::FixWidth));
    const int height = static_cast<int>(object_.get_int(Attr::FixHeight));
    const std::string& sample = object_.get_text(Attr::FixWidthText);
    if (width <= 0 && !sample.empty()) {
        // The sample's width plus the room the widget's own padding and frame take.
        width = text_pixel_width(widget_, valid_utf8(sample)) + 16;
    }
    const auto [grow_wide, grow_high] = expands();
    GtkWidget* placed = outer();
    gtk_widget_set_size_request(placed, width > 0 ? width : -1, height > 0 ? height : -1);
    gtk_widget_set_hexpand(placed, width > 0 ? false : grow_wide);
    gtk_widget_set_vexpand(placed, height > 0 ? false : grow_high);
    // A fixed size stays that size in a larger room, centred as the layout would centre it.
    if (width > 0)
        gtk_widget_set_halign(placed, GTK_ALIGN_CENTER);
    if (height > 0)
        gtk_widget_set_valign(placed, GTK_ALIGN_CENTER);
}

void grab_focus_in_place(GtkWidget* widget)
{
    // Containers scroll to their focus child through the focus adjustments they are given (a
    // scrolled window gives them to the viewport it puts around a child): without them while
    // the focus moves, nothing scrolls.
    struct Held {
        GtkContainer* container;
        GtkAdjustment* horizontal;
        GtkAdjustment* vertical;
    };
    std::vector<Held> held;
    for (GtkWidget* up = gtk_widget_get_parent(widget); up; up = gtk_widget_get_parent(up)) {
        GtkContainer* container = GTK_CONTAINER(up);
        GtkAdjustment* horizontal = gtk_container_get_focus_hadjustment(container);
        GtkAdjustment* vertical = gtk_container_get_focus_vadjustment(container);
        if (!horizontal && !vertical)
            continue;
        held.push_back({container, horizontal ? GTK_ADJUSTMENT(g_object_ref(horizontal)) : nullptr,
                        vertical ? GTK_ADJUSTMENT(g_object_ref(vertical)) : nullptr});
        gtk_container_set_focus_hadjustment(container, nullptr);
        gtk_container_set_focus_vadjustment(container, nullptr);
    }
    gtk_widget_grab_focus(widget);
    for (const Held& h : held) {
        if (h.horizontal) {
            gtk_container_set_focus_hadjustment(h.container, h.horizontal);
            g_object_unref(h.horizontal);
        }
        if (h.vertical) {
            gtk_container_set_focus_vadjustment(h.container, h.vertical);
            g_object_unref(h.vertical);
        }
    }
}

Peer* peer_of(const Object& object)
{
    return dynamic_cast<Peer*>(object.peer());
}

GtkWidget* widget_of(const Object& object)
{
    Peer* peer = peer_of(object);
    return peer ? peer->widget() : nullptr;
}

std::string valid_utf8(std::string_view text)
{
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr))
        return std::string(text);
    gchar* fixed = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::string out(fixed);
    g_free(fixed);
    return out;
}

std::string label_text(std::string_view text)
{
    return valid_utf8(plain_text(text));
}

void show_toggle(GtkToggleButton* button, bool active)
{
    if ((gtk_toggle_button_get_active(button) != FALSE) != active)
        gtk_toggle_button_set_active(button, active);
}

}  // namespace tivaro::gui::gtk
