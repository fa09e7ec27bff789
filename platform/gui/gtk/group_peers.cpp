// Groups as boxes, grids and frames; registers as notebooks; scroll groups as scrolled windows;
// blank space as empty boxes.

#include "platform/gui/group.h"
#include "platform/gui/gtk/peers.h"
#include "platform/gui/gtk/rich_text.h"

namespace tivaro::gui::gtk {

namespace {

// Each peer builds its widget in its constructor, hands it to set_widgets (with a separate outer
// frame when one is asked for) and shows it. Children then arrive through add_child, which places
// each child's outer widget. Later changes to the attributes own_attributes names come back
// through show_own. expands tells the parent whether the widget grows in width and in height. The
// register and the scroll group report the user's changes with user_set, only when may_report
// allows.
constexpr int GroupSpacing = 4;
constexpr int FrameInnerBorder = 4;

// Wraps a widget in the frame its Frame attribute asks for; a group frame carries its title.
GtkWidget* framed(Object& object, GtkWidget* inner)
{
    // Any kind other than None and Group gets a sunken frame with no title.
    const auto frame = static_cast<FrameKind>(object.get_int(Attr::Frame));
    if (frame == FrameKind::None)
        return inner;
    GtkWidget* box = gtk_frame_new(nullptr);
    if (frame == FrameKind::Group) {
        const std::string& title = object.get_text(Attr::FrameTitle);
        // An empty title adds no label widget, so a title set later is not shown: show_own finds
        // no label to update.
        if (!title.empty()) {
            GtkWidget* label = make_rich_text(title, TextAlign::Left);
            gtk_widget_show(label);
            gtk_frame_set_label_widget(GTK_FRAME(box), label);
        }
    } else {
        gtk_frame_set_shadow_type(GTK_FRAME(box), GTK_SHADOW_IN);
    }
    // The inner border is set only when there is a frame, so an unframed group has none.
    gtk_container_set_border_width(GTK_CONTAINER(inner), FrameInnerBorder);
    gtk_container_add(GTK_CONTAINER(box), inner);
    gtk_widget_show(inner);
    return box;
}

class GroupPeer : public Peer {
public:
    explicit GroupPeer(Object& object) : Peer(object)
    {
        auto& group = static_cast<Group&>(object);
        GtkWidget* inner = nullptr;
        // A positive column count makes a grid. A later change of Horizontal then does nothing,
        // since show_own only reorients a box.
        if (group.columns() > 0) {
            inner = gtk_grid_new();
            gtk_grid_set_row_spacing(GTK_GRID(inner), GroupSpacing);
            gtk_grid_set_column_spacing(GTK_GRID(inner), GroupSpacing);
        } else {
            inner =
                gtk_box_new(group.horizontal() ? GTK_ORIENTATION_HORIZONTAL : GTK_ORIENTATION_VERTICAL, GroupSpacing);
        }
        // Children go into widget(), the inner box or grid, while the parent places outer(), which
        // is the frame when there is one.
        set_widgets(inner, framed(object, inner));
        gtk_widget_show(outer());
    }

    void add_child(Peer& child) override
    {
        GtkWidget* placed = child.outer();
        if (GTK_IS_GRID(widget())) {
            const int columns = static_cast<Group&>(object()).columns();
            // Children fill the grid row by row. With 3 columns, the fifth child (placed_ 4) goes
            // to column 1 of row 1.
            gtk_grid_attach(GTK_GRID(widget()), placed, placed_ % columns, placed_ / columns, 1, 1);
        } else {
            gtk_box_pack_start(GTK_BOX(widget()), placed, FALSE, TRUE, 0);
        }
        ++placed_;
    }

protected:
    // A virtual group grows into the height it is given, so an empty one is a filler that pushes
    // what follows it to the end of its column; it keeps its width, which the canvas beside it
    // takes.
    std::pair<bool, bool> expands() const override { return {false, object().get_int(Attr::Virtual) != 0}; }
    std::vector<Attr> own_attributes() const override { return {Attr::Horizontal, Attr::FrameTitle}; }

