// Text buttons, buttons with a built-in image, picture buttons from the program's PNG icons, and
// checkmarks.

#include <array>
#include <filesystem>

#include "platform/gui/button.h"
#include "platform/gui/gtk/peers.h"
#include "platform/gui/gtk/rich_text.h"
#include "platform/gui/popup.h"
#include "platform/gui/text_engine.h"

namespace tivaro::gui::gtk {

namespace {

// A click (the mouse button released over the button, or Space on it): the press and the release
// as the model knows them. A pop button then opens its pop-up, as the toolkit's pop buttons do.
void report_click(Object& button)
{
    // The model only sees attribute changes, so one click becomes Pressed set to 1 and then back
    // to 0, in that order.
    button.user_set(Attr::Pressed, 1);
    button.user_set(Attr::Pressed, 0);
    // Only a direct parent of kind PopObject is opened, and the cast relies on that kind check.
    if (Object* holder = button.parent(); holder && holder->kind() == ObjectKind::PopObject)
        static_cast<PopObject*>(holder)->open();
}

class ClickablePeer : public Peer {
public:
    explicit ClickablePeer(Object& object) : Peer(object)
    {
        set_widgets(gtk_button_new());
        gtk_widget_show(widget());
        connect(
            widget(), "clicked", +[](GtkButton*, ClickablePeer* self) {
                // The click reaches the model only when may_report allows it; otherwise the signal
                // is dropped.
                if (self->may_report())
                    report_click(self->object());
            });
    }

protected:
    // Replaces what the button shows.
    void set_face(GtkWidget* face)
    {
        // A GtkBin holds only one child, so the old face has to be removed before the new one can
        // be added.
        if (GtkWidget* old = gtk_bin_get_child(GTK_BIN(widget())))
            gtk_container_remove(GTK_CONTAINER(widget()), old);
        gtk_container_add(GTK_CONTAINER(widget()), face);
        gtk_widget_show(face);
    }
};

class ButtonPeer : public ClickablePeer {
public:
    // The face starts as an empty centred rich-text label, which show_own fills from Contents.
    explicit ButtonPeer(Object& object) : ClickablePeer(object) { set_face(make_rich_text({}, TextAlign::Centre)); }

protected:
    std::pair<bool, bool> expands() const override { return {true, false}; }
    std::vector<Attr> own_attributes() const override { return {Attr::Contents}; }
    void show_own(Attr attr) override
    {
        // The label is found again as the button's single child, the face set in the constructor.
        if (attr == Attr::Contents)
            set_rich_text(gtk_bin_get_child(GTK_BIN(widget())), object().get_text(Attr::Contents), TextAlign::Centre);
    }
};

struct BuiltinLook {
    BuiltinImage image;
    const char* icon_name;
    const char* glyph;  // shown when the icon theme lacks the icon
};

// Each built-in image has a themed icon name and a fallback glyph, and make_builtin_image searches
// this table in order.
constexpr std::array<BuiltinLook, 7> BuiltinLooks{{
    {BuiltinImage::ArrowLeft, "go-previous-symbolic", "\u25C0"},
    {BuiltinImage::ArrowRight, "go-next-symbolic", "\u25B6"},
    {BuiltinImage::PopUp, "pan-down-symbolic", "\u25BC"},
    {BuiltinImage::PopFile, "document-open-symbolic", "\u2026"},
    {BuiltinImage::PopDrawer, "folder-open-symbolic", "\u2026"},
    {BuiltinImage::CheckMark, "object-select-symbolic", "\u2713"},
    {BuiltinImage::RadioButton, "radio-checked-symbolic", "\u25CF"},
}};

}  // namespace

GtkWidget* make_builtin_image(BuiltinImage image)
{
    for (const BuiltinLook& look : BuiltinLooks) {
        if (look.image != image)
            continue;
        // The icon is used only when the default theme has it; otherwise the glyph keeps the
        // button readable.
        if (gtk_icon_theme_has_icon(gtk_icon_theme_get_default(), look.icon_name))
            return gtk_image_new_from_icon_name(look.icon_name, GTK_ICON_SIZE_BUTTON);
        return gtk_label_new(look.glyph);
    }
    // An image that is not in the table shows a question mark.
    return gtk_label_new("?");
}

namespace {

class ImageButtonPeer : public ClickablePeer {
public:
    explicit ImageButtonPeer(Object& object) : ClickablePeer(object)
    {
        // The face is chosen once, here, from the object's image.
        set_face(make_builtin_image(static_cast<ImageButton&>(object).image()));
    }
};

class PictureButtonPeer : public ClickablePeer {
public:
    explicit PictureButtonPeer(Object& object) : ClickablePeer(object)
    {
        const std::string& path = static_cast<PictureButton&>(object).path();
        GError* error = nullptr;
        // On failure the loader returns null and fills error, which the else branch clears.
        GdkPixbuf* picture = gdk_pixbuf_new_from_file(path.c_str(), &error);
        if (picture) {
            set_face(gtk_image_new_from_pixbuf(picture));
            // The image widget holds its own reference to the pixbuf, so the loader's reference is
            // released here.
            g_object_unref(picture);
        } else {
            // A missing or broken icon: the button still works and says what it does.
            g_clear_error(&error);
            // An empty label takes the place of the picture, and show_own fills it from ShortHelp.
            set_face(gtk_label_new(nullptr));
            missing_picture_ = true;
        }
        // Centring keeps the button at its face's width instead of stretching it across the room.
        gtk_widget_set_halign(widget(), GTK_ALIGN_CENTER);
    }

protected:
    std::vector<Attr> own_attributes() const override { return {Attr::Frame, Attr::ShortHelp}; }

