// Texts and labels, one-line strings and the multi-line text editor.

#include "platform/gui/gtk/peers.h"
#include "platform/gui/gtk/rich_text.h"
#include "platform/gui/string_gadget.h"
#include "platform/gui/text.h"
#include "platform/gui/text_editor.h"

namespace tivaro::gui::gtk {

namespace {

class TextPeer : public Peer {
public:
    // widget() must stay the rich text box, since show_own refills it through set_rich_text. The
    // frame, when there is one, is only the outer widget that gets placed.
    explicit TextPeer(Object& object) : Peer(object)
    {
        // Starts with no lines; the contents arrive through show_own(Attr::Contents).
        GtkWidget* text = make_rich_text({});
        // Beside a taller gadget a label stands level with its middle.
        gtk_widget_set_valign(text, GTK_ALIGN_CENTER);
        gtk_widget_show(text);
        GtkWidget* placed = text;
        if (framed()) {
            placed = gtk_frame_new(nullptr);
            gtk_frame_set_shadow_type(GTK_FRAME(placed), GTK_SHADOW_IN);
            // The border on the inner box puts 3 pixels between the frame and the text.
            gtk_container_set_border_width(GTK_CONTAINER(text), 3);
            gtk_container_add(GTK_CONTAINER(placed), text);
            gtk_widget_show(placed);
        }
        set_widgets(text, placed);
    }

protected:
    // Read from the object each time, so the expansion follows the current Frame attribute.
    bool framed() const { return static_cast<FrameKind>(object().get_int(Attr::Frame)) != FrameKind::None; }
    // A framed text takes the row's width; a label beside a gadget keeps its own.
    std::pair<bool, bool> expands() const override { return {framed(), false}; }
    std::vector<Attr> own_attributes() const override { return {Attr::Contents}; }
    void show_own(Attr attr) override
    {
        if (attr == Attr::Contents)
            set_rich_text(widget(), object().get_text(Attr::Contents));
    }
};

// A GtkEntry. Edits are reported as Contents and Return as Acknowledge, and typed text is filtered
// down to the characters the string accepts.
class StringPeer : public Peer {
public:
    explicit StringPeer(Object& object) : Peer(object)
    {
        set_widgets(gtk_entry_new());
        gtk_widget_show(widget());
        // A small minimum, so that rows of strings fit narrow windows; they grow with the row.
        gtk_entry_set_width_chars(GTK_ENTRY(widget()), 6);
        connect(
            widget(), "changed", +[](GtkEditable* editable, StringPeer* self) {
                // Edits are passed on only while may_report() is true.
                if (self->may_report())
                    self->object().user_set(Attr::Contents, std::string(gtk_entry_get_text(GTK_ENTRY(editable))));
            });
        connect(
            widget(), "activate", +[](GtkEntry* entry, StringPeer* self) {
                if (!self->may_report())
                    return;
                self->object().user_set(Attr::Acknowledge, std::string(gtk_entry_get_text(entry)));
                // With AdvanceOnReturn set, Return moves the focus to the next widget in tab
                // order, but only when the entry is inside a toplevel window.
                if (self->object().get_int(Attr::AdvanceOnReturn) != 0) {
                    if (GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(entry)); gtk_widget_is_toplevel(top))
                        gtk_widget_child_focus(top, GTK_DIR_TAB_FORWARD);
                }
            });
        connect(
            widget(), "insert-text",
            +[](GtkEditable* editable, const gchar* text, gint length, gint* position, StringPeer* self) {
                self->filter_typing(editable, text, length, position);
            });
    }

protected:
    std::pair<bool, bool> expands() const override { return {true, false}; }
    std::vector<Attr> own_attributes() const override { return {Attr::MaxLength, Attr::Contents, Attr::Align}; }

    void show_own(Attr attr) override
    {
        auto& string = static_cast<StringGadget&>(object());
        GtkEntry* entry = GTK_ENTRY(widget());
        switch (attr) {
        case Attr::Contents:
            // The entry is set only when the text differs. Showing the program's own value back
            // then emits no extra "changed" and leaves the cursor alone.
            if (const std::string text = valid_utf8(string.contents()); text != gtk_entry_get_text(entry))
                gtk_entry_set_text(entry, text.c_str());
            break;
        case Attr::MaxLength:
            // The entry holds one character fewer than max_length, so 80 allows 79; a max_length
            // of 0 or less gives 0, which GTK takes as no limit.
            gtk_entry_set_max_length(entry, string.max_length() > 0 ? string.max_length() - 1 : 0);
            break;
        case Attr::Align: {
            const auto align = static_cast<TextAlign>(string.get_int(Attr::Align));
            gtk_entry_set_alignment(entry, align == TextAlign::Centre ? 0.5f : align == TextAlign::Right ? 1.0f : 0.0f);
            break;
        }
        default: break;
        }
    }

