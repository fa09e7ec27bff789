#pragma once
// The base of every GUI object: a bag of attributes, the notifications that turn their changes
// into return IDs or hook calls, and the place of the object in its window's tree.
//
// The model is the source of truth. The program sets and reads attributes here; a back end only
// shows them and reports the user's changes back through user_set(), so no change ever echoes.
//
// Decisions that every class shares:
// - Setting a state attribute to the value it already has changes nothing and notifies nothing.
//   Event attributes (is_event_attribute: close request, acknowledge, double click, drops, the
//   context-menu trigger) report an occurrence and notify on every set.
// - Numbers are brought into their range before they are stored and before anything notifies
//   (a slider's value into Min..Max, a cycle's entry into its entries, a string's text to its
//   MaxLength); a set that clamps to the current value notifies nothing.
// - A set made by the program notifies exactly like the user's own change, unless it is made
//   quiet (SetMode::Quiet): quiet sets are for refreshes of gadgets from the document, which
//   must not come back as commands that write the gadget into the selected object.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/gui/attribute.h"

namespace tivaro::gui {

class Application;
class Window;

// A return ID: how a gadget event or menu item reaches the input loop. -1 quits, 0 is none.
using ReturnId = int;
inline constexpr ReturnId ReturnIdNone = 0;
inline constexpr ReturnId ReturnIdQuit = -1;

// Whether a set made by the program sends notifications.
enum class SetMode { Notify, Quiet };
inline constexpr SetMode Quiet = SetMode::Quiet;

// Who made a change, as the back end is told of it.
enum class Origin {
    Program,       // the program set it; notifications ran
    ProgramQuiet,  // the program set it quietly; no notifications
    User,          // the back end reported the user's change; the widget already shows it
};

// The classes of the model, for back ends that build one widget per kind.
enum class ObjectKind {
    Application,
    Window,
    AboutWindow,
    Group,
    Register,
    ScrollGroup,
    Space,
    Text,
    String,
    Button,
    ImageButton,
    PictureButton,
    Checkmark,
    Slider,
    Cycle,
    Radio,
    Gauge,
    List,
    Listview,
    PopObject,
    PopFile,
    ColourAdjust,
    TextEditor,
    MenuStrip,
    Menu,
    MenuItem,
    DrawingArea,
};

// When a notification fires: on every change of the attribute, or when it takes one value.
class Trigger {
public:
    static Trigger every_change() { return Trigger(); }
    static Trigger on(Value value) { return Trigger(std::move(value)); }
    bool matches(const Value& value) const { return every_ || value == value_; }

private:
    Trigger() = default;
    explicit Trigger(Value value) : every_(false), value_(std::move(value)) {}
    bool every_ = true;
    Value value_{};
};

// A hook called with the value that triggered it.
using NotifyHook = std::function<void(const Value&)>;

// Back-end data kept with an object (its widget, say); owned and destroyed with the object.
class BackEndPeer {
public:
    virtual ~BackEndPeer() = default;
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    virtual ObjectKind kind() const = 0;

    // --- attributes
    // Sets an attribute made by the program. Returns true when the stored value changed (or an
    // event was reported). Notifies unless mode is Quiet.
    bool set(Attr attr, Value value, SetMode mode = SetMode::Notify);
    bool set_quiet(Attr attr, Value value) { return set(attr, std::move(value), SetMode::Quiet); }
    // The user's change, reported by a back end or the test driver: stored and notified, and
    // the back end is told with Origin::User so that it does not write it back.
    bool user_set(Attr attr, Value value);

    const Value& get(Attr attr) const;
    std::int64_t get_int(Attr attr) const { return as_int(get(attr)); }
    const std::string& get_text(Attr attr) const { return as_text(get(attr)); }
    bool has(Attr attr) const { return attributes_.contains(attr); }

    // --- notifications
    // When attr takes the trigger value (or changes, for every_change), the application queues
    // the return ID. Several notifications on one attribute fire in the order they were made.
    void notify(Attr attr, Trigger trigger, ReturnId id);
    // The same with a hook call, which receives the triggering value.
    void notify(Attr attr, Trigger trigger, NotifyHook hook);

    // --- common area attributes, as typed shortcuts
    bool disabled() const { return get_int(Attr::Disabled) != 0; }
    void set_disabled(bool on, SetMode mode = SetMode::Notify) { set(Attr::Disabled, on ? 1 : 0, mode); }
    bool visible() const { return get_int(Attr::Visible) != 0; }
    void set_visible(bool on) { set(Attr::Visible, on ? 1 : 0); }
    int persist_id() const { return static_cast<int>(get_int(Attr::PersistId)); }
    void set_persist_id(int id) { set(Attr::PersistId, id); }
    void set_short_help(std::string text) { set(Attr::ShortHelp, std::move(text)); }
    void set_fixed_size(int width, int height);

    // True when the user could act on it now: its window is open, and neither it nor a group
    // around it is disabled or hidden.
    bool usable() const;
    bool effectively_disabled() const;

    // The value that the settings keep for this object, when it has a persistence ID: the
    // contents of a string, a slider's value, a cycle's or radio's entry, a checkmark's state.
    virtual bool has_persisted_value() const { return false; }
    virtual Attr persisted_attribute() const { return Attr::Contents; }

    // --- the tree
    Object* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    // The window that holds the object (itself for a window), or null.
    Window* window();
    const Window* window() const;
    // The application that holds the object, or null while it is not part of one.
    Application* application();
    const Application* application() const;

    // Visits the object and everything below it (children, menus), depth first.
    void for_each(const std::function<void(Object&)>& visit);

    BackEndPeer* peer() const { return peer_.get(); }
    void set_peer(std::unique_ptr<BackEndPeer> peer) { peer_ = std::move(peer); }

protected:
    Object();

    // Brings a value into the attribute's range before it is stored; the default keeps it.
    virtual Value normalise(Attr attr, Value value) const;
    // Runs after a stored change and before the notifications (keeping dependent state true).
    virtual void after_change(Attr /*attr*/, Origin /*origin*/) {}

    // Stores an initial value without telling anyone (constructors).
    void init(Attr attr, Value value) { attributes_[attr] = std::move(value); }
    // Moves a stored value out, to be changed in place and set again (a list's rows, without a
    // copy of them all); until then the attribute holds what the move left.
    Value take(Attr attr);
    // Tells the back end that state outside the attributes changed (list rows, say) and fires
    // nothing.
    void announce(Attr attr, Origin origin = Origin::Program);

    // Takes ownership of a child placed in this object's layout; returns it.
    Object* adopt(std::unique_ptr<Object> child);
    // Takes ownership of an object that belongs here but is not laid out (a menu strip).
    Object* attach(std::unique_ptr<Object> part);

private:
    bool store(Attr attr, Value value, Origin origin);
    void fire(Attr attr, const Value& value);

    struct Notification {
        Attr attr;
        Trigger trigger;
        ReturnId id;
        NotifyHook hook;
    };

    std::map<Attr, Value> attributes_;
    std::vector<Notification> notifications_;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Object>> parts_;
    std::unique_ptr<BackEndPeer> peer_;
};

}  // namespace tivaro::gui