    void show_own(Attr attr) override
    {
        if (attr == Attr::Frame) {
            // A FrameKind of None draws the button flat, without relief; any other frame keeps the
            // normal relief.
            const bool flat = static_cast<FrameKind>(object().get_int(Attr::Frame)) == FrameKind::None;
            gtk_button_set_relief(GTK_BUTTON(widget()), flat ? GTK_RELIEF_NONE : GTK_RELIEF_NORMAL);
        } else if (attr == Attr::ShortHelp && missing_picture_) {
            const std::string& help = object().get_text(Attr::ShortHelp);
            // Empty help falls back to the file name without its directory or extension, so
            // "icons/save.png" shows "save".
            const std::string text =
                help.empty() ? std::filesystem::path(static_cast<PictureButton&>(object()).path()).stem().string()
                             : plain_text(help);
            // GTK labels take UTF-8 text, which a file stem need not be, so the text goes through
            // valid_utf8 first.
            gtk_label_set_text(GTK_LABEL(gtk_bin_get_child(GTK_BIN(widget()))), valid_utf8(text).c_str());
        }
    }

private:
    bool missing_picture_ = false;
};

class CheckmarkPeer : public Peer {
public:
    explicit CheckmarkPeer(Object& object) : Peer(object)
    {
        set_widgets(gtk_check_button_new());
        gtk_widget_show(widget());
        connect(
            widget(), "toggled", +[](GtkToggleButton* button, CheckmarkPeer* self) {
                // The toggle's new state is written to Selected as 1 or 0.
                if (self->may_report())
                    self->object().user_set(Attr::Selected, gtk_toggle_button_get_active(button) ? 1 : 0);
            });
    }

protected:
    std::vector<Attr> own_attributes() const override { return {Attr::Selected}; }
    void show_own(Attr attr) override
    {
        // Any nonzero Selected counts as checked.
        if (attr == Attr::Selected)
            show_toggle(GTK_TOGGLE_BUTTON(widget()), object().get_int(Attr::Selected) != 0);
    }
};

}  // namespace

// These factories are the functions that maker_for in the builder returns for each button kind.
std::unique_ptr<Peer> make_button_peer(Object& object)
{
    return std::make_unique<ButtonPeer>(object);
}

std::unique_ptr<Peer> make_image_button_peer(Object& object)
{
    return std::make_unique<ImageButtonPeer>(object);
}

std::unique_ptr<Peer> make_picture_button_peer(Object& object)
{
    return std::make_unique<PictureButtonPeer>(object);
}

std::unique_ptr<Peer> make_checkmark_peer(Object& object)
{
    return std::make_unique<CheckmarkPeer>(object);
}

}  // namespace tivaro::gui::gtk
