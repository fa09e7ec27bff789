/*
 * Keeps a window's open state and the objects tied to it. The constructor adopts the root group,
 * and Open is normalised to 0 or 1. Each change of Open tells every drawing area in the tree, and
 * restores or records the window's place through the application. The owner window, when Owner
 * holds one, gives command keys a fallback menu and makes Escape close the window.
 */
#include "platform/gui/window.h"

#include "platform/gui/application.h"
#include "platform/gui/drawing_area.h"

namespace tivaro::gui {

Window::Window(std::string title, std::unique_ptr<Group> root)
{
    init(Attr::Title, std::move(title));
    init(Attr::Open, 0);
    init(Attr::Left, PositionDefault);
    init(Attr::Top, PositionDefault);
    init(Attr::DragBar, 1);
    init(Attr::CloseGadget, 1);
    init(Attr::DepthGadget, 1);
    init(Attr::SizeGadget, 1);
    init(Attr::Pointer, static_cast<std::int64_t>(PointerShape::Normal));
    // Keeps a plain pointer to the adopted root, which drawing_areas walks.
    root_ = static_cast<Group*>(adopt(std::move(root)));
}

void Window::set_menu_strip(std::unique_ptr<MenuStrip> strip)
{
    menu_strip_ = static_cast<MenuStrip*>(attach(std::move(strip)));
}

Window* Window::owner() const
{
    Object* owner = as_object(get(Attr::Owner));
    // Only a Window or AboutWindow counts as owner; any other object in Owner gives null.
    return owner && (owner->kind() == ObjectKind::Window || owner->kind() == ObjectKind::AboutWindow)
               ? static_cast<Window*>(owner)
               : nullptr;
}

MenuStrip* Window::command_menu() const
{
    if (menu_strip_)
        return menu_strip_;
    const Window* up = owner();
    // A window that names itself as owner gets no fallback menu.
    return up && up != this ? up->menu_strip() : nullptr;
}

void Window::set_position(std::int64_t left, std::int64_t top)
{
    set(Attr::Left, left);
    set(Attr::Top, top);
}

std::vector<DrawingArea*> Window::drawing_areas()
{
    std::vector<DrawingArea*> areas;
    root_->for_each([&](Object& o) {
        if (o.kind() == ObjectKind::DrawingArea)
            areas.push_back(static_cast<DrawingArea*>(&o));
    });
    return areas;
}

void Window::deliver_key(int code)
{
    if (!is_open())
        return;
    for (DrawingArea* area : drawing_areas()) {
        // Only areas that take raw keys get the event; a closed window drops every key.
        if (area->input_classes() & InputRawKey)
            area->deliver(InputEvent{InputKind::RawKey, code, 0, 0});
    }
}

bool Window::take_escape()
{
    // Only a window owned by another window is closed by Escape; otherwise it returns false, and
    // the caller sends a raw key.
    if (!is_open() || owner() == nullptr || owner() == this)
        return false;
    user_set(Attr::CloseRequest, 1);
    return true;
}

Value Window::normalise(Attr attr, Value value) const
{
    // Any nonzero value opens: 5 is stored as 1.
    if (attr == Attr::Open)
        return std::int64_t{as_int(value) != 0 ? 1 : 0};
    return value;
}

void Window::after_change(Attr attr, Origin /*origin*/)
{
    if (attr != Attr::Open)
        return;
    Application* app = application();
    if (is_open()) {
        // A window with an ID comes back where the user left it.
        if (app && window_id() != 0) {
            if (auto it = app->window_places().find(window_id()); it != app->window_places().end()) {
                // Quiet sets, so restoring the place sends no notifications; the size is restored
                // only when both saved sides are positive.
                set_quiet(Attr::Left, it->second.left);
                set_quiet(Attr::Top, it->second.top);
                if (it->second.width > 0 && it->second.height > 0) {
                    set_quiet(Attr::Width, it->second.width);
                    set_quiet(Attr::Height, it->second.height);
                }
            }
        }
        for (DrawingArea* area : drawing_areas())
            area->window_opened();
    } else {
        for (DrawingArea* area : drawing_areas())
            area->window_closed();
        // The place is remembered after the drawing areas have heard of the close.
        if (app)
            app->remember_window_place(*this);
    }
}

AboutWindow::AboutWindow() : Window(std::string(), std::make_unique<Group>())
{
    // Every AboutWindow gets the same window ID, so its place is restored each time one opens.
    set_window_id(make_window_id('A', 'B', 'O', 'U'));
}

}  // namespace tivaro::gui
