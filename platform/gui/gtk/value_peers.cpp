// Numbers and choices: sliders, cycles, radio buttons, the gauge and the colour adjuster.

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/gui/choice.h"
#include "platform/gui/colour_adjust.h"
#include "platform/gui/gauge.h"
#include "platform/gui/gtk/peers.h"
#include "platform/gui/slider.h"

namespace tivaro::gui::gtk {

namespace {

// Sliders and gauges are long enough to read and to aim at, however narrow their window.
constexpr int MinimumLength = 100;

// Page Up and Page Down move a slider this far.
constexpr int PageStep = 10;

// What a slider's number takes of its length: beside a lying track ("360", "-8", "255"), above
// a standing one.
constexpr int NumberRoom = 32;

// The minimum length along the orientation (plus room for a number beside it), unless the size
// there is fixed.
void keep_minimum_length(const Object& object, GtkWidget* widget, bool horizontal, int extra = 0)
{
    // A fixed size along the orientation leaves the size request untouched.
    const bool fixed = object.get_int(horizontal ? Attr::FixWidth : Attr::FixHeight) > 0;
    if (fixed)
        return;
    gint width = -1;
    gint height = -1;
    // The current request is read first, so the other dimension and any larger length set before
    // are kept. A lying slider with no request and a shown number gets a width of 132.
    gtk_widget_get_size_request(widget, &width, &height);
    if (horizontal)
        width = std::max(width, MinimumLength + extra);
    else
        height = std::max(height, MinimumLength + extra);
    gtk_widget_set_size_request(widget, width, height);
}

// A lying slider shows its number beside the track, not above it: its row stays one line high,
// level with the label beside it.
void number_beside(GtkScale* scale)
{
    gtk_scale_set_value_pos(scale, GTK_POS_RIGHT);
}

class SliderPeer : public Peer {
public:
    // A GtkScale over an adjustment built from the slider's value, min and max. It steps by 1,
    // pages by PageStep and has a page size of 0; the value it reports is rounded to a whole
    // number.
    explicit SliderPeer(Object& object) : Peer(object)
    {
        auto& slider = static_cast<Slider&>(object);
        GtkAdjustment* range = gtk_adjustment_new(slider.value(), slider.min(), slider.max(), 1, PageStep, 0);
        set_widgets(gtk_scale_new(slider.horizontal() ? GTK_ORIENTATION_HORIZONTAL : GTK_ORIENTATION_VERTICAL, range));
        // Zero digits shown and zero round digits keep both the number shown and the value on
        // whole steps.
        gtk_scale_set_digits(GTK_SCALE(widget()), 0);
        gtk_range_set_round_digits(GTK_RANGE(widget()), 0);
        if (slider.horizontal())
            number_beside(GTK_SCALE(widget()));
        else
            gtk_range_set_inverted(GTK_RANGE(widget()), TRUE);  // the highest value at the top
        gtk_widget_show(widget());
        connect(
            widget(), "value-changed", +[](GtkRange* scale, SliderPeer* self) {
                if (self->may_report())
                    self->object().user_set(Attr::NumericValue, std::llround(gtk_range_get_value(scale)));
            });
        // When step returns TRUE, the scale's own key handling does not act on the same key.
        connect(
            widget(), "key-press-event",
            +[](GtkWidget*, GdkEventKey* event, SliderPeer* self) -> gboolean { return self->step(*event); });
    }

protected:
    std::pair<bool, bool> expands() const override
    {
        const bool wide = static_cast<const Slider&>(object()).horizontal();
        // A lying slider grows across and a standing one grows downwards.
        return {wide, !wide};
    }
    std::vector<Attr> own_attributes() const override { return {Attr::HideValue, Attr::Min}; }
    void show_size() override
    {
        Peer::show_size();
        const bool horizontal = static_cast<const Slider&>(object()).horizontal();
        const bool shows_number = object().get_int(Attr::HideValue) == 0;
        // The minimum length is 132 with the number shown and 100 with it hidden.
        keep_minimum_length(object(), widget(), horizontal, shows_number ? NumberRoom : 0);
    }

