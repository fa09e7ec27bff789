// Menu strips as menu bars of windows and as context menus of drawing areas.
//
// Command keys are not GTK accelerators: the window's key handler asks the strip which item a
// chord calls (the model's rule for letters whose two cases are both keys), so the menu only
// shows each item's chord.

#include "platform/gui/drawing_area.h"
#include "platform/gui/gtk/menu_popup.h"
#include "platform/gui/gtk/peers.h"
#include "platform/gui/menu.h"

namespace tivaro::gui::gtk {

namespace {

// A strip is a context menu exactly when its parent is a drawing area; a strip with no parent, or
// any other parent, becomes a window's menu bar.
bool is_context_strip(const Object& strip)
{
    return strip.parent() && strip.parent()->kind() == ObjectKind::DrawingArea;
}

// A context menu of a single menu shows that menu's items directly.
bool is_flat_context_strip(const Object& strip)
{
    // The cast relies on the strip being a MenuStrip, as every caller here passes the parent of a
    // menu or an item.
    return is_context_strip(strip) && static_cast<const MenuStrip&>(strip).menus().size() == 1;
}

// A context strip gets a GtkMenu that is popped up at the pointer, and any other strip gets a
// GtkMenuBar.
class MenuStripPeer : public Peer {
public:
    explicit MenuStripPeer(Object& object) : Peer(object)
    {
        set_widgets(is_context_strip(object) ? gtk_menu_new() : gtk_menu_bar_new());
        gtk_widget_show(widget());
    }

    void add_child(Peer& child) override
    {
        // In a flat context strip the one menu's peer shares this widget, so its outer is this
        // widget and it must not be appended to itself.
        if (child.outer() != widget())
            gtk_menu_shell_append(GTK_MENU_SHELL(widget()), child.outer());
    }
};

// A menu is either a title item whose submenu holds the items, or, in a flat context strip, the
// strip's own menu, so its items are appended straight into the context menu.
class MenuPeer : public Peer {
public:
    explicit MenuPeer(Object& object) : Peer(object)
    {
        Object& strip = *object.parent();
        if (is_flat_context_strip(strip)) {
            GtkWidget* shared = widget_of(strip);
            set_widgets(GTK_WIDGET(g_object_ref(shared)));
            return;
        }
        // The submenu is the widget that receives items, and the title item is the outer one
        // placed in the strip; its label stays empty until Title is shown.
        GtkWidget* submenu = gtk_menu_new();
        GtkWidget* title = gtk_menu_item_new_with_label("");
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(title), submenu);
        gtk_widget_show(title);
        set_widgets(submenu, title);
    }

    void add_child(Peer& child) override { gtk_menu_shell_append(GTK_MENU_SHELL(widget()), child.outer()); }

protected:
    std::vector<Attr> own_attributes() const override { return {Attr::Title}; }
    void show_own(Attr attr) override
    {
        // Only the titled form has a label item, since in the flat form outer and widget are the
        // same shared menu.
        if (attr == Attr::Title && outer() != widget())
            gtk_menu_item_set_label(GTK_MENU_ITEM(outer()), label_text(object().get_text(Attr::Title)).c_str());
    }
};

class MenuItemPeer : public Peer {
public:
    explicit MenuItemPeer(Object& object) : Peer(object)
    {
        auto& item = static_cast<MenuItem&>(object);
        // The label stays empty until built() shows Contents.
        GtkWidget* made = item.separator()    ? gtk_separator_menu_item_new()
                          : item.check_item() ? gtk_check_menu_item_new_with_label("")
                                              : gtk_menu_item_new_with_label("");
        set_widgets(made);
        gtk_widget_show(made);
        if (item.separator())
            return;
        // After the widget's own handler, so that a check item has flipped already.
        connect(
            made, "activate", +[](GtkMenuItem*, MenuItemPeer* self) { self->chosen(); }, true);
    }

    void built() override
    {
        Peer::built();
        auto& item = static_cast<MenuItem&>(object());
        // The strip is the item's grandparent (item, then menu, then strip); an item with no menu
        // gets no chord shown.
        const Object* strip = item.parent() ? item.parent()->parent() : nullptr;
        if (item.separator() || !strip)
            return;
        if (auto chord = static_cast<const MenuStrip*>(strip)->chord(item)) {
            GtkWidget* label = gtk_bin_get_child(GTK_BIN(widget()));
            // Control is always part of the chord and Shift is added only when the chord asks for
            // it; e.g. key 'S' with shift shows as Ctrl+Shift+S.
            const auto modifiers = static_cast<GdkModifierType>(GDK_CONTROL_MASK | (chord->shift ? GDK_SHIFT_MASK : 0));
            if (GTK_IS_ACCEL_LABEL(label))
                gtk_accel_label_set_accel(GTK_ACCEL_LABEL(label), gdk_unicode_to_keyval(chord->key), modifiers);
        }
    }

protected:
    std::vector<Attr> own_attributes() const override { return {Attr::Contents, Attr::Checked}; }

    void show_own(Attr attr) override
    {
        auto& item = static_cast<MenuItem&>(object());
        if (item.separator())
            return;
        if (attr == Attr::Contents) {
            gtk_menu_item_set_label(GTK_MENU_ITEM(widget()), label_text(item.label()).c_str());
        } else if (attr == Attr::Checked && GTK_IS_CHECK_MENU_ITEM(widget())) {
            GtkCheckMenuItem* check = GTK_CHECK_MENU_ITEM(widget());
            if ((gtk_check_menu_item_get_active(check) != FALSE) != item.checked())
                gtk_check_menu_item_set_active(check, item.checked());
        }
    }

private:
    void chosen()
    {
        // False while show() writes the widget or while reports are held, so only the user's
        // choices reach the model.
        if (!may_report())
            return;
        auto& item = static_cast<MenuItem&>(object());
        Object* strip = item.parent() ? item.parent()->parent() : nullptr;
        // Items of a context menu are reported through their drawing area, and items of a menu bar
        // choose themselves.
        if (strip && is_context_strip(*strip))
            static_cast<DrawingArea*>(strip->parent())->choose_context_item(item);
        else
            item.choose();
    }
};

}  // namespace

void popup_context_menu(DrawingArea& area, const GdkEvent* event)
{
    MenuStrip* strip = area.context_menu();
    // An area with no strip, or one whose strip has no menus, shows nothing.
    if (!strip || strip->menus().empty())
        return;
    // The strip's peers are built on the first popup only; attaching the menu gives it the area as
    // its widget, and later popups reuse it.
    if (!peer_of(*strip)) {
        GtkWidget* menu = build(*strip).widget();
        gtk_menu_attach_to_widget(GTK_MENU(menu), widget_of(area), nullptr);
    }
    gtk_menu_popup_at_pointer(GTK_MENU(widget_of(*strip)), event);
}

std::unique_ptr<Peer> make_menu_strip_peer(Object& object)
{
    return std::make_unique<MenuStripPeer>(object);
}

std::unique_ptr<Peer> make_menu_peer(Object& object)
{
    return std::make_unique<MenuPeer>(object);
}

std::unique_ptr<Peer> make_menu_item_peer(Object& object)
{
    return std::make_unique<MenuItemPeer>(object);
}

}  // namespace tivaro::gui::gtk
