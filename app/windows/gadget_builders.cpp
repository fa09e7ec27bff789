/*
 * Makes the single gadgets that the window builders put together, each returned as a newly owned
 * object with its frame, alignment or limits already set. Label texts go through LabelText::text,
 * which picks either a fixed text or a catalog string. Picture buttons take their image path from
 * the icon table by slot. make_window sets only a window's title and its four border gadgets; the
 * caller builds and hands over the whole root group.
 */
#include "app/windows/gadget_builders.h"

#include <algorithm>
#include <vector>

#include "app/start_up/catalog.h"
#include "app/start_up/icon_paths.h"
#include "platform/gui/text_engine.h"

namespace tivaro {

namespace {

// The text engine's escape character followed by 'c'. Put in front of a label's text, it asks the
// engine to centre that text, which centred_label relies on.
const std::string Centre{gui::TextEscape, 'c'};

std::string icon_path(int slot)
{
    // A slot outside 0 to IconCount - 1 gives an empty path instead of reading past IconPaths. The
    // range test runs first, so the cast to size_t never sees a negative slot such as -1, which
    // would become a huge index.
    return slot >= 0 && slot < IconCount ? IconPaths[static_cast<std::size_t>(slot)] : std::string();
}

}  // namespace

std::string LabelText::text() const
{
    // A fixed text takes precedence, so a LabelText built from a string never consults the
    // catalog.
    return fixed ? std::string(fixed) : std::string(get_string(catalog));
}

std::unique_ptr<gui::Group> vertical_group()
{
    return std::make_unique<gui::Group>(gui::Group::Direction::Vertical);
}

std::unique_ptr<gui::Group> horizontal_group()
{
    return std::make_unique<gui::Group>(gui::Group::Direction::Horizontal);
}

std::unique_ptr<gui::Group> group_frame(LabelText title, bool horizontal)
{
    auto group = horizontal ? horizontal_group() : vertical_group();
    group->set_frame(gui::FrameKind::Group, title.text());
    return group;
}

std::unique_ptr<gui::Space> filler()
{
    return std::make_unique<gui::Space>();
}

std::unique_ptr<gui::Group> register_page(std::unique_ptr<gui::Object> content)
{
    auto page = vertical_group();
    page->set_columns(2);
    page->add(std::move(content));
    return page;
}

std::unique_ptr<gui::Text> label(LabelText text)
{
    return std::make_unique<gui::Text>(text.text());
}

std::unique_ptr<gui::Text> centred_label(LabelText text)
{
    // The prefix is joined in front of the text, so "Size" becomes the escape, 'c' and then
    // "Size"; that prefix is the only difference from label.
    return std::make_unique<gui::Text>(Centre + text.text());
}

std::unique_ptr<gui::PictureButton> palette_button(int icon_slot, const char* short_help)
{
    auto button = std::make_unique<gui::PictureButton>(icon_path(icon_slot));
    // Frame kinds go through the generic integer attribute, hence the cast to std::int64_t.
    // Palette buttons get the button frame and chooser buttons get none.
    button->set(gui::Attr::Frame, static_cast<std::int64_t>(gui::FrameKind::Button));
    button->set_short_help(short_help);
    return button;
}

std::unique_ptr<gui::PictureButton> chooser_button(int icon_slot)
{
    auto button = std::make_unique<gui::PictureButton>(icon_path(icon_slot));
    button->set(gui::Attr::Frame, static_cast<std::int64_t>(gui::FrameKind::None));
    button->set(gui::Attr::HoverHighlight, 1);
    return button;
}

std::unique_ptr<gui::StringGadget> centred_string(std::string contents, int max_length, const char* width_sample)
{
    auto string = std::make_unique<gui::StringGadget>(std::move(contents), max_length);
    string->set_align(gui::TextAlign::Centre);
    // Without a sample the gadget keeps its default width; with one, the sample is copied into a
    // std::string here.
    if (width_sample)
        string->set(gui::Attr::FixWidthText, std::string(width_sample));
    return string;
}

std::unique_ptr<gui::Slider> make_slider(const SliderSetup& setup)
{
    // The start value is clamped into min..max. For example, .min = 1, .max = 1200 with the
    // default value 0 starts at 1. std::clamp expects min not to exceed max.
    auto slider = std::make_unique<gui::Slider>(setup.min, setup.max, std::clamp(setup.value, setup.min, setup.max),
                                                setup.horizontal);
    slider->set_value_hidden(!setup.shows_value);
    // A persist id of 0 stands for none, so such sliders get no id.
    if (setup.persist_id != 0)
        slider->set_persist_id(setup.persist_id);
    return slider;
}

std::unique_ptr<gui::Window> make_window(const WindowLayout& layout, std::unique_ptr<gui::Group> root)
{
    auto window = std::make_unique<gui::Window>(layout.title.text(), std::move(root));
    window->set(gui::Attr::DragBar, layout.drag_bar ? 1 : 0);
    window->set(gui::Attr::CloseGadget, layout.close_gadget ? 1 : 0);
    window->set(gui::Attr::DepthGadget, layout.depth_gadget ? 1 : 0);
    window->set(gui::Attr::SizeGadget, layout.size_gadget ? 1 : 0);
    return window;
}

}  // namespace tivaro