    // The keys of a slider that has the keyboard, the same whichever way it lies: right and up
    // one more, left and down one less, Page Up and Page Down ten, Home and End to its ends.
    gboolean step(const GdkEventKey& event)
    {
        // Keys with Ctrl, Alt or Shift are left to GTK's default handling.
        if (event.state & (GDK_CONTROL_MASK | GDK_MOD1_MASK | GDK_SHIFT_MASK))
            return FALSE;
        const auto& slider = static_cast<const Slider&>(object());
        const int value = slider.value();
        int to = value;
        switch (event.keyval) {
        case GDK_KEY_Right:
        case GDK_KEY_KP_Right:
        case GDK_KEY_Up:
        case GDK_KEY_KP_Up: to = value + 1; break;
        case GDK_KEY_Left:
        case GDK_KEY_KP_Left:
        case GDK_KEY_Down:
        case GDK_KEY_KP_Down: to = value - 1; break;
        case GDK_KEY_Page_Up:
        case GDK_KEY_KP_Page_Up: to = value + PageStep; break;
        case GDK_KEY_Page_Down:
        case GDK_KEY_KP_Page_Down: to = value - PageStep; break;
        case GDK_KEY_Home:
        case GDK_KEY_KP_Home: to = slider.min(); break;
        case GDK_KEY_End:
        case GDK_KEY_KP_End: to = slider.max(); break;
        default: return FALSE;
        }
        // The target is clamped to the range: at 95 with a max of 100, Page Up asks for 105 and
        // gets 100. Setting the range emits "value-changed", which reports the value.
        gtk_range_set_value(GTK_RANGE(widget()), std::clamp(to, slider.min(), slider.max()));
        return TRUE;
    }

    void show_own(Attr attr) override
    {
        auto& slider = static_cast<Slider&>(object());
        GtkAdjustment* range = gtk_range_get_adjustment(GTK_RANGE(widget()));
        switch (attr) {
        case Attr::Min:
        case Attr::Max:
        case Attr::NumericValue:
            // The whole range at once: a new range may move the value with it.
            gtk_adjustment_configure(range, slider.value(), slider.min(), slider.max(), 1, PageStep, 0);
            break;
        case Attr::HideValue:
            gtk_scale_set_draw_value(GTK_SCALE(widget()), slider.get_int(Attr::HideValue) == 0);
            // Showing or hiding the number changes the minimum length, so the size is worked out
            // again.
            show_size();
            break;
        default: break;
        }
    }
};

// A text combo box whose entries come from the choice; picking one reports its index as Active.
class CyclePeer : public Peer {
public:
    explicit CyclePeer(Object& object) : Peer(object)
    {
        set_widgets(gtk_combo_box_text_new());
        gtk_widget_show(widget());
        connect(
            widget(), "changed", +[](GtkComboBox* box, CyclePeer* self) {
                // An index of -1, meaning nothing is active (as right after remove_all), is never
                // reported.
                if (self->may_report() && gtk_combo_box_get_active(box) >= 0)
                    self->object().user_set(Attr::Active, gtk_combo_box_get_active(box));
            });
    }

protected:
    std::pair<bool, bool> expands() const override { return {true, false}; }
    std::vector<Attr> own_attributes() const override { return {Attr::Entries, Attr::Active}; }

    void show_own(Attr attr) override
    {
        auto& choice = static_cast<Choice&>(object());
        GtkComboBoxText* box = GTK_COMBO_BOX_TEXT(widget());
        if (attr == Attr::Entries) {
            // The list is rebuilt from scratch, which leaves no entry active.
            gtk_combo_box_text_remove_all(box);
            for (const std::string& entry : choice.entries())
                gtk_combo_box_text_append_text(box, label_text(entry).c_str());
        }
        // The active entry is set only when it differs from the choice. After a rebuild that is
        // true unless the choice itself is -1.
        if ((attr == Attr::Entries || attr == Attr::Active) &&
            gtk_combo_box_get_active(GTK_COMBO_BOX(box)) != choice.active())
            gtk_combo_box_set_active(GTK_COMBO_BOX(box), choice.active());
    }
};

class RadioPeer : public Peer {
public:
    // A vertical box with one radio button per entry. Each button keeps its entry index as object
    // data and reports it when it comes on.
    explicit RadioPeer(Object& object) : Peer(object)
    {
        set_widgets(gtk_box_new(GTK_ORIENTATION_VERTICAL, 2));
        gtk_widget_show(widget());
    }

protected:
    std::vector<Attr> own_attributes() const override { return {Attr::Entries}; }