    void show_own(Attr attr) override
    {
        if (attr == Attr::Horizontal && GTK_IS_BOX(widget())) {
            gtk_orientable_set_orientation(GTK_ORIENTABLE(widget()), object().get_int(Attr::Horizontal) != 0
                                                                         ? GTK_ORIENTATION_HORIZONTAL
                                                                         : GTK_ORIENTATION_VERTICAL);
        } else if (attr == Attr::FrameTitle && GTK_IS_FRAME(outer())) {
            if (GtkWidget* label = gtk_frame_get_label_widget(GTK_FRAME(outer())))
                set_rich_text(label, object().get_text(Attr::FrameTitle));
        }
    }

private:
    // The number of children placed so far, which fixes the next grid cell; it never goes down.
    int placed_ = 0;
};

class RegisterPeer : public Peer {
public:
    explicit RegisterPeer(Object& object) : Peer(object)
    {
        set_widgets(gtk_notebook_new());
        gtk_widget_show(widget());
        // switch-page fires for switches made by code as well as by the user. add_child appends
        // under Syncing because an append can itself switch pages.
        connect(
            widget(), "switch-page", +[](GtkNotebook*, GtkWidget*, guint page, RegisterPeer* self) {
                if (self->may_report())
                    self->object().user_set(Attr::Active, static_cast<std::int64_t>(page));
            });
    }

    void add_child(Peer& child) override
    {
        Syncing syncing(*this);
        gtk_notebook_append_page(GTK_NOTEBOOK(widget()), child.outer(), nullptr);
    }

protected:
    std::vector<Attr> own_attributes() const override { return {Attr::Entries, Attr::Active}; }

    void show_own(Attr attr) override
    {
        auto& reg = static_cast<Register&>(object());
        GtkNotebook* notebook = GTK_NOTEBOOK(widget());
        if (attr == Attr::Entries) {
            const auto& titles = reg.titles();
            // The loop runs over the pages, not the titles. With 3 pages and 2 titles the third
            // tab is left blank, and titles beyond the last page are ignored.
            for (int i = 0; i < gtk_notebook_get_n_pages(notebook); ++i) {
                const std::string title = i < static_cast<int>(titles.size())
                                              ? label_text(titles[static_cast<std::size_t>(i)])
                                              : std::string();
                gtk_notebook_set_tab_label_text(notebook, gtk_notebook_get_nth_page(notebook, i), title.c_str());
            }
        } else if (attr == Attr::Active && gtk_notebook_get_current_page(notebook) != reg.active_page()) {
            gtk_notebook_set_current_page(notebook, reg.active_page());
        }
    }
};

class ScrollGroupPeer : public Peer {
public:
    explicit ScrollGroupPeer(Object& object) : Peer(object)
    {
        GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
        gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
        // The window opens as large as its contents want, as far as the screen allows.
        gtk_scrolled_window_set_propagate_natural_width(GTK_SCROLLED_WINDOW(scroller), TRUE);
        gtk_scrolled_window_set_propagate_natural_height(GTK_SCROLLED_WINDOW(scroller), TRUE);
        set_widgets(scroller);
        gtk_widget_show(scroller);
        // The visible size, for the program (the canvas's page fit reads it).
        connect(
            scroller, "size-allocate", +[](GtkWidget*, GdkRectangle* box, ScrollGroupPeer* self) {
                if (self->may_report()) {
                    self->object().user_set(Attr::Width, box->width);
                    self->object().user_set(Attr::Height, box->height);
                }
            });
    }

protected:
    std::pair<bool, bool> expands() const override { return {true, true}; }
};

class SpacePeer : public Peer {
public:
    explicit SpacePeer(Object& object) : Peer(object)
    {
        set_widgets(gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0));
        gtk_widget_show(widget());
    }

protected:
    // A positive pixel count gives a fixed size that never grows. With zero, a Horizontal space
    // grows only in width, a Vertical one only in height, and any other direction in both.
    std::pair<bool, bool> expands() const override
    {
        const auto& space = static_cast<const Space&>(object());
        if (space.pixels() > 0)
            return {false, false};
        return {space.direction() != Space::Direction::Vertical, space.direction() != Space::Direction::Horizontal};
    }

    void show_size() override
    {
        // The base sizing runs first, so the fixed size request set below is the one that holds.
        Peer::show_size();
        const auto& space = static_cast<const Space&>(object());
        if (space.pixels() > 0) {
            const bool wide = space.direction() != Space::Direction::Vertical;
            const bool high = space.direction() != Space::Direction::Horizontal;
            // -1 leaves that side free. For example, 10 pixels in the Horizontal direction
            // requests a width of 10 and no set height.
            gtk_widget_set_size_request(widget(), wide ? space.pixels() : -1, high ? space.pixels() : -1);
        }
    }
};

}  // namespace

std::unique_ptr<Peer> make_group_peer(Object& object)
{
    return std::make_unique<GroupPeer>(object);
}

std::unique_ptr<Peer> make_register_peer(Object& object)
{
    return std::make_unique<RegisterPeer>(object);
}

std::unique_ptr<Peer> make_scroll_group_peer(Object& object)
{
    return std::make_unique<ScrollGroupPeer>(object);
}

std::unique_ptr<Peer> make_space_peer(Object& object)
{
    return std::make_unique<SpacePeer>(object);
}

}  // namespace tivaro::gui::gtk