    void show_size() override
    {
        Peer::show_size();
        // A width from a sample text is that many characters of the entry's own font.
        const std::string& sample = object().get_text(Attr::FixWidthText);
        // Applies only when FixWidth is not positive and a sample exists. A sample of "00000"
        // makes the entry exactly 5 characters wide, after any size request from Peer::show_size
        // is cleared.
        if (object().get_int(Attr::FixWidth) <= 0 && !sample.empty()) {
            const auto characters = static_cast<int>(g_utf8_strlen(valid_utf8(sample).c_str(), -1));
            gtk_widget_set_size_request(widget(), -1, -1);
            gtk_entry_set_width_chars(GTK_ENTRY(widget()), characters);
            gtk_entry_set_max_width_chars(GTK_ENTRY(widget()), characters);
        }
    }

private:
    // Only the characters the string accepts go in when the user types or pastes.
    void filter_typing(GtkEditable* editable, const gchar* text, gint length, gint* position)
    {
        auto& string = static_cast<StringGadget&>(object());
        // Returns early during its own reinsertion, while reports are held back, or when the
        // accepted set is empty, which lets every character through.
        if (filtering_ || !may_report() || string.accepted().empty())
            return;
        // A negative length means the text ends at its nul byte.
        const std::string typed = length < 0 ? std::string(text) : std::string(text, static_cast<std::size_t>(length));
        std::string kept;
        // The text is tested one whole UTF-8 character at a time, so with only digits accepted,
        // typing "1a2" keeps "12".
        for (const gchar* p = typed.c_str(); *p; p = g_utf8_next_char(p)) {
            const std::string character(p, static_cast<std::size_t>(g_utf8_next_char(p) - p));
            if (string.accepts(character))
                kept += character;
        }
        // If nothing was dropped, GTK's default insertion goes ahead unchanged.
        if (kept == typed)
            return;
        // The default insertion is stopped and only the kept characters go in at the same
        // position, which GTK advances. filtering_ makes the nested "insert-text" skip the filter.
        g_signal_stop_emission_by_name(editable, "insert-text");
        if (kept.empty()) {
            // When nothing is kept, the entry rings the error bell and inserts nothing.
            gtk_widget_error_bell(widget());
            return;
        }
        filtering_ = true;
        gtk_editable_insert_text(editable, kept.c_str(), static_cast<gint>(kept.size()), position);
        filtering_ = false;
    }

    // True only during filter_typing's own gtk_editable_insert_text call.
    bool filtering_ = false;
};

// A text view inside a scrolled window. widget() is the view, the scroller is the widget that gets
// placed, and every buffer change is reported as the whole text.
class TextEditorPeer : public Peer {
public:
    explicit TextEditorPeer(Object& object) : Peer(object)
    {
        GtkWidget* view = gtk_text_view_new();
        GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
        gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scroller), GTK_SHADOW_IN);
        // Keeps at least 80 pixels of text visible, however small the editor's place.
        gtk_scrolled_window_set_min_content_height(GTK_SCROLLED_WINDOW(scroller), 80);
        gtk_container_add(GTK_CONTAINER(scroller), view);
        gtk_widget_show(view);
        gtk_widget_show(scroller);
        set_widgets(view, scroller);
        connect(
            gtk_text_view_get_buffer(GTK_TEXT_VIEW(view)), "changed", +[](GtkTextBuffer* buffer, TextEditorPeer* self) {
                if (self->may_report())
                    self->object().user_set(Attr::Contents, text_of(buffer));
            });
    }

protected:
    // Grows across always, and downwards only when MultiLine is set.
    std::pair<bool, bool> expands() const override { return {true, object().get_int(Attr::MultiLine) != 0}; }
    std::vector<Attr> own_attributes() const override { return {Attr::MultiLine, Attr::Contents}; }

    void show_own(Attr attr) override
    {
        GtkTextView* view = GTK_TEXT_VIEW(widget());
        GtkTextBuffer* buffer = gtk_text_view_get_buffer(view);
        if (attr == Attr::Contents) {
            const std::string text = valid_utf8(object().get_text(Attr::Contents));
            if (text != text_of(buffer)) {
                // A text as long as the one shown is that text as the program keeps it (a typed
                // character it cannot keep replaced), put in while the user types: the cursor
                // stays where it was. Any other text starts with the cursor at its end.
                GtkTextIter cursor;
                gtk_text_buffer_get_iter_at_mark(buffer, &cursor, gtk_text_buffer_get_insert(buffer));
                const gint offset = gtk_text_iter_get_offset(&cursor);
                // For example, with "abc" shown and the cursor at 2, a returned "aXc" has the same
                // length, so the cursor goes back to offset 2.
                const bool same_length = g_utf8_strlen(text.c_str(), static_cast<gssize>(text.size())) ==
                                         gtk_text_buffer_get_char_count(buffer);
                gtk_text_buffer_set_text(buffer, text.c_str(), static_cast<gint>(text.size()));
                if (same_length) {
                    gtk_text_buffer_get_iter_at_offset(buffer, &cursor, offset);
                    gtk_text_buffer_place_cursor(buffer, &cursor);
                }
            }
        } else if (attr == Attr::MultiLine) {
            // Word wrapping comes on only in multi-line mode; the size is then worked out again.
            gtk_text_view_set_wrap_mode(view,
                                        object().get_int(Attr::MultiLine) != 0 ? GTK_WRAP_WORD_CHAR : GTK_WRAP_NONE);
            show_size();
        }
    }

private:
    static std::string text_of(GtkTextBuffer* buffer)
    {
        GtkTextIter start;
        GtkTextIter end;
        gtk_text_buffer_get_bounds(buffer, &start, &end);
        // FALSE leaves out hidden characters; the GLib copy is freed after it is copied.
        gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
        std::string out(text);
        g_free(text);
        return out;
    }
};

}  // namespace

// The peer classes sit in an anonymous namespace, so these factories are the only way to create
// them from outside this file.
std::unique_ptr<Peer> make_text_peer(Object& object)
{
    return std::make_unique<TextPeer>(object);
}

std::unique_ptr<Peer> make_string_peer(Object& object)
{
    return std::make_unique<StringPeer>(object);
}

std::unique_ptr<Peer> make_text_editor_peer(Object& object)
{
    return std::make_unique<TextEditorPeer>(object);
}

}  // namespace tivaro::gui::gtk
