// Lists as tree views of text columns, and the list view that scrolls one.
//
// The model keeps the active row and the selected rows; the tree view only shows them. Its own
// selection is locked against the user (the user's clicks move the model's active row, which is
// then shown), so that the two can never disagree. A list that is not on screen (the object
// list in its closed pop-up, say) takes the model's rows when it comes on screen, not at every
// change: a drag refreshes the object list at every step.

#include <algorithm>
#include <cstdlib>

#include "platform/gui/gtk/peers.h"
#include "platform/gui/gtk/rich_text.h"
#include "platform/gui/list.h"
#include "platform/gui/popup.h"

namespace tivaro::gui::gtk {

namespace {

// The list view around a list, when there is one.
Listview* listview_of(Object& list)
{
    Object* holder = list.parent();
    return holder && holder->kind() == ObjectKind::Listview ? static_cast<Listview*>(holder) : nullptr;
}

// Whether the event GTK is handling now is one of the mouse buttons.
bool by_mouse()
{
    GdkEvent* event = gtk_get_current_event();
    if (!event)
        return false;
    const GdkEventType type = gdk_event_get_event_type(event);
    gdk_event_free(event);
    return type == GDK_BUTTON_PRESS || type == GDK_2BUTTON_PRESS || type == GDK_3BUTTON_PRESS ||
           type == GDK_BUTTON_RELEASE;
}

int row_of(GtkTreePath* path)
{
    return path && gtk_tree_path_get_depth(path) > 0 ? gtk_tree_path_get_indices(path)[0] : -1;
}

class ListPeer : public Peer {
public:
    explicit ListPeer(Object& object) : Peer(object)
    {
        GtkWidget* view = gtk_tree_view_new();
        gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(view), FALSE);
        gtk_tree_view_set_enable_search(GTK_TREE_VIEW(view), FALSE);
        GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(view));
        gtk_tree_selection_set_mode(selection, GTK_SELECTION_MULTIPLE);
        gtk_tree_selection_set_select_function(
            selection,
            +[](GtkTreeSelection*, GtkTreeModel*, GtkTreePath*, gboolean, gpointer data) -> gboolean {
                return static_cast<ListPeer*>(data)->syncing();
            },
            this, nullptr);
        set_widgets(view);
        gtk_widget_show(view);

        connect(
            view, "button-press-event", +[](GtkWidget* widget, GdkEventButton* event, ListPeer* self) -> gboolean {
                if (event->type == GDK_BUTTON_PRESS && event->button == 1)
                    self->user_clicked(self->row_at(widget, event->x, event->y));
                return FALSE;
            });
        connect(
            view, "move-cursor",
            +[](GtkTreeView* tree, GtkMovementStep, gint, ListPeer* self) -> gboolean {
                GtkTreePath* path = nullptr;
                gtk_tree_view_get_cursor(tree, &path, nullptr);
                self->user_moved_to(row_of(path));
                gtk_tree_path_free(path);
                return FALSE;
            },
            true);
        connect(
            view, "row-activated", +[](GtkTreeView*, GtkTreePath* path, GtkTreeViewColumn*, ListPeer* self) {
                // In a list without input the first click of a double click has chosen already.
                if (!self->takes_input() && by_mouse())
                    return;
                self->user_activated(row_of(path));
            });
        connect(
            view, "map", +[](GtkWidget*, ListPeer* self) { self->show_when_on_screen(); }, true);
    }

protected:
    std::pair<bool, bool> expands() const override { return {true, true}; }
    std::vector<Attr> own_attributes() const override { return {Attr::ColumnFormat}; }

    void show_own(Attr attr) override
    {
        switch (attr) {
        case Attr::ColumnFormat:
            make_columns();
            update_rows();
            show_marks();
            break;
        case Attr::Entries:
            rows_waiting_ = true;
            show_when_on_screen();
            break;
        case Attr::Active:
        case Attr::RowSelection:
            marks_waiting_ = true;
            show_when_on_screen();
            break;
        default: break;
        }
    }

private:
    List& list() const { return static_cast<List&>(object()); }

    int row_at(GtkWidget* widget, double x, double y) const
    {
        GtkTreePath* path = nullptr;
        if (!gtk_tree_view_get_path_at_pos(GTK_TREE_VIEW(widget), static_cast<gint>(x), static_cast<gint>(y), &path,
                                           nullptr, nullptr, nullptr))
            return -1;
        const int row = row_of(path);
        gtk_tree_path_free(path);
        return row;
    }

    bool takes_input() const
    {
        const Listview* view = listview_of(object());
        return !view || view->get_int(Attr::ListInput) != 0;
    }

    void user_moved_to(int row)
    {
        if (may_report() && takes_input() && row >= 0)
            list().user_set(Attr::Active, row);
    }

