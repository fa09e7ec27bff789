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
    case Attr::ShortHelp: {
        const std::string& help = object_.get_text(Attr::ShortHelp);
        gtk_widget_set_tooltip_text(widget_, help.empty() ? nullptr : label_text(help).c_str());
        break;
    }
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