    void show_own(Attr attr) override
    {
        auto& choice = static_cast<Choice&>(object());
        if (attr == Attr::Entries)
            make_buttons(choice);
        if (attr == Attr::Entries || attr == Attr::Active) {
            // A negative active index becomes a very large size_t, fails the bounds check, and
            // turns no button on.
            const auto active = static_cast<std::size_t>(choice.active());
            if (active < buttons_.size())
                show_toggle(GTK_TOGGLE_BUTTON(buttons_[active]), true);
        }
    }

private:
    void make_buttons(Choice& choice)
    {
        // The old buttons are destroyed before the new ones are made.
        for (GtkWidget* button : buttons_)
            gtk_widget_destroy(button);
        buttons_.clear();
        GSList* group = nullptr;
        for (const std::string& entry : choice.entries()) {
            // The group starts as null, so the first button starts a new group and each later one
            // joins the previous button's group.
            GtkWidget* button = gtk_radio_button_new_with_label(group, label_text(entry).c_str());
            group = gtk_radio_button_get_group(GTK_RADIO_BUTTON(button));
            gtk_widget_set_focus_on_click(button, FALSE);
            // The entry's index is stored on the button and read back in the "toggled" handler.
            g_object_set_data(G_OBJECT(button), "tivaro-entry", GINT_TO_POINTER(static_cast<int>(buttons_.size())));
            gtk_box_pack_start(GTK_BOX(widget()), button, FALSE, FALSE, 0);
            gtk_widget_show(button);
            connect(
                button, "toggled", +[](GtkToggleButton* toggled, RadioPeer* self) {
                    // Only the button that comes on reports; the one going off is the same choice.
                    if (self->may_report() && gtk_toggle_button_get_active(toggled))
                        self->object().user_set(Attr::Active,
                                                GPOINTER_TO_INT(g_object_get_data(G_OBJECT(toggled), "tivaro-entry")));
                });
            buttons_.push_back(button);
        }
    }

    std::vector<GtkWidget*> buttons_;
};

class GaugePeer : public Peer {
public:
    // A progress bar that fills to current over max, lying or standing as Attr::Horizontal says,
    // with the gauge's text on it when there is any.
    explicit GaugePeer(Object& object) : Peer(object)
    {
        set_widgets(gtk_progress_bar_new());
        gtk_widget_show(widget());
    }

protected:
    std::pair<bool, bool> expands() const override
    {
        const bool wide = object().get_int(Attr::Horizontal) != 0;
        return {wide, !wide};
    }
    std::vector<Attr> own_attributes() const override { return {Attr::Horizontal, Attr::NumericValue}; }
    void show_size() override
    {
        Peer::show_size();
        keep_minimum_length(object(), widget(), object().get_int(Attr::Horizontal) != 0);
    }