    // A click on a row: in a list that takes input it makes the row active; in one that takes
    // none (the zoom list) nothing else can come of a click, so it chooses the row at once, as
    // a double click does.
    void user_clicked(int row)
    {
        if (takes_input())
            user_moved_to(row);
        else
            user_activated(row);
    }

    // A double click (or Return) on a row: the row becomes active and the list view reports the
    // double click; a pop-up that shows the list closes with that choice, as a pop-up list does.
    void user_activated(int row)
    {
        if (!may_report() || row < 0)
            return;
        list().user_set(Attr::Active, row);
        Listview* view = listview_of(object());
        if (!view)
            return;
        view->user_set(Attr::DoubleClick, row);
        if (Object* holder = view->parent(); holder && holder->kind() == ObjectKind::PopObject) {
            auto* popup = static_cast<PopObject*>(holder);
            if (popup->is_open() && &popup->object() == view)
                popup->close(true);
        }
    }

    void make_columns()
    {
        GtkTreeView* view = GTK_TREE_VIEW(widget());
        while (GtkTreeViewColumn* old = gtk_tree_view_get_column(view, 0))
            gtk_tree_view_remove_column(view, old);
        columns_ = std::max(list().column_count(), 1);
        std::vector<GType> types(static_cast<std::size_t>(columns_), G_TYPE_STRING);
        GtkListStore* store = gtk_list_store_newv(columns_, types.data());
        gtk_tree_view_set_model(view, GTK_TREE_MODEL(store));
        g_object_unref(store);
        shown_.clear();
        for (int i = 0; i < columns_; ++i) {
            GtkCellRenderer* renderer = gtk_cell_renderer_text_new();
            GtkTreeViewColumn* column = gtk_tree_view_column_new();
            gtk_tree_view_column_pack_start(column, renderer, TRUE);
            // Cells may carry the text engine's escapes: bold, centred, right-aligned.
            gtk_tree_view_column_set_cell_data_func(
                column, renderer,
                +[](GtkTreeViewColumn*, GtkCellRenderer* cell, GtkTreeModel* model, GtkTreeIter* iter, gpointer data) {
                    gchar* text = nullptr;
                    gtk_tree_model_get(model, iter, GPOINTER_TO_INT(data), &text, -1);
                    const std::vector<TextLine> lines = parse_text_engine(text ? text : "");
                    g_free(text);
                    const TextLine& line = lines.front();
                    const float align = line.align == TextAlign::Centre  ? 0.5f
                                        : line.align == TextAlign::Right ? 1.0f
                                                                         : 0.0f;
                    g_object_set(cell, "markup", line_markup(line).c_str(), "xalign", align, nullptr);
                },
                GINT_TO_POINTER(i), nullptr);
            gtk_tree_view_column_set_resizable(column, TRUE);
            gtk_tree_view_append_column(view, column);
        }
        // "BAR" in the column format draws a bar between the columns.
        const bool bars = list().get_text(Attr::ColumnFormat).find("BAR") != std::string::npos;
        gtk_tree_view_set_grid_lines(view, bars ? GTK_TREE_VIEW_GRID_LINES_VERTICAL : GTK_TREE_VIEW_GRID_LINES_NONE);
    }

    // The rows and marks that changed while the list was not on screen, once it is.
    void show_when_on_screen()
    {
        if (!gtk_widget_get_mapped(widget()) || !(rows_waiting_ || marks_waiting_))
            return;
        if (rows_waiting_)
            update_rows();
        show_marks();
        rows_waiting_ = marks_waiting_ = false;
    }

    // The texts a row shows, one per column.
    std::vector<std::string> row_texts(int row) const
    {
        std::vector<std::string> texts = list().columns(row);
        texts.resize(static_cast<std::size_t>(columns_));
        for (std::string& text : texts)
            text = valid_utf8(text);
        return texts;
    }

    // Brings the store to the model's rows, touching only the rows whose texts changed: a drag
    // that changes one object's place changes one row of a list of a thousand. When many rows
    // change at once (a list filled, a document loaded) the store is filled away from the view
    // and handed back in one step, since the view would otherwise lay out every row as it comes.
    void update_rows()
    {
        const int rows = list().count();
        const int kept = std::min(rows, static_cast<int>(shown_.size()));
        std::vector<int> changed;
        for (int row = 0; row < kept; ++row) {
            std::vector<std::string> texts = row_texts(row);
            if (texts != shown_[static_cast<std::size_t>(row)]) {
                shown_[static_cast<std::size_t>(row)] = std::move(texts);
                changed.push_back(row);
            }
        }
        const int added_or_removed = std::abs(rows - static_cast<int>(shown_.size()));
        if (changed.empty() && added_or_removed == 0)
            return;

        GtkTreeView* view = GTK_TREE_VIEW(widget());
        GtkTreeModel* model = gtk_tree_view_get_model(view);
        GtkListStore* store = GTK_LIST_STORE(model);
        const bool detach = static_cast<int>(changed.size()) + added_or_removed > ManyRows;
        if (detach) {
            g_object_ref(model);
            gtk_tree_view_set_model(view, nullptr);
        }
        GtkTreeIter iter;
        for (const int row : changed) {
            if (gtk_tree_model_iter_nth_child(model, &iter, nullptr, row))
                set_row(store, &iter, shown_[static_cast<std::size_t>(row)]);
        }
        if (rows < static_cast<int>(shown_.size())) {
            bool valid = gtk_tree_model_iter_nth_child(model, &iter, nullptr, rows);
            while (valid)
                valid = gtk_list_store_remove(store, &iter);
            shown_.resize(static_cast<std::size_t>(rows));
        }
        for (int row = static_cast<int>(shown_.size()); row < rows; ++row) {
            shown_.push_back(row_texts(row));
            append_row(store, shown_.back());
        }
        if (detach) {
            gtk_tree_view_set_model(view, model);
            g_object_unref(model);
        }
    }

