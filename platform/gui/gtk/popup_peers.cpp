// Pop-up gadgets: a string with a pop button whose object shows in a popover, and a string with
// a button that opens a file requester.

#include "platform/gui/gtk/peers.h"
#include "platform/gui/popup.h"

namespace tivaro::gui::gtk {

namespace {

constexpr int PopupSpacing = 2;

// The string takes the row; the button keeps its size.
void pack_pop_row(GtkWidget* row, Peer& child)
{
    const bool string = child.object().kind() == ObjectKind::String;
    gtk_box_pack_start(GTK_BOX(row), child.outer(), string, TRUE, 0);
}

class PopObjectPeer : public Peer {
public:
    explicit PopObjectPeer(Object& object) : Peer(object)
    {
        set_widgets(gtk_box_new(GTK_ORIENTATION_HORIZONTAL, PopupSpacing));
        gtk_widget_show(widget());
    }

    ~PopObjectPeer() override
    {
        if (popover_)
            g_object_unref(popover_);
    }

    void add_child(Peer& child) override { pack_pop_row(widget(), child); }

    void built() override
    {
        auto& popup = static_cast<PopObject&>(object());
        // The pop-up's object is not laid out in the window; it shows in a popover at the button.
        Peer& shown = build(popup.object());
        popover_ = GTK_WIDGET(g_object_ref_sink(gtk_popover_new(widget_of(popup.button()))));
        gtk_container_add(GTK_CONTAINER(popover_), shown.outer());
        gtk_widget_set_size_request(shown.outer(), 160, -1);
        connect(
            popover_, "closed", +[](GtkPopover*, PopObjectPeer* self) {
                // Closed by a click outside or Escape: no choice.
                auto& pop = static_cast<PopObject&>(self->object());
                if (self->may_report() && pop.is_open())
                    pop.close(false);
            });
        Peer::built();
    }

protected:
    std::pair<bool, bool> expands() const override { return {true, false}; }
    std::vector<Attr> own_attributes() const override { return {Attr::PopupOpen}; }

    void show_own(Attr attr) override
    {
        if (attr != Attr::PopupOpen || !popover_)
            return;
        if (static_cast<PopObject&>(object()).is_open())
            gtk_popover_popup(GTK_POPOVER(popover_));
        else
            gtk_popover_popdown(GTK_POPOVER(popover_));
    }

private:
    GtkWidget* popover_ = nullptr;
};

class PopFilePeer : public Peer {
public:
    explicit PopFilePeer(Object& object) : Peer(object)
    {
        set_widgets(gtk_box_new(GTK_ORIENTATION_HORIZONTAL, PopupSpacing));
        gtk_widget_show(widget());
        auto& pop = static_cast<PopFile&>(object);
        GtkWidget* button = gtk_button_new();
        gtk_widget_set_focus_on_click(button, FALSE);
        GtkWidget* image = make_builtin_image(pop.drawers_only() ? BuiltinImage::PopDrawer : BuiltinImage::PopFile);
        gtk_container_add(GTK_CONTAINER(button), image);
        gtk_widget_show_all(button);
        gtk_box_pack_end(GTK_BOX(widget()), button, FALSE, TRUE, 0);
        connect(
            button, "clicked", +[](GtkButton*, PopFilePeer* self) {
                if (self->may_report())
                    static_cast<PopFile&>(self->object()).open();
            });
    }

    void add_child(Peer& child) override { pack_pop_row(widget(), child); }

protected:
    std::pair<bool, bool> expands() const override { return {true, false}; }
};

}  // namespace

std::unique_ptr<Peer> make_pop_object_peer(Object& object)
{
    return std::make_unique<PopObjectPeer>(object);
}

std::unique_ptr<Peer> make_pop_file_peer(Object& object)
{
    return std::make_unique<PopFilePeer>(object);
}

}  // namespace tivaro::gui::gtk
