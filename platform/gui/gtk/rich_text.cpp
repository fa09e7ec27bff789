/*
 * Turns text-engine text into a vertical GTK box with one label per parsed line. make_rich_text
 * and later updates share set_rich_text, which empties the box and refills it. Each line's runs
 * become Pango markup through line_markup, and its alignment sets both the label's x alignment and
 * its justification.
 */
#include "platform/gui/gtk/rich_text.h"

#include "platform/gui/gtk/peer.h"

namespace tivaro::gui::gtk {

namespace {

float xalign(TextAlign align)
{
    // Left, and any value not listed, falls through to 0.0, the left edge.
    switch (align) {
    case TextAlign::Centre: return 0.5f;
    case TextAlign::Right: return 1.0f;
    case TextAlign::Left: break;
    }
    return 0.0f;
}

GtkJustification justification(TextAlign align)
{
    switch (align) {
    case TextAlign::Centre: return GTK_JUSTIFY_CENTER;
    case TextAlign::Right: return GTK_JUSTIFY_RIGHT;
    case TextAlign::Left: break;
    }
    return GTK_JUSTIFY_LEFT;
}

}  // namespace

std::string line_markup(const TextLine& line)
{
    std::string markup;
    for (const TextRun& run : line.runs) {
        // Escaping comes first so the text cannot add tags of its own. The tags then nest with
        // underline innermost and bold outermost: a bold underlined "a<b" becomes
        // "<b><u>a&lt;b</u></b>".
        gchar* escaped = g_markup_escape_text(valid_utf8(run.text).c_str(), -1);
        std::string piece(escaped);
        g_free(escaped);
        if (run.underline)
            piece = "<u>" + piece + "</u>";
        if (run.italic)
            piece = "<i>" + piece + "</i>";
        if (run.bold)
            piece = "<b>" + piece + "</b>";
        markup += piece;
    }
    return markup;
}

GtkWidget* make_rich_text(std::string_view text, TextAlign default_align)
{
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    set_rich_text(box, text, default_align);
    return box;
}

void set_rich_text(GtkWidget* box, std::string_view text, TextAlign default_align)
{
    GList* old = gtk_container_get_children(GTK_CONTAINER(box));
    // The old labels are destroyed one by one; the list that names them is freed separately.
    for (GList* l = old; l; l = l->next)
        gtk_widget_destroy(GTK_WIDGET(l->data));
    g_list_free(old);

    for (const TextLine& line : parse_text_engine(text)) {
        // A centre or right escape is the line's own; other lines take the widget's usual one.
        const TextAlign align = line.align != TextAlign::Left ? line.align : default_align;
        GtkWidget* label = gtk_label_new(nullptr);
        const std::string markup = line_markup(line);
        // An empty line keeps its height, as a blank line of text does.
        gtk_label_set_markup(GTK_LABEL(label), markup.empty() ? " " : markup.c_str());
        // xalign places a single-line label within its width, and the justification aligns a label
        // that wraps to several lines.
        gtk_label_set_xalign(GTK_LABEL(label), xalign(align));
        gtk_label_set_justify(GTK_LABEL(label), justification(align));
        gtk_box_pack_start(GTK_BOX(box), label, FALSE, FALSE, 0);
        gtk_widget_show(label);
    }
}

}  // namespace tivaro::gui::gtk
