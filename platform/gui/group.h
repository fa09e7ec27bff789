#pragma once
// Groups lay out their children: vertical or horizontal rows, columns, register pages with an
// active page, virtual groups larger than their room, and the scroll groups that show them.
// Blank space is a Space object.

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/object.h"

namespace tivaro::gui {

// A group of children. Attributes: Horizontal, Columns (children fill the columns row by row),
// Frame, FrameTitle, Virtual, plus those of every area.
class Group : public Object {
public:
    enum class Direction { Vertical, Horizontal };
    explicit Group(Direction direction = Direction::Vertical);
    ObjectKind kind() const override { return ObjectKind::Group; }

    // Places a child at the end of the group; returns it for the caller's own pointer. The tree
    // of a window is complete before the window joins the application (back ends build their
    // widgets then).
    template <class T>
    T* add(std::unique_ptr<T> child)
    {
        return static_cast<T*>(adopt(std::move(child)));
    }

    bool horizontal() const { return get_int(Attr::Horizontal) != 0; }
    int columns() const { return static_cast<int>(get_int(Attr::Columns)); }
    void set_columns(int n) { set(Attr::Columns, n); }
    void set_frame(FrameKind frame, std::string title = {});
    void set_virtual(bool on) { set(Attr::Virtual, on ? 1 : 0); }
};

// A register: one page per child, a row of tabs with the titles, one page shown (Active).
class Register : public Group {
public:
    explicit Register(std::vector<std::string> titles);
    ObjectKind kind() const override { return ObjectKind::Register; }

    const std::vector<std::string>& titles() const { return as_list(get(Attr::Entries)); }
    int active_page() const { return static_cast<int>(get_int(Attr::Active)); }
    void set_active_page(int page, SetMode mode = SetMode::Notify) { set(Attr::Active, page, mode); }

protected:
    Value normalise(Attr attr, Value value) const override;
};

// Shows one child (usually a virtual group) through scroll bars; with UseWindowBorder the
// scroll bars are the window's border scrollers. Width and Height: the size of the visible part
// in pixels, reported by the back end as the user resizes the window (0 while not known).
class ScrollGroup : public Group {
public:
    explicit ScrollGroup(bool use_window_border = false);
    ObjectKind kind() const override { return ObjectKind::ScrollGroup; }
    Object* contents() const { return children().empty() ? nullptr : children().front().get(); }
};

// Blank room: a filler that takes what is left (size 0), or a fixed gap of pixels.
class Space : public Object {
public:
    enum class Direction { Any, Horizontal, Vertical };
    explicit Space(Direction direction = Direction::Any, int pixels = 0);
    ObjectKind kind() const override { return ObjectKind::Space; }
    Direction direction() const { return direction_; }
    int pixels() const { return pixels_; }

private:
    Direction direction_;
    int pixels_;
};

}  // namespace tivaro::gui
