#pragma once
// Small makers for the pieces every window of the program is built from (labels, frames,
// fillers, picture buttons, strings, sliders, windows), so that the window builders read as
// their layout and their tables.

#include <memory>
#include <string>

#include "app/start_up/text_ids.h"
#include "platform/gui/button.h"
#include "platform/gui/group.h"
#include "platform/gui/slider.h"
#include "platform/gui/string_gadget.h"
#include "platform/gui/text.h"
#include "platform/gui/window.h"

namespace tivaro {

// A label of a table: a catalog text (shown in the catalog's language) or a fixed text.
struct LabelText {
    constexpr LabelText(TextId catalog_text) : catalog(catalog_text) {}
    constexpr LabelText(const char* fixed_text) : fixed(fixed_text) {}
    std::string text() const;

    TextId catalog{};  // read only when there is no fixed text
    const char* fixed = nullptr;
};

// Fills a member of a window's struct of gadgets with the object just built; returns the object.
template <class G, class T>
T* name_gadget(G*& member, T* object)
{
    member = object;
    return object;
}

// --- layout
std::unique_ptr<gui::Group> vertical_group();
std::unique_ptr<gui::Group> horizontal_group();
// A group frame with a title ("" for none).
std::unique_ptr<gui::Group> group_frame(LabelText title, bool horizontal = false);
std::unique_ptr<gui::Space> filler();
// A register page: a group of two columns holding its one child, so the content keeps to the
// left.
std::unique_ptr<gui::Group> register_page(std::unique_ptr<gui::Object> content);

// --- texts
std::unique_ptr<gui::Text> label(LabelText text);
std::unique_ptr<gui::Text> centred_label(LabelText text);

// --- buttons
// A picture button of the palettes and the toolbar: button frame, reports on release.
std::unique_ptr<gui::PictureButton> palette_button(int icon_slot, const char* short_help);
// A picture button of the choosers (page sizes, custom shapes, line styles): no frame, lit up
// under the pointer, reports on press.
std::unique_ptr<gui::PictureButton> chooser_button(int icon_slot);

// --- strings and sliders
// A string with centred text, at most max_length - 1 characters (0: no limit), as wide as
// width_sample when one is given.
std::unique_ptr<gui::StringGadget> centred_string(std::string contents, int max_length,
                                                  const char* width_sample = nullptr);

// Number fields that show a length with its unit are as wide as the longest such value (a
// position or size at the page's largest extent, negative, in the longest unit) and hold
// longer texts than that, so that no shown value is ever cut.
inline constexpr const char* NumberFieldSample = "-14400.00 inch";
inline constexpr int NumberFieldLength = 24;

struct SliderSetup {
    int min = 0;
    int max = 100;
    // The value it starts with; sliders without one start at 0 brought into their range.
    int value = 0;
    bool horizontal = true;
    bool shows_value = true;
    int persist_id = 0;
};
std::unique_ptr<gui::Slider> make_slider(const SliderSetup& setup);

// --- windows
// Windows open where the desktop puts them; the tool windows beside the main window (see
// build_application).
struct WindowLayout {
    LabelText title;
    bool drag_bar = true;
    bool close_gadget = true;
    bool depth_gadget = true;
    bool size_gadget = true;
};
std::unique_ptr<gui::Window> make_window(const WindowLayout& layout, std::unique_ptr<gui::Group> root);

}  // namespace tivaro
