#pragma once
// Windows.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/group.h"
#include "platform/gui/menu.h"
#include "platform/gui/object.h"

namespace tivaro::gui {

class DrawingArea;

// A window with one root group and an optional menu strip. Attributes: Title, Open,
// CloseRequest (event; the window stays open until the program closes it), WindowId (non-zero:
// the position is kept across runs), Left/Top (or PositionDefault / PositionCentred), the
// window gadgets (DragBar, CloseGadget, DepthGadget, SizeGadget, BorderRight, BorderBottom),
// AppWindow (accepts dropped files, reported as the event DroppedFiles with their paths),
// DefaultObject (the object that takes the keyboard), Pointer (a PointerShape), ActiveObject
// (the object that has the keyboard now, as the user last moved it; null while none has),
// Owner (the window it belongs to).
class Window : public Object {
public:
    Window(std::string title, std::unique_ptr<Group> root);
    ObjectKind kind() const override { return ObjectKind::Window; }

    Group& root() const { return *root_; }
    const std::string& title() const { return get_text(Attr::Title); }

    bool is_open() const { return get_int(Attr::Open) != 0; }
    void open() { set(Attr::Open, 1); }
    void close() { set(Attr::Open, 0); }

    void set_menu_strip(std::unique_ptr<MenuStrip> strip);
    MenuStrip* menu_strip() const { return menu_strip_; }

    // The window this one belongs to (a tool window of the main window), or null.
    void set_owner(Window* owner) { set(Attr::Owner, owner); }
    Window* owner() const;
    // The menu whose command keys work while the window has the keyboard: its own, else its
    // owner's.
    MenuStrip* command_menu() const;

    std::uint32_t window_id() const { return static_cast<std::uint32_t>(get_int(Attr::WindowId)); }
    void set_window_id(std::uint32_t id) { set(Attr::WindowId, static_cast<std::int64_t>(id)); }
    void set_position(std::int64_t left, std::int64_t top);

    PointerShape pointer() const { return static_cast<PointerShape>(get_int(Attr::Pointer)); }
    void set_pointer(PointerShape shape) { set(Attr::Pointer, static_cast<std::int64_t>(shape)); }

    void set_default_object(Object* object) { set(Attr::DefaultObject, object); }
    Object* active_object() const { return as_object(get(Attr::ActiveObject)); }

    // The drawing areas inside the window, in tree order.
    std::vector<DrawingArea*> drawing_areas();

    // --- for back ends: a raw key while the window is active reaches every drawing area in
    // it that asked for raw keys, whichever gadget has the keyboard.
    void deliver_key(int code);
    // Escape pressed while the window is active: a tool window (one with an owner) is asked to
    // close, as its close gadget asks, and takes the key. Any other window leaves it to its
    // raw keys. True when the window took it.
    bool take_escape();

protected:
    Value normalise(Attr attr, Value value) const override;
    void after_change(Attr attr, Origin origin) override;

private:
    Group* root_;
    MenuStrip* menu_strip_ = nullptr;
};

// The about box: a window that presents the application (title, version, description,
// copyright, author, from the application's attributes). Its content is the back end's.
class AboutWindow : public Window {
public:
    AboutWindow();
    ObjectKind kind() const override { return ObjectKind::AboutWindow; }
};

// Four characters as one window ID ("ABOU").
constexpr std::uint32_t make_window_id(char a, char b, char c, char d)
{
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(a)) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b)) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(d));
}

}  // namespace tivaro::gui