    // A row's texts as the store takes them: one value per column.
    class RowValues {
    public:
        RowValues(const std::vector<std::string>& texts, int columns)
            : columns_(static_cast<std::size_t>(columns)), values_(static_cast<std::size_t>(columns), G_VALUE_INIT)
        {
            for (std::size_t c = 0; c < values_.size(); ++c) {
                columns_[c] = static_cast<gint>(c);
                g_value_init(&values_[c], G_TYPE_STRING);
                g_value_set_static_string(&values_[c], texts[c].c_str());
            }
        }
        ~RowValues()
        {
            for (GValue& value : values_)
                g_value_unset(&value);
        }
        RowValues(const RowValues&) = delete;
        RowValues& operator=(const RowValues&) = delete;

        gint* columns() { return columns_.data(); }
        GValue* values() { return values_.data(); }
        gint count() const { return static_cast<gint>(values_.size()); }

    private:
        std::vector<gint> columns_;
        std::vector<GValue> values_;
    };

    // One row's texts set in one step (the view hears of the row once).
    void set_row(GtkListStore* store, GtkTreeIter* iter, const std::vector<std::string>& texts)
    {
        RowValues row(texts, columns_);
        gtk_list_store_set_valuesv(store, iter, row.columns(), row.values(), row.count());
    }

    void append_row(GtkListStore* store, const std::vector<std::string>& texts)
    {
        RowValues row(texts, columns_);
        gtk_list_store_insert_with_valuesv(store, nullptr, -1, row.columns(), row.values(), row.count());
    }

    // The active row and the selected rows are shown selected; the cursor sits on the active row.
    void show_marks()
    {
        GtkTreeView* view = GTK_TREE_VIEW(widget());
        GtkTreeSelection* selection = gtk_tree_view_get_selection(view);
        gtk_tree_selection_unselect_all(selection);
        for (int row : list().selected_rows()) {
            GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
            gtk_tree_selection_select_path(selection, path);
            gtk_tree_path_free(path);
        }
        if (const int active = list().active(); active >= 0) {
            GtkTreePath* path = gtk_tree_path_new_from_indices(active, -1);
            gtk_tree_view_set_cursor(view, path, nullptr, FALSE);
            gtk_tree_selection_select_path(selection, path);
            if (gtk_widget_get_realized(widget()))
                gtk_tree_view_scroll_to_cell(view, path, nullptr, FALSE, 0, 0);
            gtk_tree_path_free(path);
        }
    }

    // Above this many changed rows the store is filled away from the view.
    static constexpr int ManyRows = 32;

    int columns_ = 1;
    // The texts the store holds, row by row.
    std::vector<std::vector<std::string>> shown_;
    // The model's rows, or its active and selected rows, changed while the list was not on screen.
    bool rows_waiting_ = false;
    bool marks_waiting_ = false;
};

class ListviewPeer : public Peer {
public:
    explicit ListviewPeer(Object& object) : Peer(object)
    {
        GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
        GtkScrolledWindow* scrolled = GTK_SCROLLED_WINDOW(scroller);
        gtk_scrolled_window_set_policy(scrolled, GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
        gtk_scrolled_window_set_shadow_type(scrolled, GTK_SHADOW_IN);
        // A few rows at least; short lists show whole, long ones scroll.
        gtk_scrolled_window_set_min_content_height(scrolled, 80);
        gtk_scrolled_window_set_max_content_height(scrolled, 240);
        gtk_scrolled_window_set_propagate_natural_height(scrolled, TRUE);
        set_widgets(scroller);
        gtk_widget_show(scroller);
    }

protected:
    std::pair<bool, bool> expands() const override { return {true, true}; }
};

}  // namespace

std::unique_ptr<Peer> make_list_peer(Object& object)
{
    return std::make_unique<ListPeer>(object);
}

std::unique_ptr<Peer> make_listview_peer(Object& object)
{
    return std::make_unique<ListviewPeer>(object);
}

}  // namespace tivaro::gui::gtk
