#pragma once
// What the GTK back end keeps with each object of the model: its widgets, and the signal
// connections through which the user's changes reach the model.
//
// The model is the source of truth. show() writes the model's value into the widget whatever
// made the change (the program, quietly or not, or the user when the model normalised the
// value); while it writes, the peer is "syncing" and its signal handlers report nothing, so no
// program-made change ever comes back as the user's.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtk/gtk.h>

#include "platform/gui/object.h"

namespace tivaro::gui::gtk {

class Peer : public BackEndPeer {
public:
    explicit Peer(Object& object);
    ~Peer() override;
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    Object& object() const { return object_; }
    // The widget that does the work, and the one placed in the parent (a frame or a scroller
    // around the first, or the same widget).
    GtkWidget* widget() const { return widget_; }
    GtkWidget* outer() const { return outer_ ? outer_ : widget_; }

    // Shows the model's value of attr in the widgets.
    void show(Attr attr);
    // Places a child's widget (containers override it).
    virtual void add_child(Peer& child);
    // Runs once the children are placed: shows every attribute the widget reflects.
    virtual void built();
    // Gives the widget the keyboard. A scroll group brings a gadget that takes it into view;
    // a widget larger than the view overrides this to keep the view where the user has it.
    virtual void take_keyboard();

    // Connects a signal of instance to a handler that receives this peer (or its subclass) as
    // its last argument. Handlers return early while syncing() or while reports are held.
    template <class Result, class... Args>
    void connect(gpointer instance, const char* signal, Result (*handler)(Args...), bool after = false)
    {
        connect_raw(instance, signal, G_CALLBACK(handler), after);
    }
    bool syncing() const { return syncing_ > 0; }
    // True when a handler may report the user's change now.
    bool may_report() const { return syncing_ == 0 && reports_held_ == 0; }
    void disconnect_all();

    // While a window is being torn down its widgets emit signals that belong to nobody.
    class HoldReports {
    public:
        HoldReports() { ++reports_held_; }
        ~HoldReports() { --reports_held_; }
        HoldReports(const HoldReports&) = delete;
        HoldReports& operator=(const HoldReports&) = delete;
    };

protected:
    // Writing into the widget: no handler reports while one of these lives.
    class Syncing {
    public:
        explicit Syncing(Peer& peer) : peer_(peer) { ++peer_.syncing_; }
        ~Syncing() { --peer_.syncing_; }
        Syncing(const Syncing&) = delete;
        Syncing& operator=(const Syncing&) = delete;

    private:
        Peer& peer_;
    };

    // Takes the widgets (floating references are sunk; the peer holds one reference to each).
    void set_widgets(GtkWidget* widget, GtkWidget* outer = nullptr);
    // The attribute shown by this kind of widget; the common area attributes are done already.
    virtual void show_own(Attr /*attr*/) {}
    // The attributes that built() shows.
    virtual std::vector<Attr> own_attributes() const { return {}; }
    // How the widget grows in its parent's room when it has no fixed size.
    virtual std::pair<bool, bool> expands() const { return {false, false}; }
    // Applies FixWidth, FixHeight and FixWidthText (a fixed size wins over growing).
    virtual void show_size();

private:
    // Shows ShortHelp as the widget's tooltip.
    void show_help();

    void connect_raw(gpointer instance, const char* signal, GCallback handler, bool after);

    struct Connection {
        GObject* instance;
        gulong id;
    };
    Object& object_;
    GtkWidget* widget_ = nullptr;
    GtkWidget* outer_ = nullptr;
    std::vector<Connection> connections_;
    int syncing_ = 0;
    bool help_asked_ = false;  // a window's or group's tooltip is asked for by a handler
    static inline int reports_held_ = 0;
};

// The peer of an object, or null while it has none (or another back end's).
Peer* peer_of(const Object& object);
// The widget that does an object's work, or null.
GtkWidget* widget_of(const Object& object);

// The object whose widgets hold this widget (the nearest one), or null.
Object* object_of(GtkWidget* widget);

// Builds the peers of an object and everything below it, placing each child in its parent.
Peer& build(Object& object);

// A UTF-8 text that GTK can show (the model's texts are UTF-8; this guards against stray bytes).
std::string valid_utf8(std::string_view text);
// A text of the model as a label, a title or an entry shows it: without the model's escapes, in
// valid UTF-8.
std::string label_text(std::string_view text);

// Gives a widget the keyboard without moving any scroll group around it: a scrolled window
// scrolls a newly focused child into view, and for a child larger than the view that means
// its top, away from where the user is working.
void grab_focus_in_place(GtkWidget* widget);

// Shows a state on a toggle button, touching it only when it differs: setting the state it
// already has would be reported as the user's choice.
void show_toggle(GtkToggleButton* button, bool active);

}  // namespace tivaro::gui::gtk