    void show_own(Attr attr) override
    {
        auto& gauge = static_cast<Gauge&>(object());
        GtkProgressBar* bar = GTK_PROGRESS_BAR(widget());
        switch (attr) {
        case Attr::Horizontal: {
            const bool wide = gauge.get_int(Attr::Horizontal) != 0;
            gtk_orientable_set_orientation(GTK_ORIENTABLE(bar),
                                           wide ? GTK_ORIENTATION_HORIZONTAL : GTK_ORIENTATION_VERTICAL);
            // A standing gauge fills from the bottom.
            gtk_progress_bar_set_inverted(bar, !wide);
            // The orientation decides which length the minimum applies to, so the size is worked
            // out again.
            show_size();
            break;
        }
        case Attr::NumericValue:
        case Attr::Max:
        case Attr::InfoText: {
            gtk_progress_bar_set_fraction(bar,
                                          gauge.max() > 0 ? static_cast<double>(gauge.current()) / gauge.max() : 0.0);
            const std::string text = label_text(gauge.shown_text());
            // The text is shown only when it is non-empty; otherwise no text is shown.
            gtk_progress_bar_set_show_text(bar, !text.empty());
            gtk_progress_bar_set_text(bar, text.empty() ? nullptr : text.c_str());
            break;
        }
        default: break;
        }
    }
};

// Three sliders for red, green and blue beside a field that shows the colour.
class ColourAdjustPeer : public Peer {
public:
    explicit ColourAdjustPeer(Object& object) : Peer(object)
    {
        // Column 0 holds the labels, column 1 the scales, and column 2 the swatch, spanning all
        // three rows.
        GtkWidget* grid = gtk_grid_new();
        gtk_grid_set_column_spacing(GTK_GRID(grid), 6);
        set_widgets(grid);
        static constexpr std::array<const char*, 3> Names{"Red", "Green", "Blue"};
        for (std::size_t i = 0; i < scales_.size(); ++i) {
            GtkWidget* label = gtk_label_new(Names[i]);
            gtk_label_set_xalign(GTK_LABEL(label), 1.0f);
            scales_[i] = gtk_scale_new_with_range(GTK_ORIENTATION_HORIZONTAL, 0, 255, 1);
            gtk_scale_set_digits(GTK_SCALE(scales_[i]), 0);
            gtk_range_set_round_digits(GTK_RANGE(scales_[i]), 0);
            number_beside(GTK_SCALE(scales_[i]));
            // Room to aim at one of 256 steps, however narrow the adjuster's place.
            gtk_widget_set_size_request(scales_[i], MinimumLength + NumberRoom, -1);
            gtk_widget_set_hexpand(scales_[i], TRUE);
            gtk_grid_attach(GTK_GRID(grid), label, 0, static_cast<int>(i), 1, 1);
            gtk_grid_attach(GTK_GRID(grid), scales_[i], 1, static_cast<int>(i), 1, 1);
            connect(
                scales_[i], "value-changed", +[](GtkRange*, ColourAdjustPeer* self) { self->report(); });
        }
        swatch_ = gtk_drawing_area_new();
        gtk_widget_set_size_request(swatch_, 48, 48);
        gtk_grid_attach(GTK_GRID(grid), swatch_, 2, 0, 1, 3);
        connect(
            swatch_, "draw", +[](GtkWidget*, cairo_t* cr, ColourAdjustPeer* self) -> gboolean {
                const Rgb colour = static_cast<ColourAdjust&>(self->object()).rgb();
                // Each component keeps its byte in the top 8 bits, so shifting by 24 gives 0..255.
                // A top byte of 128 draws at 128/255, about 0.5.
                cairo_set_source_rgb(cr, (colour.red >> 24) / 255.0, (colour.green >> 24) / 255.0,
                                     (colour.blue >> 24) / 255.0);
                cairo_paint(cr);
                return TRUE;
            });
        gtk_widget_show_all(grid);
    }

protected:
    std::pair<bool, bool> expands() const override { return {true, false}; }
    std::vector<Attr> own_attributes() const override { return {Attr::Colour}; }

    void show_own(Attr attr) override
    {
        if (attr != Attr::Colour)
            return;
        const Rgb colour = static_cast<ColourAdjust&>(object()).rgb();
        const std::array<std::uint32_t, 3> parts{colour.red, colour.green, colour.blue};
        for (std::size_t i = 0; i < scales_.size(); ++i) {
            // Only a scale whose value differs is set, so "value-changed" fires only where the
            // colour really changed.
            const double value = parts[i] >> 24;
            if (gtk_range_get_value(GTK_RANGE(scales_[i])) != value)
                gtk_range_set_value(GTK_RANGE(scales_[i]), value);
        }
        // The swatch draws from the object's colour, not from the scales, so it is redrawn here.
        gtk_widget_queue_draw(swatch_);
    }

private:
    void report()
    {
        if (!may_report())
            return;
        auto byte = [&](std::size_t i) {
            // Each scale's value is rounded to the nearest whole number and taken as a byte.
            return static_cast<std::uint8_t>(std::lround(gtk_range_get_value(GTK_RANGE(scales_[i]))));
        };
        object().user_set(Attr::Colour, Rgb{component_from_byte(byte(0)), component_from_byte(byte(1)),
                                            component_from_byte(byte(2))});
    }

    // Index 0 is red, 1 green and 2 blue, matching Names and the parts in show_own.
    std::array<GtkWidget*, 3> scales_{};
    // Set in the constructor and redrawn whenever Attr::Colour is shown.
    GtkWidget* swatch_ = nullptr;
};

}  // namespace

// As with the text peers, these factories are the only way in to the peer classes in the anonymous
// namespace.
std::unique_ptr<Peer> make_slider_peer(Object& object)
{
    return std::make_unique<SliderPeer>(object);
}

std::unique_ptr<Peer> make_cycle_peer(Object& object)
{
    return std::make_unique<CyclePeer>(object);
}

std::unique_ptr<Peer> make_radio_peer(Object& object)
{
    return std::make_unique<RadioPeer>(object);
}

std::unique_ptr<Peer> make_gauge_peer(Object& object)
{
    return std::make_unique<GaugePeer>(object);
}

std::unique_ptr<Peer> make_colour_adjust_peer(Object& object)
{
    return std::make_unique<ColourAdjustPeer>(object);
}

}  // namespace tivaro::gui::gtk
